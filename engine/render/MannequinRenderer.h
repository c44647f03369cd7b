#pragma once
// Draws a fighter's model object as the rig's jointed mannequin, posed by the Animator on
// the same object (the rest pose without one), in the colours of its look and holding its
// weapon in the right fist. The object's scale makes bigger builds (bosses). The pose is
// taken after the animators run each frame (LateUpdate), headless too, so the box that
// visibility tests use follows the limbs.
#include <array>
#include <memory>

#include "engine/anim/Joint.h"
#include "engine/render/MannequinLook.h"
#include "engine/render/MannequinModel.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"

namespace engine {

class MannequinRenderer : public Renderer {
    ALLEY_COMPONENT(MannequinRenderer, Renderer)

public:
    std::shared_ptr<MannequinLook> look;  // "@looks/<name>"; null: the default colours
    MannequinWeapon weapon = MannequinWeapon::None;

    // Takes the Animator's pose, the look and the weapon now.
    void UpdatePose();
    // The parts as last posed, in this object's space.
    const PartPalette& palette() const { return palette_; }
    // The weapon the palette was posed with (its mesh is the one to draw).
    MannequinWeapon posedWeapon() const { return posedWeapon_; }
    // A joint's matrix in this object's space as last posed.
    const glm::mat4& jointMatrix(Joint joint) const { return joints_[static_cast<int>(joint)]; }
    Bounds localBounds() const override { return palette_.bounds; }

    void OnEnable() override;
    void LateUpdate() override;

private:
    PartPalette palette_;
    std::array<glm::mat4, kJointCount> joints_{};
    MannequinWeapon posedWeapon_ = MannequinWeapon::None;
};

}  // namespace engine
