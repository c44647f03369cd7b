/*
 * Connects input, physics, animation, downloads, preferences and sound to one world.
 */
#include "game/app/EngineSystems.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/HttpClient.h"
#include "engine/ui/EventSystem.h"
#include "game/app/ScriptedInput.h"
#include "game/progression/PlayerBindings.h"

void InstallEngineSystems(engine::World& world, bool headless, InputScript* script) {
    if (script) AttachInputScript(world, *script);
    engine::PhysicsWorld::Install(world);
    engine::AnimatorSystem::Of(world);
    // Bindings already in place are kept, so a second world does not reload them.
    if (!engine::Input::bindings()) PlayerBindings::Load();
    engine::Input::Attach(world);
    engine::EventSystem::Attach(world);
    engine::HttpClient::Shared().PollEachFrame(world);
    engine::PlayerPrefs::CommitEachFrame(world);
    // A headless run does not even try the mixer; otherwise the null device steps in when the
    // mixer cannot be used.
    if (headless || !engine::AudioSystem::UseMixer()) engine::AudioSystem::UseNullDevice();
}
