#pragma once
// What the hurricane does while its count-down runs: the enemies that come near the player
// are caught in a spinning wind, lifted off their feet and spun where they were caught.
// Caught enemies cannot attack (their AI is held off) and the wind does them no harm, but
// the player's blows still land; when the count-down ends they drop and fight on.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class PowerCountDown;

class HurricanePower : public engine::Behaviour {
    ALLEY_COMPONENT(HurricanePower, Behaviour)

public:
    float radius = 4.0f;         // enemies nearer the player than this are caught
    float spinSpeed = 300.0f;    // degrees per second a caught enemy turns
    float lift = 0.7f;           // height above the ground it was caught on
    float swirlSpeed = 540.0f;   // degrees per second of the visible swirl
    engine::Ref<engine::GameObject> swirl;  // shown round the player while the wind blows

    void Start() override;
    // Positions the caught enemies after their own moves of the frame.
    void LateUpdate() override;
    void OnDisable() override;

    // Whether the wind holds this enemy now.
    bool Holds(const engine::GameObject& enemy) const;

private:
    struct Caught {
        engine::Ref<engine::GameObject> enemy;
        glm::vec3 at;  // where it was caught
        float angle;   // degrees it has turned
    };

    void CatchNear(const engine::GameObject& player);
    void Hold(Caught& c, float dt) const;
    void ReleaseAll();
    PowerCountDown* CountDown() const;

    std::vector<Caught> caught_;
};
