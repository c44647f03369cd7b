/*
 * Sets the fight clip on the object's audio source and plays it on enabling, but only in
 * street-fight mode; without a source or a clip it leaves things as they are.
 */
#include "game/match/InGameMusicHandler.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Schema.h"
#include "game/progression/game_data.h"

ALLEY_TYPE(InGameMusicHandler)
void InGameMusicHandler::Describe(engine::Schema<InGameMusicHandler>& s) {
    s.field("FightingBgMusic", &InGameMusicHandler::FightingBgMusic);
}

void InGameMusicHandler::OnEnable() {
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (!source || !game_data::InMode(GameMode::StreetFight) || !FightingBgMusic) return;
    source->clip = FightingBgMusic;
    source->Play();
}
