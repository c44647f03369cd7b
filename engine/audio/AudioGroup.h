#pragma once
// Output groups: every source plays through one; each has a volume, under the master.
#include <array>
#include <utility>

namespace engine {

enum class AudioGroup { Master, Music, Sfx };

inline constexpr auto EnumEntries(AudioGroup) {
    return std::array{std::pair{"Master", AudioGroup::Master}, std::pair{"Music", AudioGroup::Music},
                      std::pair{"Sfx", AudioGroup::Sfx}};
}

}  // namespace engine
