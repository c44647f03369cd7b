/*
 * Turns a joint pose, a look and a weapon into the palette a mannequin is drawn with: one matrix
 * and colour per model part, plus a padded box. The lifecycle methods only mark the cached result
 * stale, and the header's accessors run Pose on the next read. A change to the look or weapon
 * therefore shows after the next LateUpdate, OnEnable or UpdatePose, not at once.
 */
#include "engine/render/MannequinRenderer.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Rig.h"
#include "engine/core/Schema.h"

namespace engine {
namespace {

// Half the thickest piece (the shoulders, the head): how far flesh reaches past a bone.
constexpr float kFlesh = 0.24f;
constexpr glm::vec4 kEyes{0.06f, 0.05f, 0.05f, 1.0f};

glm::vec4 Vec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

ALLEY_TYPE(MannequinRenderer)
void MannequinRenderer::Describe(Schema<MannequinRenderer>& s) {
    s.field("look", &MannequinRenderer::look).field("weapon", &MannequinRenderer::weapon);
}

void MannequinRenderer::OnEnable() { stale_ = true; }

void MannequinRenderer::LateUpdate() { stale_ = true; }

void MannequinRenderer::Pose() const {
    stale_ = false;
    const Animator* animator = GetComponent<Animator>();
    const bool animated = animator != nullptr && animator->isActiveAndEnabled() && animator->controller() != nullptr;
    Rig::Evaluate(animated ? animator->pose() : Rig::RestPose(), glm::mat4(1.0f), joints_);

    const MannequinLook fallback;
    const MannequinLook& colours = look != nullptr ? *look : fallback;
    const MannequinModel& model = MannequinModel::Get(weapon, colours.gloved());
    const auto& parts = model.parts();
    palette_.count = static_cast<int>(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        // Entry i must stay in the order of the model's parts, because each vertex stores that
        // index.
        palette_.matrices[i] = joints_[static_cast<int>(parts[i].joint)];
        glm::vec4 colour{1.0f};
        switch (parts[i].role) {
            case MannequinRole::Skin: colour = Vec(colours.skin); break;
            case MannequinRole::Shirt: colour = Vec(colours.shirt); break;
            case MannequinRole::Trousers: colour = Vec(colours.trousers); break;
            case MannequinRole::Shoes: colour = Vec(colours.shoes); break;
            case MannequinRole::Hair: colour = Vec(colours.hair); break;
            case MannequinRole::Eyes: colour = kEyes; break;
            case MannequinRole::WeaponMain: colour = model.weaponMain(); break;
            case MannequinRole::WeaponGrip: colour = model.weaponGrip(); break;
            case MannequinRole::Gloves: colour = Vec(colours.gloves); break;
        }
        palette_.colours[i] = colour;
    }
    // Kept beside the palette so the mesh chosen for drawing matches it even if the weapon field
    // changes before the next posing.
    posedWeapon_ = model.weapon();
    posedGloved_ = model.gloved();

    // Starts at the first joint, not at zero, so the object's origin does not stretch the box.
    Bounds box{glm::vec3(joints_[0][3]), glm::vec3(joints_[0][3])};
    for (int j = 0; j < kJointCount; ++j) {
        box.Encapsulate(glm::vec3(joints_[j][3]));
        box.Encapsulate(Rig::BoneEnd(static_cast<Joint>(j), joints_[j]));
    }
    // Without a weapon the tip is zero, which gives the hand joint again and leaves the box
    // unchanged.
    box.Encapsulate(glm::vec3(joints_[static_cast<int>(Joint::RightHand)] * glm::vec4(model.weaponTip(), 1.0f)));
    palette_.bounds = {box.min - glm::vec3(kFlesh), box.max + glm::vec3(kFlesh)};
}

}  // namespace engine
