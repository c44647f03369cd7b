#pragma once
// How far the player is from an enemy, as the enemy's decisions see it. The numbers are
// stored in content files and dumps.
#include <array>
#include <utility>

enum class RANGE : int {
    ATTACKRANGE = 0,
    CLOSERANGE = 1,
    MIDRANGE = 2,
    FARRANGE = 3,
    MOVEBACK = 4,
};

inline constexpr auto EnumEntries(RANGE) {
    return std::array{std::pair{"ATTACKRANGE", RANGE::ATTACKRANGE}, std::pair{"CLOSERANGE", RANGE::CLOSERANGE},
                      std::pair{"MIDRANGE", RANGE::MIDRANGE}, std::pair{"FARRANGE", RANGE::FARRANGE},
                      std::pair{"MOVEBACK", RANGE::MOVEBACK}};
}
