/*
 * Builds the mesh of a figure from simple shapes, one model for each pairing of weapon and gloves,
 * made on first request and then shared. Every piece is placed in the space of the joint that
 * carries it, and its vertices are tagged with the index of a joint and role pair, so one mesh can
 * be posed and coloured part by part. Body and weapon are added first; welding runs last because
 * it rewrites the vertices and indices of the finished mesh.
 */
#include "engine/render/MannequinModel.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Rig.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/RenderFrame.h"

namespace engine {
namespace {

// Figures are seen small and side-on: a few sides are enough, and every vertex counts on
// a software rasteriser (nine figures, drawn twice a frame with the shadow map).
constexpr int kSlices = 5;
constexpr int kCapStacks = 2;

glm::mat4 At(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }
// Scales about the piece's own centre first and moves it afterwards, so p itself isn't scaled.
glm::mat4 At(const glm::vec3& p, const glm::vec3& scale) { return glm::scale(At(p), scale); }

// A unit sphere, stretched into heads, fists and rocks.
const MeshData& Ball() {
    static const MeshData ball = MeshFactory::Sphere(1.0f, 7, 4);
    return ball;
}

// A rounded limb from its joint along the rig's bone, covering both joints.
MeshData Limb(Joint joint, float radius) {
    const JointInfo& info = Rig::Info(joint);
    MeshData limb;
    // The height includes the round ends: a bone of 0.30 with radius 0.05 gives a capsule of 0.40,
    // centred at 0.15, reaching 0.05 past both joints. The capsule is moved but not turned, so the
    // bone has to run along y.
    limb.Append(MeshFactory::Capsule(radius, info.length + 2.0f * radius, kSlices, kCapStacks),
                At(info.boneAxis * (info.length * 0.5f)));
    return limb;
}

// Weapons point along their local +z from the grip; held a little below the forearm's line.
glm::mat4 InHand(const glm::mat4& local) {
    // The turn about x tips +z downwards: a point 1.0 along the weapon ends about 0.28 lower than
    // the grip.
    const glm::mat4 grip = glm::rotate(At({0.0f, -0.08f, 0.01f}), glm::radians(16.0f), glm::vec3(1, 0, 0));
    return grip * local;
}

// A cylinder along the weapon's length.
glm::mat4 AlongZ(float z) { return glm::rotate(At({0.0f, 0.0f, z}), glm::half_pi<float>(), glm::vec3(1, 0, 0)); }

}  // namespace

const MannequinModel& MannequinModel::Get(MannequinWeapon weapon, bool gloved) {
    static std::array<std::unique_ptr<MannequinModel>, 2 * kMannequinWeaponCount> models;
    const int i = static_cast<int>(weapon);
    // A value outside the enum's range falls back to kind 0 instead of indexing past the array.
    const int kind = i >= 0 && i < kMannequinWeaponCount ? i : 0;
    // Bare-handed models fill the first half of the array and gloved ones the second. Nothing
    // clears a slot, so returned references stay good.
    const int slot = kind + (gloved ? kMannequinWeaponCount : 0);
    if (models[slot] == nullptr) models[slot].reset(new MannequinModel(static_cast<MannequinWeapon>(kind), gloved));
    return *models[slot];
}

MannequinModel::MannequinModel(MannequinWeapon weapon, bool gloved) : weapon_(weapon), gloved_(gloved) {
    AddBody();
    AddWeapon();
    WeldVertices();
}

void MannequinModel::WeldVertices() {
    // Figures are never textured, so the copies primitives keep for their texture seams
    // and poles are the same vertex; each one costs a software rasteriser's vertex stage.
    auto key = [](const Vertex& v) {
        // Rounding makes nearly equal floats compare equal: a position of 0.095 becomes 9500. The
        // normal is in the key so box edges stay hard, and the part so that vertices of different
        // joints never merge, even at the same local position.
        std::array<int32_t, 7> k{};
        for (int i = 0; i < 3; ++i) {
            k[i] = static_cast<int32_t>(std::lround(v.position[i] * 1e5f));
            k[3 + i] = static_cast<int32_t>(std::lround(v.normal[i] * 1e4f));
        }
        k[6] = static_cast<int32_t>(v.part);
        return k;
    };
    std::map<std::array<int32_t, 7>, uint32_t> seen;
    std::vector<Vertex> welded;
    std::vector<uint32_t> remap(mesh_.vertices.size());
    for (size_t i = 0; i < mesh_.vertices.size(); ++i) {
        // The size is read before the push, so it is the index the new vertex will get; for a
        // repeat, emplace keeps the first entry. Vertices A, B, A give remap 0, 1, 0 and two
        // welded vertices.
        const auto [it, added] = seen.emplace(key(mesh_.vertices[i]), static_cast<uint32_t>(welded.size()));
        if (added) welded.push_back(mesh_.vertices[i]);
        remap[i] = it->second;
    }
    for (uint32_t& index : mesh_.indices) index = remap[index];
    mesh_.vertices = std::move(welded);
}

// Reuses the part with the same joint and role or appends one. The pelvis takes part 0, the spine
// 1 and the chest 2, and the shoulders share 2. Vertices hold these indices, so parts_ must keep
// its order.
void MannequinModel::Add(const MeshData& piece, const glm::mat4& place, Joint joint, MannequinRole role) {
    size_t part = 0;
    while (part < parts_.size() && (parts_[part].joint != joint || parts_[part].role != role)) ++part;
    if (part == parts_.size()) parts_.push_back({joint, role});
    // A palette has room for kMaxParts entries. The body takes 19 parts, gloved or not, and a
    // weapon adds at most two.
    assert(parts_.size() <= static_cast<size_t>(PartPalette::kMaxParts));
    // Taken before the append, so that only the new piece's vertices are tagged.
    const size_t first = mesh_.vertices.size();
    mesh_.Append(piece, place);
    for (size_t v = first; v < mesh_.vertices.size(); ++v) mesh_.vertices[v].part = static_cast<float>(part);
}

void MannequinModel::AddBody() {
    using R = MannequinRole;
    Add(MeshFactory::Box({0.32f, 0.19f, 0.22f}), At({0.0f, 0.025f, 0.0f}), Joint::Pelvis, R::Trousers);
    Add(MeshFactory::Box({0.29f, 0.20f, 0.20f}), At({0.0f, 0.09f, 0.0f}), Joint::Spine, R::Shirt);
    Add(MeshFactory::Box({0.37f, 0.24f, 0.24f}), At({0.0f, 0.11f, 0.0f}), Joint::Chest, R::Shirt);
    // Rounded shoulders across the top of the chest.
    Add(MeshFactory::Capsule(0.075f, 0.46f, kSlices, kCapStacks),
        glm::rotate(At({0.0f, 0.215f, 0.0f}), glm::half_pi<float>(), glm::vec3(0, 0, 1)), Joint::Chest, R::Shirt);
    Add(MeshFactory::Capsule(0.05f, 0.15f, kSlices, kCapStacks), At({0.0f, 0.035f, 0.0f}), Joint::Neck, R::Skin);

    Add(Ball(), At({0.0f, 0.115f, 0.0f}, {0.095f, 0.12f, 0.105f}), Joint::Head, R::Skin);
    Add(MeshFactory::Box({0.028f, 0.04f, 0.04f}), At({0.0f, 0.10f, 0.103f}), Joint::Head, R::Skin);
    // Hair caps the crown and the back of the head, leaving the face.
    Add(Ball(), At({0.0f, 0.165f, -0.014f}, {0.102f, 0.088f, 0.112f}), Joint::Head, R::Hair);
    for (float side : {-1.0f, 1.0f}) {
        // The smooth head's surface lies near z 0.095 here, so about half of each cube stands out
        // of the face.
        Add(MeshFactory::Box(glm::vec3(0.024f)), At({side * 0.038f, 0.132f, 0.094f}), Joint::Head, R::Eyes);
    }

    for (auto [upper, fore, hand] : {std::array{Joint::LeftUpperArm, Joint::LeftForearm, Joint::LeftHand},
                                     std::array{Joint::RightUpperArm, Joint::RightForearm, Joint::RightHand}}) {
        // Limb has already placed the capsule along its bone, hence the identity matrix.
        Add(Limb(upper, 0.055f), glm::mat4(1.0f), upper, R::Shirt);
        Add(Limb(fore, 0.045f), glm::mat4(1.0f), fore, R::Skin);
        if (gloved_) {
            // A padded mitt twice the fist's size, with a cuff over the wrist.
            Add(Ball(), At({0.0f, -0.08f, 0.01f}, {0.075f, 0.095f, 0.085f}), hand, R::Gloves);
            Add(MeshFactory::Cylinder(0.05f, 0.06f, kSlices), At({0.0f, 0.0f, 0.0f}), hand, R::Gloves);
        } else {
            // The ball spans y from 0 down to -0.14, so the fist begins right at the wrist.
            Add(Ball(), At({0.0f, -0.07f, 0.0f}, {0.045f, 0.07f, 0.052f}), hand, R::Skin);
        }
    }
    for (auto [thigh, shin, foot] : {std::array{Joint::LeftThigh, Joint::LeftShin, Joint::LeftFoot},
                                     std::array{Joint::RightThigh, Joint::RightShin, Joint::RightFoot}}) {
        Add(Limb(thigh, 0.075f), glm::mat4(1.0f), thigh, R::Trousers);
        Add(Limb(shin, 0.06f), glm::mat4(1.0f), shin, R::Trousers);
        // The sole is level with the ground in the rest pose (the ankle is 6 cm up).
        Add(MeshFactory::Box({0.11f, 0.085f, 0.26f}), At({0.0f, -0.0175f, 0.075f}), foot, R::Shoes);
    }
}

void MannequinModel::AddWeapon() {
    using R = MannequinRole;
    const Joint hand = Joint::RightHand;
    // Each piece goes through InHand, as the tip does below, so changing the grip moves both
    // together.
    auto add = [&](const MeshData& piece, const glm::mat4& local, R role) { Add(piece, InHand(local), hand, role); };
    float reach = 0.0f;
    switch (weapon_) {
        // Leaves before the tip is worked out, so the weapon colours and tip keep their initial
        // values.
        case MannequinWeapon::None: return;
        case MannequinWeapon::Bat:
            weaponMain_ = {0.66f, 0.45f, 0.24f, 1.0f};
            weaponGrip_ = {0.10f, 0.10f, 0.11f, 1.0f};
            add(MeshFactory::Cylinder(0.017f, 0.24f, kSlices), AlongZ(0.0f), R::WeaponGrip);
            add(MeshFactory::Cylinder(0.025f, 0.22f, kSlices), AlongZ(0.23f), R::WeaponMain);
            // Spans 0.32 to 0.78 along z, overlapping the piece before it by 0.02 so no gap shows;
            // its far end is the reach.
            add(MeshFactory::Capsule(0.036f, 0.46f, kSlices, kCapStacks), AlongZ(0.55f), R::WeaponMain);
            reach = 0.78f;
            break;
        case MannequinWeapon::Sword:
            weaponMain_ = {0.80f, 0.82f, 0.86f, 1.0f};
            weaponGrip_ = {0.28f, 0.17f, 0.10f, 1.0f};
            add(MeshFactory::Cylinder(0.016f, 0.17f, kSlices), AlongZ(0.0f), R::WeaponGrip);
            add(Ball(), At({0.0f, 0.0f, -0.095f}, glm::vec3(0.026f)), R::WeaponGrip);
            add(MeshFactory::Box({0.04f, 0.17f, 0.03f}), At({0.0f, 0.0f, 0.1f}), R::WeaponMain);
            // The blade starts at 0.115, where the guard ends, and stops at 0.875, just short of
            // the reach.
            add(MeshFactory::Box({0.012f, 0.05f, 0.76f}), At({0.0f, 0.0f, 0.495f}), R::WeaponMain);
            reach = 0.88f;
            break;
        case MannequinWeapon::Knife:
            weaponMain_ = {0.82f, 0.84f, 0.88f, 1.0f};
            weaponGrip_ = {0.15f, 0.12f, 0.10f, 1.0f};
            add(MeshFactory::Box({0.024f, 0.032f, 0.12f}), At({0.0f, 0.0f, 0.0f}), R::WeaponGrip);
            add(MeshFactory::Box({0.007f, 0.03f, 0.17f}), At({0.0f, 0.004f, 0.145f}), R::WeaponMain);
            reach = 0.24f;
            break;
        case MannequinWeapon::Rock:
            weaponMain_ = {0.52f, 0.50f, 0.47f, 1.0f};
            // A rock is a single piece with no grip part, so no grip colour is set.
            add(Ball(), At({0.0f, 0.0f, 0.03f}, {0.075f, 0.065f, 0.085f}), R::WeaponMain);
            reach = 0.12f;
            break;
        case MannequinWeapon::Gun:
            weaponMain_ = {0.16f, 0.16f, 0.18f, 1.0f};
            weaponGrip_ = {0.30f, 0.24f, 0.18f, 1.0f};
            add(MeshFactory::Box({0.03f, 0.10f, 0.045f}), At({0.0f, 0.0f, 0.0f}), R::WeaponGrip);
            add(MeshFactory::Box({0.032f, 0.048f, 0.20f}), At({0.0f, 0.068f, 0.065f}), R::WeaponMain);
            reach = 0.17f;
            break;
    }
    // The tip is in the right hand joint's space and needs that joint's matrix to reach the world.
    // For the bat's 0.78 it comes to about (0, -0.295, 0.760).
    weaponTip_ = glm::vec3(InHand(glm::mat4(1.0f)) * glm::vec4(0.0f, 0.0f, reach, 1.0f));
}

}  // namespace engine
