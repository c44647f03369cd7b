#pragma once
// What the two power buttons share: the scene objects they measure against, found on
// start, and showing or hiding the button as a whole (its UIButton, its image and its
// label), so a hidden button is both invisible and inert.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class PowerButton : public engine::Behaviour {
    ALLEY_COMPONENT(PowerButton, Behaviour)

public:
    engine::Ref<engine::GameObject> Text;    // the button's label
    engine::Ref<engine::GameObject> Player;  // tagged "Player"
    engine::Ref<engine::GameObject> cam;     // the camera rig: the main camera's parent
    std::vector<engine::Ref<engine::GameObject>> Colliders;  // tagged "areaRestrict"
    engine::Ref<engine::GameObject> Start_Collider;          // the one named "START COLLIDER"

    void Start() override;
    // Shows the button when ShouldShow says so, hides it otherwise.
    void Update() override;

protected:
    // The player stands more than 5 units along x from the rig's current area and more
    // than 6 from the start collider. False while any of the three is unknown.
    bool AwayFromAreaEdges() const;
    // Every frame: whether the button is to be shown.
    virtual bool ShouldShow() const { return AwayFromAreaEdges(); }

private:
    void Show(bool on);
};
