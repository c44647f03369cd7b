#include "game/app/EngineSystems.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Content.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/HttpClient.h"
#include "engine/ui/EventSystem.h"
#include "game/app/ScriptedInput.h"

void InstallEngineSystems(engine::World& world, bool headless, InputScript* script) {
    if (script) AttachInputScript(world, *script);
    engine::PhysicsWorld::Install(world);
    engine::AnimatorSystem::Of(world);
    if (!engine::Input::bindings()) {
        engine::Input::UseBindings(engine::InputBindings::Load(engine::Content::Path("config/bindings.json")));
    }
    engine::Input::Attach(world);
    engine::EventSystem::Attach(world);
    engine::HttpClient::Shared().PollEachFrame(world);
    engine::PlayerPrefs::CommitEachFrame(world);
    if (headless || !engine::AudioSystem::UseMixer()) engine::AudioSystem::UseNullDevice();
}
