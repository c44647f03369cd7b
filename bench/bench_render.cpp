// Drawing cost of a street-sized scene at the screenshot size, offscreen on this machine's
// GL: about 60 lit boxes on a ground plane, with and without the sun's shadow map.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/GlRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"

namespace {

using namespace engine;

// The frame and its meshes are built once before the timing, so an iteration covers only Render
// and the wait for the GPU. The argument is 1 for shadows and 0 for none.
void DrawStreet(benchmark::State& state) {
    std::string error;
    WindowSettings settings;
    settings.offscreen = true;
    std::unique_ptr<Window> window = Window::Create(settings, error);
    std::unique_ptr<GlRenderer> renderer = window ? GlRenderer::Create(window->glInfo().es, error) : nullptr;
    // A failed window leaves renderer null as well, so this one test covers both steps and error
    // holds the message for the skip.
    if (renderer == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    RenderTarget target;
    target.Create(Screenshot::kWidth, Screenshot::kHeight);
    const MeshHandle box = renderer->CreateMesh(MeshFactory::Box({1, 1, 1}));
    const MeshHandle plane = renderer->CreateMesh(MeshFactory::Plane({1, 1}));
    const TextureHandle road = renderer->CreateTexture(ProceduralTexture::Road({}));

    RenderFrame frame;
    frame.camera = CameraView::LookAt({0, 2.5f, 10}, {0, 1.8f, 0}, 40.0f);
    frame.light.castShadows = state.range(0) != 0;
    frame.fog.mode = Fog::Mode::Linear;
    DrawItem ground;
    ground.mesh = plane;
    ground.material.texture = road;
    ground.material.tiling = {20, 1};
    // The 1 by 1 plane is stretched to 80 along x and 12 along z, and its road texture repeats 20
    // times along the length.
    ground.model = glm::scale(glm::mat4(1.0f), {80, 1, 12});
    frame.items.push_back(ground);
    for (int i = 0; i < 60; ++i) {
        DrawItem item;
        item.mesh = box;
        item.material.colour = {0.4f + 0.01f * static_cast<float>(i), 0.5f, 0.3f, 1.0f};
        // Three rows of twenty, all inside the view.
        const glm::vec3 at(-6.5f + 0.7f * static_cast<float>(i % 20), 0.5f + 0.3f * static_cast<float>(i % 3),
                           -1.0f - 1.5f * static_cast<float>(i / 20));
        // The rotation reaches the vertices before the translation, so a box turns about its own
        // upright axis. Box 59 stands at (6.8, 1.1, -4) turned by 5.9 radians.
        item.model = glm::rotate(glm::translate(glm::mat4(1.0f), at), 0.1f * static_cast<float>(i), {0, 1, 0});
        frame.items.push_back(item);
    }

    for (auto _ : state) {
        renderer->Render(frame, target);
        // Without this wait an iteration could end once the commands are queued, before they are
        // drawn.
        glFinish();
    }
    state.counters["drawCalls"] = renderer->stats().drawCalls;
    state.counters["shadowDrawCalls"] = renderer->stats().shadowDrawCalls;
    renderer->DestroyMesh(box);
    renderer->DestroyMesh(plane);
    renderer->DestroyTexture(road);
}
BENCHMARK(DrawStreet)->Arg(1)->Arg(0)->ArgName("shadows")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
