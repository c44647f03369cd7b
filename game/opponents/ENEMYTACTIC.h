#pragma once
// The role the enemy manager gives an enemy: walk in and attack, or hold one of three
// distances, or stand. The numbers are stored in content files and dumps.
#include <array>
#include <utility>

enum class ENEMYTACTIC : int {
    ENGAGE = 0,
    KEEPCLOSEDISTANCE = 1,
    KEEPMEDIUMDISTANCE = 2,
    KEEPFARDISTANCE = 3,
    STANDSTILL = 4,
};

inline constexpr auto EnumEntries(ENEMYTACTIC) {
    return std::array{std::pair{"ENGAGE", ENEMYTACTIC::ENGAGE},
                      std::pair{"KEEPCLOSEDISTANCE", ENEMYTACTIC::KEEPCLOSEDISTANCE},
                      std::pair{"KEEPMEDIUMDISTANCE", ENEMYTACTIC::KEEPMEDIUMDISTANCE},
                      std::pair{"KEEPFARDISTANCE", ENEMYTACTIC::KEEPFARDISTANCE},
                      std::pair{"STANDSTILL", ENEMYTACTIC::STANDSTILL}};
}
