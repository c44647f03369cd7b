#pragma once
// The instant power behind the HUD's power button, on the object the HUD sends
// "StartCurrent": it strikes every enemy on screen through the hit interface (a
// knock-down blow that can kill), bursts particles on each and plays its sound, while a
// flash and a shockwave sweep over the screen.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Graphic;
}  // namespace engine

class InstantPowerStrike : public engine::Behaviour {
    ALLEY_COMPONENT(InstantPowerStrike, Behaviour)

public:
    int damage = 20;                             // enough to end an ordinary enemy
    float duration = 0.8f;                       // seconds the look plays
    std::string sfx;                             // named sound of the blast
    engine::Ref<engine::GameObject> burstEffect; // spawned on each enemy struck
    engine::Ref<engine::GameObject> visual;      // shown while the look plays
    engine::Ref<engine::Graphic> flash;          // fades out over the screen
    engine::Ref<engine::Graphic> shockwave;      // grows from the middle and fades
    engine::Ref<engine::Graphic> glow;           // grows less, fades later
    engine::Ref<engine::Graphic> label;          // pops in, then fades

    // Hides the look until the power is used.
    void Start() override;
    // Steps the look on play time, so it holds while the game is paused.
    void Update() override;

    // Whether a press would strike anyone: not already playing, and an enemy on screen.
    bool CanStrike() const;
    // Strikes the enemies on screen and starts the look.
    void StartCurrent();

private:
    // The living enemies the main camera sees, in creation order.
    std::vector<engine::Ref<engine::GameObject>> TargetsOnScreen() const;
    void Pose(float t);

    float elapsed_ = -1.0f;  // below 0 while idle
};
