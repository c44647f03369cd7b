// One frame of the showroom at the screenshot size, offscreen on this machine's GL: the
// street kit in daylight with shadows, traffic, sparks, the text panel, and nine posed
// mannequins (the scene's three and six more copies of them along the street).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MannequinRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "game/app/EngineSystems.h"
#include "game/app/Registration.h"

namespace {

using namespace engine;

void ShowroomFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    std::string error;
    WindowSettings settings;
    settings.offscreen = true;
    std::unique_ptr<Window> window = Window::Create(settings, error);
    std::unique_ptr<GlRenderer> renderer = window ? GlRenderer::Create(window->glInfo().es, error) : nullptr;
    if (renderer == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    RegisterAllTypes();
    RenderTarget target;
    target.Create(Screenshot::kWidth, Screenshot::kHeight);
    RenderSystem system(*renderer);
    {
        World world;
        InstallEngineSystems(world, true);
        world.scenes().LoadSceneNow("showroom");
        std::vector<GameObject*> fighters;
        for (const char* name : {"Red Fighter", "Blue Fighter", "Green Fighter"}) fighters.push_back(world.Find(name));
        // Two more rows of the three, a little behind and in front of them.
        for (int row = 0; row < 2; ++row) {
            for (GameObject* original : fighters) {
                GameObject& copy = world.Instantiate(*original);
                copy.transform().SetPosition(original->transform().position() +
                                             glm::vec3(row == 0 ? -1.3f : 1.1f, 0.0f, row == 0 ? -0.9f : 1.6f));
            }
        }
        for (int i = 0; i < 120; ++i) world.Step(1.0 / 60.0);
        system.Draw(world, target);

        for (auto _ : state) {
            world.Step(1.0 / 60.0);
            system.Draw(world, target);
            glFinish();
        }
        state.counters["mannequins"] = static_cast<double>(world.FindObjectsOfType<MannequinRenderer>().size());
        state.counters["drawCalls"] = system.stats().drawCalls;
        state.counters["shadowDrawCalls"] = system.stats().shadowDrawCalls;
        state.counters["itemsCulled"] = system.stats().itemsCulled;
    }
}
BENCHMARK(ShowroomFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
