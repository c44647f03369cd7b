/*
 * Runs the type registration of the engine and then of the game, one call a group. Nothing here
 * discovers groups by itself, so a new one needs its own include and call.
 */
#include "game/app/Registration.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/combat/CombatTypes.h"
#include "game/localisation/LocalisationTypes.h"
#include "game/opponents/OpponentTypes.h"
#include "game/match/MatchTypes.h"
#include "game/progression/ProgressionTypes.h"
#include "game/effects/EffectTypes.h"
#include "game/promotion/PromotionTypes.h"

void RegisterAllTypes() {
    engine::RegisterPhysicsTypes();
    engine::RegisterAnimTypes();
    engine::RegisterInputTypes();
    // The two audio types are named one by one, not through a group function; the returned values
    // are dropped, so the calls matter only for their effect.
    engine::AudioSource::StaticType();
    engine::AudioListener::StaticType();
    engine::RenderSystem::RegisterTypes();
    engine::RegisterUiTypes();
    RegisterLocalisationTypes();
    RegisterCombatTypes();
    RegisterOpponentTypes();
    RegisterMatchTypes();
    RegisterProgressionTypes();
    RegisterEffectTypes();
    RegisterPromotionTypes();
}
