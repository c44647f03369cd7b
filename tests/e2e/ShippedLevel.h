#pragma once
// The shipped level scene "1" (mode 1, level 1) in a headless world on a screen of a
// chosen size, played with real input: keys, mouse buttons and fingers go through SDL's
// event queue (offscreen video driver) and engine::Input::HandleSdlEvent, as the window
// loop does. Screen points are pixels with the origin at the bottom-left, y up; UI
// objects are named by their path from a scene root, e.g.
// "IngameGUI/InGamePanel/TopBar/Pause".
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/input/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/app/EngineSystems.h"
#include "game/app/Registration.h"
#include "game/opponents/EnemyManager.h"
#include "game/progression/game_data.h"

namespace e2e {

inline constexpr double kFrame = 1.0 / 60.0;

class ShippedLevel : public ::testing::Test {
protected:
    // Screen size for the level; a fixture may set it before SetUp runs.
    int screenWidth = 1920;
    int screenHeight = 1080;
    // The level played (mode 1); a fixture may set it before Reload runs.
    int levelNo = 1;
    // The random stream every load starts from; a fixture may pick its own.
    uint64_t seed = 1;

    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Log::Clear();
        engine::PlayerPrefs::Use(nullptr);
        EnemyManager::enemyList.clear();
        EnemyManager::activeEnemies.clear();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        RegisterAllTypes();
        engine::Screen::SetSize(screenWidth, screenHeight);
        engine::Input::Reset();
        engine::EventSystem::Reset();
        InstallEngineSystems(world, true);
        Reload();
    }
    // Loads the level afresh, with no key, button or finger held and the same random
    // stream (the enemies drawn, their strengths): one world can play a table of cases,
    // each from the tap panel, and a case plays the same whatever ran before it.
    void Reload() {
        engine::Random::Seed(seed);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        engine::EventSystem::Reset();
        engine::Input::Reset();
        game_data::Instance()->ModeNo = 1;
        game_data::Instance()->level_no = levelNo;
        world.scenes().LoadSceneNow("1");
        Step();
    }
    void TearDown() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        engine::EventSystem::Reset();
        engine::Input::Reset();
        EnemyManager::enemyList.clear();
        EnemyManager::activeEnemies.clear();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // --- frames -------------------------------------------------------------------
    // Hands SDL's queued events to Input, as the window loop does before each frame.
    static void Pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) engine::Input::HandleSdlEvent(e);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Pump();
            world.Step(kFrame);
        }
    }

    // --- keys ---------------------------------------------------------------------
    // Queues a key by its name (see InputNames), seen in the next frame.
    static void PushKey(std::string_view name, bool down) {
        const auto code = engine::InputNames::Key(name);
        ASSERT_TRUE(code.has_value()) << name;
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = *code;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void KeyDown(std::string_view name) {
        PushKey(name, true);
        Step();
    }
    void KeyUp(std::string_view name) {
        PushKey(name, false);
        Step();
    }
    void PressKey(std::string_view name) {
        KeyDown(name);
        KeyUp(name);
    }

    // --- mouse --------------------------------------------------------------------
    int WindowY(glm::vec2 at) const { return static_cast<int>(std::lround(screenHeight - at.y)); }
    void PushMouseMove(glm::vec2 at) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<int>(std::lround(at.x));
        e.motion.y = WindowY(at);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void PushMouseButton(glm::vec2 at, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(std::lround(at.x));
        e.button.y = WindowY(at);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void MouseDown(glm::vec2 at) {
        PushMouseButton(at, true);
        Step();
    }
    void MouseUp(glm::vec2 at) {
        PushMouseButton(at, false);
        Step();
    }
    void Click(glm::vec2 at) {
        MouseDown(at);
        MouseUp(at);
    }

    // --- fingers ------------------------------------------------------------------
    void PushFinger(Uint32 type, glm::vec2 at, int64_t finger) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = at.x / static_cast<float>(screenWidth);
        e.tfinger.y = 1.0f - at.y / static_cast<float>(screenHeight);
        e.tfinger.pressure = 1.0f;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void FingerDown(glm::vec2 at, int64_t finger = 1) {
        PushFinger(SDL_FINGERDOWN, at, finger);
        Step();
    }
    void FingerMove(glm::vec2 at, int64_t finger = 1) {
        PushFinger(SDL_FINGERMOTION, at, finger);
        Step();
    }
    void FingerUp(glm::vec2 at, int64_t finger = 1) {
        PushFinger(SDL_FINGERUP, at, finger);
        Step();
    }
    void Tap(glm::vec2 at, int64_t finger = 1) {
        FingerDown(at, finger);
        FingerUp(at, finger);
    }
    // A finger that lands, slides to `to` in `steps` frames and stays down.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 6, int64_t finger = 1) {
        FingerDown(from, finger);
        for (int i = 1; i <= steps; ++i) FingerMove(from + (to - from) * (static_cast<float>(i) / steps), finger);
    }

    // --- the scene ----------------------------------------------------------------
    // The object at a slash path from a scene root; throws (failing the test) when there is none.
    static engine::GameObject& Object(std::string_view path) {
        const size_t slash = path.find('/');
        engine::GameObject* go = engine::GameObject::Find(path.substr(0, slash));
        size_t from = slash;
        while (go && from != std::string_view::npos) {
            const size_t next = path.find('/', from + 1);
            engine::Transform* t = go->transform().Find(path.substr(from + 1, next == std::string_view::npos ? next : next - from - 1));
            go = t ? &t->gameObject() : nullptr;
            from = next;
        }
        if (!go) throw std::runtime_error("no object " + std::string(path));
        return *go;
    }
    // The screen point at the centre of a UI object's rectangle.
    static glm::vec2 CentreOf(const engine::GameObject& ui) {
        const auto* rect = ui.GetComponent<engine::RectTransform>();
        EXPECT_NE(rect, nullptr) << ui.name;
        return rect ? rect->worldRect().center() : glm::vec2(0.0f);
    }
    static glm::vec2 CentreOf(std::string_view path) { return CentreOf(Object(path)); }

    static engine::GameObject* Player() { return engine::GameObject::FindWithTag("Player"); }
    static bool Running() { return engine::Time::timeScale() > 0.0f; }

    // Taps the tap-to-play button and lets the level start.
    void TapToStart() {
        Tap(CentreOf("IngameGUI/LevelStartPanel/TapToPlay"));
        Step();
        ASSERT_TRUE(Running()) << "the tap did not start the level";
    }

    engine::World world;
};

}  // namespace e2e
