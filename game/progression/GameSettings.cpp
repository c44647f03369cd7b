#include "game/progression/GameSettings.h"

#include "engine/core/Schema.h"
#include "engine/core/SceneManager.h"

ALLEY_TYPE(GameSettings)
void GameSettings::Describe(engine::Schema<GameSettings>& s) {
    s.field("timeScale", &GameSettings::timeScale)
        .field("framerate", &GameSettings::framerate)
        .field("showFPSCounter", &GameSettings::showFPSCounter)
        .field("MusicVolume", &GameSettings::MusicVolume)
        .field("SFXVolume", &GameSettings::SFXVolume);
}

GameSettings* GameSettings::Load() { return engine::LoadResource<GameSettings>("GameSettings"); }
