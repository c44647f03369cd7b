/*
 * Reads a saved count by its type and writes it to a text label. Awake, OnEnable, Start and
 * outside callers all end in show(), which goes back to PlayerPrefs each time, so a changed count
 * must be saved before show() is called.
 */
#include "game/progression/show_values.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"

using engine::PlayerPrefs;

// The view points at a string literal, so it stays valid for the whole run.
std::string_view SavedKeyOf(value_type type) {
    switch (type) {
        case value_type::coins: return "total_coins";
        case value_type::medic: return "Player_Medic";
        case value_type::power: return "Intant_Power_Kill";
        case value_type::buttkick: return "Butt_Kicks";
    }
    // Reached for a value outside the four enumerators, such as a cast 7, which then counts as
    // coins.
    return "total_coins";
}

ALLEY_TYPE(show_values)

void show_values::Describe(engine::Schema<show_values>& s) {
    s.field("type", &show_values::valueType);
    s.field("coins_count", &show_values::coins_count, engine::NumberRange::AtLeast(0));
    s.field("medic", &show_values::medic, engine::NumberRange::AtLeast(0));
    s.field("power", &show_values::power, engine::NumberRange::AtLeast(0));
    s.field("buttkick", &show_values::buttkick, engine::NumberRange::AtLeast(0));
    s.field("text", &show_values::text);
    s.method("show", &show_values::show);
}

void show_values::Awake() {
    // A missing label is logged and the counts are still cached; show() just skips the text.
    if (!text) engine::Log::Info("show_values: no text label on " + gameObject().name);
    coins_count = PlayerPrefs::GetInt(SavedKeyOf(value_type::coins));
    medic = PlayerPrefs::GetInt(SavedKeyOf(value_type::medic));
    power = PlayerPrefs::GetInt(SavedKeyOf(value_type::power));
    buttkick = PlayerPrefs::GetInt(SavedKeyOf(value_type::buttkick));
    show();
}

void show_values::OnEnable() { show(); }

void show_values::Start() { show(); }

void show_values::show() {
    const int count = PlayerPrefs::GetInt(SavedKeyOf(valueType));
    // Refreshes the cached field of this label's own type; the other three keep what they held.
    switch (valueType) {
        case value_type::coins: coins_count = count; break;
        case value_type::medic: medic = count; break;
        case value_type::power: power = count; break;
        case value_type::buttkick: buttkick = count; break;
    }
    if (text) text->text = std::to_string(count);
}
