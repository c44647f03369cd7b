#pragma once
// The mesh a mannequin is drawn with: the rig's bones as capsules and boxes, a head with
// hair, eyes and nose, fists (or boxing gloves) and shoes, and a weapon in the right fist. Every piece sits
// in its joint's frame and belongs to one part (a joint and a colour role), so the whole
// figure draws in one call with the joints' matrices and the look's colours.
#include <array>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Joint.h"
#include "engine/render/MeshData.h"

namespace engine {

enum class MannequinWeapon { None, Bat, Sword, Knife, Rock, Gun };

inline constexpr auto EnumEntries(MannequinWeapon) {
    return std::array{std::pair{"None", MannequinWeapon::None},   std::pair{"Bat", MannequinWeapon::Bat},
                      std::pair{"Sword", MannequinWeapon::Sword}, std::pair{"Knife", MannequinWeapon::Knife},
                      std::pair{"Rock", MannequinWeapon::Rock},   std::pair{"Gun", MannequinWeapon::Gun}};
}
inline constexpr int kMannequinWeaponCount = 6;

// Which colour a part takes: the look's five, the eyes', the weapon's two materials, or the
// look's gloves.
enum class MannequinRole { Skin, Shirt, Trousers, Shoes, Hair, Eyes, WeaponMain, WeaponGrip, Gloves };

class MannequinModel {
public:
    struct Part {
        Joint joint;
        MannequinRole role;
    };

    // Made once per weapon and hands (bare fists or gloves), on first use.
    static const MannequinModel& Get(MannequinWeapon weapon, bool gloved = false);

    MannequinWeapon weapon() const { return weapon_; }
    bool gloved() const { return gloved_; }
    // Vertices in their joint's frame; each vertex's part is an index into parts().
    const MeshData& mesh() const { return mesh_; }
    const std::vector<Part>& parts() const { return parts_; }
    // The weapon's colours (unused without one).
    const glm::vec4& weaponMain() const { return weaponMain_; }
    const glm::vec4& weaponGrip() const { return weaponGrip_; }
    // The weapon's far end in the right hand's frame (the hand joint itself without one).
    const glm::vec3& weaponTip() const { return weaponTip_; }

private:
    MannequinModel(MannequinWeapon weapon, bool gloved);
    void AddBody();
    void AddWeapon();
    // Merges vertices that only differ in texture coordinates.
    void WeldVertices();
    // Adds the piece moved by place into the part of joint and role (made on first use).
    void Add(const MeshData& piece, const glm::mat4& place, Joint joint, MannequinRole role);

    MannequinWeapon weapon_;
    bool gloved_;
    MeshData mesh_;
    std::vector<Part> parts_;
    glm::vec4 weaponMain_{1.0f};
    glm::vec4 weaponGrip_{1.0f};
    glm::vec3 weaponTip_{0.0f};
};

}  // namespace engine
