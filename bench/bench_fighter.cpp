// One frame of the street scene with the player's fighter walking to and fro, headless:
// input hooks, fixed steps with the fighter's physics-step movement and the Bullet step,
// the fighter's per-frame and after-frame work, and its animator. At 60 frames a second
// most frames hold one physics step; the 50 Hz variant gives every frame one.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/EngineSystems.h"
#include "game/app/Registration.h"
#include "game/combat/InputManager.h"

namespace {

class Street {
public:
    Street() {
        engine::Log::SetQuiet(true);
        engine::PlayerPrefs::Use(nullptr);
        RegisterAllTypes();
        InstallEngineSystems(world_, true);
        world_.scenes().LoadSceneFile("content/scenes/street.json");
        hub_ = world_.FindObjectOfType<InputManager>();
        fighter_ = engine::GameObject::FindWithTag("Player");
        for (int i = 0; i < 30; ++i) world_.Step(1.0 / 60.0);
    }

    // Walks two seconds each way so the fighter stays between the street ends.
    void Frame(double seconds) {
        if (frame_ % 120 == 0) hub_->OnTouchScreenJoystickEvent({(frame_ / 120) % 2 == 0 ? 1.0f : -1.0f, 0.0f});
        ++frame_;
        const float before = fighter_->transform().position().x;
        world_.Step(seconds);
        travelled_ += std::abs(fighter_->transform().position().x - before);
    }
    // Shows the fighter really walked: about walking speed x frame time.
    double metresPerFrame() const { return travelled_ / static_cast<double>(frame_); }

private:
    engine::World world_;
    InputManager* hub_ = nullptr;
    engine::GameObject* fighter_ = nullptr;
    long frame_ = 0;
    double travelled_ = 0.0;
};

void BM_StreetFrameWalking(benchmark::State& state) {
    Street street;
    const double dt = 1.0 / static_cast<double>(state.range(0));
    for (auto _ : state) street.Frame(dt);
    state.counters["metresPerFrame"] = street.metresPerFrame();
}
BENCHMARK(BM_StreetFrameWalking)->Arg(60)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
