/*
 * Puts the selected weapon's model in the fighter's hand, takes it out again and plays a voice
 * note on request. Start copies the selected weapon number from the game data once, and
 * Show_Weapon and Hide_Weapon then switch that single entry of weapons_obj. While
 * levelWeaponInHand is set, the hand models are left alone throughout.
 */
#include "game/progression/weapon_equip.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Schema.h"
#include "game/progression/SelectionCards.h"
#include "game/progression/game_data.h"

ALLEY_TYPE(weapon_equip)
void weapon_equip::Describe(engine::Schema<weapon_equip>& s) {
    using W = weapon_equip;
    s.field("weapons_obj", &W::weapons_obj)
        .field("weapon_no_to_equip", &W::weapon_no_to_equip)
        .field("levelWeaponInHand", &W::levelWeaponInHand)
        .field("PlayerVoiceNotes", &W::PlayerVoiceNotes)
        .field("voice_source", &W::voice_source)
        .method("Show_Weapon", &W::Show_Weapon)
        .method("Hide_Weapon", &W::Hide_Weapon)
        .method("Player_Voice_WaveEnd", &W::Player_Voice_WaveEnd);
}

void weapon_equip::Start() {
    weapon_no_to_equip = game_data::Instance()->get_ist_weapon_no();
    // An empty list passes without a message; only a filled list that lacks the selected number is
    // logged.
    if (!weapons_obj.empty() && !menu::HasItem(weapons_obj, weapon_no_to_equip)) {
        engine::Log::Info("weapon_equip: no hand model for the selected weapon " + std::to_string(weapon_no_to_equip));
    }
    // A source set beforehand wins over the one on this object.
    if (!voice_source) voice_source = GetComponent<engine::AudioSource>();
    // A level's own weapon may be in the hand already.
    if (!levelWeaponInHand) menu::SetAllActive(weapons_obj, false);
}

void weapon_equip::Show_Weapon() {
    if (!levelWeaponInHand) menu::SetItemActive(weapons_obj, weapon_no_to_equip, true);
}

void weapon_equip::Hide_Weapon() {
    if (!levelWeaponInHand) menu::SetItemActive(weapons_obj, weapon_no_to_equip, false);
}

void weapon_equip::Player_Voice_WaveEnd() {
    // Leaving here keeps Random::Index from being asked for an index into an empty list.
    if (PlayerVoiceNotes.empty()) return;
    if (!voice_source) {
        engine::Log::Info("weapon_equip: no audio source for the voice on " + gameObject().name);
        return;
    }
    voice_source->PlayOneShot(PlayerVoiceNotes[engine::Random::Index(static_cast<int>(PlayerVoiceNotes.size()))], 1.0f);
}
