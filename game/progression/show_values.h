#pragma once
// A count label: shows one of the four stored counts (coins, medic kits, instant power
// kills, butt kicks) in decimal. Anything that changes a count calls show() on every label.
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

enum class value_type { coins = 0, medic = 1, power = 2, buttkick = 3 };
inline constexpr auto EnumEntries(value_type) {
    return std::array{std::pair{"coins", value_type::coins}, std::pair{"medic", value_type::medic},
                      std::pair{"power", value_type::power}, std::pair{"buttkick", value_type::buttkick}};
}

// The saved key behind each count: "total_coins", "Player_Medic", "Intant_Power_Kill", "Butt_Kicks".
std::string_view SavedKeyOf(value_type type);

class show_values : public engine::Behaviour {
    ALLEY_COMPONENT(show_values, Behaviour)

public:
    // "type" in scene files; the C++ name leaves type() to the component's type information.
    value_type valueType = value_type::coins;
    int coins_count = 0;
    int medic = 0;
    int power = 0;
    int buttkick = 0;
    engine::Ref<engine::Text> text;

    // Caches all four counts, then shows.
    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // Reads the count of its type, caches it and writes it on the label.
    void show();
};
