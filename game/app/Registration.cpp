#include "game/app/Registration.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/combat/GameSettings.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/UIHUDHealthBar.h"
#include "game/match/InputManager.h"
#include "game/progression/game_data.h"

void RegisterAllTypes() {
    engine::RegisterPhysicsTypes();
    engine::RegisterAnimTypes();
    engine::RegisterInputTypes();
    engine::AudioSource::StaticType();
    engine::AudioListener::StaticType();
    engine::RenderSystem::RegisterTypes();
    engine::RegisterUiTypes();

    game_data::StaticType();
    GameSettings::StaticType();
    InputManager::StaticType();
    HealthSystem::StaticType();
    UIHUDHealthBar::StaticType();
}
