#pragma once
// The fighters' shared vocabulary: what a fighter is doing, which way it faces along the
// street, how a carried weapon wears out, and a level's fighting style. The numbers are
// part of the game: state lists are compared by value and facing is used as a sign.
#include <array>
#include <utility>

enum class UNITSTATE : int {
    IDLE = 0,
    WALK = 1,
    RUN = 2,
    JUMPING = 3,
    LAND = 4,
    JUMPKICK = 5,
    PUNCH = 6,
    KICK = 7,
    ATTACK = 8,
    DEFEND = 9,
    HIT = 10,
    DEATH = 11,
    THROW = 12,
    PICKUPITEM = 13,
    KNOCKDOWN = 14,
    KNOCKDOWNGROUNDED = 15,
    GROUNDPUNCH = 16,
    GROUNDKICK = 17,
    GROUNDHIT = 18,
    STANDUP = 19,
    USEWEAPON = 20,
    GRAB = 21,
    GrabCombo = 22,
    GRABCOMBO = 23,
    MAGICKICK = 24,
    BaseBallBatAttack = 25,
    SwordAttacks = 26,
};

inline constexpr auto EnumEntries(UNITSTATE) {
    using U = UNITSTATE;
    return std::array{
        std::pair{"IDLE", U::IDLE}, std::pair{"WALK", U::WALK}, std::pair{"RUN", U::RUN},
        std::pair{"JUMPING", U::JUMPING}, std::pair{"LAND", U::LAND}, std::pair{"JUMPKICK", U::JUMPKICK},
        std::pair{"PUNCH", U::PUNCH}, std::pair{"KICK", U::KICK}, std::pair{"ATTACK", U::ATTACK},
        std::pair{"DEFEND", U::DEFEND}, std::pair{"HIT", U::HIT}, std::pair{"DEATH", U::DEATH},
        std::pair{"THROW", U::THROW}, std::pair{"PICKUPITEM", U::PICKUPITEM}, std::pair{"KNOCKDOWN", U::KNOCKDOWN},
        std::pair{"KNOCKDOWNGROUNDED", U::KNOCKDOWNGROUNDED}, std::pair{"GROUNDPUNCH", U::GROUNDPUNCH},
        std::pair{"GROUNDKICK", U::GROUNDKICK}, std::pair{"GROUNDHIT", U::GROUNDHIT}, std::pair{"STANDUP", U::STANDUP},
        std::pair{"USEWEAPON", U::USEWEAPON}, std::pair{"GRAB", U::GRAB}, std::pair{"GrabCombo", U::GrabCombo},
        std::pair{"GRABCOMBO", U::GRABCOMBO}, std::pair{"MAGICKICK", U::MAGICKICK},
        std::pair{"BaseBallBatAttack", U::BaseBallBatAttack}, std::pair{"SwordAttacks", U::SwordAttacks},
    };
}

// Facing along the street; the value is used directly as a sign. Right faces world -x.
enum class DIRECTION : int {
    Right = -1,
    Left = 1,
    Up = 2,
    Down = -2,
};

inline constexpr auto EnumEntries(DIRECTION) {
    return std::array{std::pair{"Right", DIRECTION::Right}, std::pair{"Left", DIRECTION::Left},
                      std::pair{"Up", DIRECTION::Up}, std::pair{"Down", DIRECTION::Down}};
}

// The facing value as a number for arithmetic (x offsets, pushes, projectile speeds).
inline constexpr int Sign(DIRECTION d) { return static_cast<int>(d); }

enum class DEGENERATETYPE : int {
    DEGENERATEONUSE = 0,
    DEGENERATEONHIT = 1,
};

inline constexpr auto EnumEntries(DEGENERATETYPE) {
    return std::array{std::pair{"DEGENERATEONUSE", DEGENERATETYPE::DEGENERATEONUSE},
                      std::pair{"DEGENERATEONHIT", DEGENERATETYPE::DEGENERATEONHIT}};
}

enum class Level_Type : int {
    Fighting = 0,
    Shooting = 1,
    Sword = 2,
    BaseBallBat = 3,
};

inline constexpr auto EnumEntries(Level_Type) {
    return std::array{std::pair{"Fighting", Level_Type::Fighting}, std::pair{"Shooting", Level_Type::Shooting},
                      std::pair{"Sword", Level_Type::Sword}, std::pair{"BaseBallBat", Level_Type::BaseBallBat}};
}
