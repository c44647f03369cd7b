#pragma once
// Draws a fighter's model object as the rig's jointed mannequin, posed by the Animator on
// the same object (the rest pose without one), in the colours of its look and holding its
// weapon in the right fist (gloved fists when the look has gloves). The object's scale makes bigger builds (bosses). The pose
// follows the animators: it is taken after they run, when it is first asked for (drawing,
// the box that visibility tests use), headless too.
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
    void UpdatePose() { Pose(); }
    // The parts as posed after the latest animation, in this object's space.
    const PartPalette& palette() const { return Posed().palette_; }
    // The weapon the palette was posed with (its mesh is the one to draw).
    MannequinWeapon posedWeapon() const { return Posed().posedWeapon_; }
    // Whether the palette was posed with gloved hands (the mesh to draw has them).
    bool posedGloved() const { return Posed().posedGloved_; }
    // A joint's matrix in this object's space, posed after the latest animation.
    const glm::mat4& jointMatrix(Joint joint) const { return Posed().joints_[static_cast<int>(joint)]; }
    Bounds localBounds() const override { return Posed().palette_.bounds; }

    void OnEnable() override;
    void LateUpdate() override;

private:
    // Posing waits until something looks (drawing, a visibility test), so a headless frame
    // of many fighters does not pose figures nobody asks about.
    const MannequinRenderer& Posed() const {
        if (stale_) Pose();
        return *this;
    }
    void Pose() const;

    mutable PartPalette palette_;
    mutable std::array<glm::mat4, kJointCount> joints_{};
    mutable MannequinWeapon posedWeapon_ = MannequinWeapon::None;
    mutable bool posedGloved_ = false;
    mutable bool stale_ = true;
};

}  // namespace engine
