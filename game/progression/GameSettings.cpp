/*
 * Registers the fields of the settings record, limiting the time scale to values above zero and
 * both volumes to the range 0 to 1, and fetches the record from the resources by name.
 */
#include "game/progression/GameSettings.h"

#include "engine/core/Schema.h"
#include "engine/core/SceneManager.h"

ALLEY_TYPE(GameSettings)
void GameSettings::Describe(engine::Schema<GameSettings>& s) {
    s.field("timeScale", &GameSettings::timeScale, engine::NumberRange::Above(0))
        .field("framerate", &GameSettings::framerate)
        .field("showFPSCounter", &GameSettings::showFPSCounter)
        .field("MusicVolume", &GameSettings::MusicVolume, engine::NumberRange::Between(0, 1))
        .field("SFXVolume", &GameSettings::SFXVolume, engine::NumberRange::Between(0, 1));
}

GameSettings* GameSettings::Load() { return engine::LoadResource<GameSettings>("GameSettings"); }
