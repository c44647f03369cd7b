/*
 * Shows one of two objects according to a saved mute flag, read afresh on each call, so the flag
 * must be saved before a swap is requested.
 */
#include "game/progression/sprite_switch.h"

#include "engine/core/Schema.h"
#include "engine/prefs/PlayerPrefs.h"

ALLEY_TYPE(sprite_switch)
void sprite_switch::Describe(engine::Schema<sprite_switch>& s) {
    s.field("ON", &sprite_switch::ON)
        .field("OFF", &sprite_switch::OFF)
        .field("isMusic", &sprite_switch::isMusic)
        .method("sprite_swap", &sprite_switch::sprite_swap)
        .method("sprite_swap2", &sprite_switch::sprite_swap2);
}

// isMusic chooses the flag for this first picture; the two swap methods name theirs regardless of
// it.
void sprite_switch::Start() { ShowFlag(isMusic ? "Music" : "Sound"); }
void sprite_switch::sprite_swap() { ShowFlag("Music"); }
void sprite_switch::sprite_swap2() { ShowFlag("Sound"); }

void sprite_switch::ShowFlag(const char* key) {
    const bool muted = engine::PlayerPrefs::GetString(key) == "yes";
    if (engine::GameObject* off = OFF.get()) off->SetActive(muted);
    if (engine::GameObject* on = ON.get()) on->SetActive(!muted);
}
