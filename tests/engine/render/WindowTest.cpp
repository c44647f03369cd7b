/*
 * Feeds hand-built SDL events to a window and checks the state it reports back, then creates
 * windows and renderers directly. The fixture-based tests pass an event to ProcessEvent, whose
 * return value says whether the window took it, and read the effect from the window, from Screen
 * or from the static focusChanged event. Rendering is checked by reading pixels back, through a
 * PNG on disk in one test and straight from a render target in another. The WindowCreation tests
 * use no fixture, so they bring their own settings, context and frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <SDL2/SDL.h>

#include "GlFixture.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/Screenshot.h"

namespace engine {
namespace {

class WindowTest : public GlFixture {
protected:
    // Stamps the event with the real window's id, since ProcessEvent turns down window events that
    // carry another id.
    SDL_Event WindowEvent(Uint8 kind) const {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window_->sdlWindow());
        e.window.event = kind;
        return e;
    }
    static SDL_Event Key(SDL_Keycode key, Uint32 type = SDL_KEYDOWN, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
};

TEST_F(WindowTest, OffscreenContextIsAtLeastGl33CoreOrEs30) {
    const GlInfo& info = window_->glInfo();
    EXPECT_FALSE(info.renderer.empty());
    EXPECT_FALSE(info.version.empty());
    EXPECT_TRUE(window_->offscreen());
    EXPECT_EQ(window_->drawableWidth(), 1280);
    EXPECT_EQ(window_->drawableHeight(), 720);
    std::printf("GL_RENDERER: %s\nGL_VERSION: %s\n", info.renderer.c_str(), info.version.c_str());
}

// Four events go in and two changes come out: the first loss reports false, the second finds focus
// already gone, the gain reports true, and the resize does not touch focus.
TEST_F(WindowTest, FocusChangesAreRaisedOncePerChange) {
    std::vector<bool> seen;
    Window::focusChanged.Subscribe(this, [&](bool focused) { seen.push_back(focused); });
    const Uint8 sequence[] = {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED,
                              SDL_WINDOWEVENT_RESIZED};
    for (Uint8 kind : sequence) EXPECT_TRUE(window_->ProcessEvent(WindowEvent(kind)));
    // The handler writes to a local vector by reference and focusChanged is static, so the
    // subscription has to end before this scope does.
    Window::focusChanged.Unsubscribe(this);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(window_->hasFocus());

    SDL_Event other = WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Shifting the id makes the event belong to no window of this test; were it accepted, the
    // focus loss would show in hasFocus.
    other.window.windowID += 100;
    EXPECT_FALSE(window_->ProcessEvent(other)) << "another window's events are not ours";
    EXPECT_TRUE(window_->hasFocus());
}

TEST_F(WindowTest, F11TogglesFullscreenAndOtherKeysGoToInput) {
    const bool before = window_->isFullscreen();
    EXPECT_TRUE(window_->ProcessEvent(Key(SDLK_F11)));
    const bool toggled = window_->isFullscreen();
    // A held key sends further key-downs with repeat set. They must be consumed without toggling,
    // or holding F11 would flip the mode back and forth.
    EXPECT_TRUE(window_->ProcessEvent(Key(SDLK_F11, SDL_KEYDOWN, 1))) << "key repeat is swallowed";
    EXPECT_EQ(window_->isFullscreen(), toggled);
    EXPECT_TRUE(window_->ProcessEvent(Key(SDLK_F11, SDL_KEYUP)));
    EXPECT_TRUE(window_->ProcessEvent(Key(SDLK_F11)));
    EXPECT_EQ(window_->isFullscreen(), before);
    // False means the window did not use the key, which leaves it for the input code.
    EXPECT_FALSE(window_->ProcessEvent(Key(SDLK_SPACE)));
}

TEST_F(WindowTest, ResizingTellsScreenTheDrawableSize) {
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    SDL_SetWindowSize(window_->sdlWindow(), 640, 360);
    // SDL_SetWindowSize alone does not tell Screen; the event does. The event's own size fields
    // stay unset, so 640x360 has to be read from the window itself.
    EXPECT_TRUE(window_->ProcessEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)));
    EXPECT_EQ(Screen::width(), window_->drawableWidth());
    EXPECT_EQ(Screen::height(), window_->drawableHeight());
    EXPECT_EQ(Screen::width(), 640);
    // Screen is reached through static calls, so the starting size is put back instead of leaving
    // 640x360 behind.
    SDL_SetWindowSize(window_->sdlWindow(), 1280, 720);
    EXPECT_TRUE(window_->ProcessEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)));
    EXPECT_EQ(Screen::width(), 1280);
}

TEST_F(WindowTest, QuitAndCloseAreRequestsNotExits) {
    EXPECT_FALSE(window_->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(window_->ProcessEvent(quit));
    EXPECT_TRUE(window_->quitRequested());
}

TEST_F(WindowTest, OffscreenPresentNeverWaitsAndVsyncIsOff) {
    EXPECT_FALSE(window_->SetVsync(true));
    // At one frame a second a paced Present could sleep for up to 1000 ms, so a wait would show in
    // the test's run time.
    window_->SetTargetFrameRate(1);
    window_->Present();
    window_->SetTargetFrameRate(60);
}

TEST_F(WindowTest, ScreenshotWritesA1280x720PngOfTheFrame) {
    frame_.items = {Item(box_, {1, 0, 0, 1}, {0, 1, 0})};
    const auto path = std::filesystem::temp_directory_path() / "render_screenshot_test.png";
    // The file name is fixed, so a leftover from an earlier run has to go first or it could be
    // read as this capture.
    std::filesystem::remove(path);
    ASSERT_TRUE(Screenshot::Capture(*renderer_, frame_, path.string()));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(path);
    const TextureData picture = TextureData::Decode(bytes.data(), bytes.size());
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    EXPECT_TRUE(Near(Centre(picture), {1, 0, 0, 1}));
    // The red box covers the middle of the picture, while a pixel this near the corner lies
    // outside it and shows the black background.
    EXPECT_TRUE(Near(picture.GetPixel(5, 5), {0, 0, 0, 1}));
}

TEST(WindowCreation, AWindowNeedsADisplayAndSaysSo) {
    // Tests run on SDL's offscreen driver: there is no display to open a real window on.
    std::string error;
    WindowSettings settings;
    WindowFailure failure = WindowFailure::None;
    // The failure comes back twice: as an enum the caller can branch on and as text for people.
    std::unique_ptr<Window> window = Window::Create(settings, error, &failure);
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(failure, WindowFailure::NoDisplay);
    EXPECT_NE(error.find("RENDER: no display for the window"), std::string::npos) << error;
}

TEST(WindowCreation, OpenGlEsContextRunsTheSameShaders) {
    std::string error;
    WindowSettings settings;
    settings.offscreen = true;
    settings.api = GlApi::Es;
    std::unique_ptr<Window> window = Window::Create(settings, error);
    // OpenGL ES may be missing on the machine, which is no fault of the engine, so the test is
    // skipped, not failed.
    if (window == nullptr) GTEST_SKIP() << "no OpenGL ES here: " << error;
    EXPECT_TRUE(window->glInfo().es);
    std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(true, error);
    ASSERT_NE(renderer, nullptr) << error;
    RenderTarget target;
    ASSERT_TRUE(target.Create(64, 36));
    RenderFrame frame;
    // Camera and capsule both sit at height 1 and the camera looks straight at the capsule, so it
    // lands on the middle of the 64x36 target, pixel (32, 18).
    frame.camera = CameraView::LookAt({0, 1, 10}, {0, 1, 0});
    frame.clearColour = {0, 0, 0, 1};
    frame.fog.mode = Fog::Mode::Linear;
    DrawItem item;
    item.mesh = renderer->CreateMesh(MeshFactory::Capsule(0.5f, 2.0f));
    item.material.colour = {1, 0, 0, 1};
    // Unlit, so the material's red reaches the pixel without shading and can be held to the tight
    // limits of 0.95 and 0.05.
    item.material.lit = false;
    item.model = glm::translate(glm::mat4(1.0f), {0, 1, 0});
    frame.items = {item};
    renderer->Render(frame, target);
    const glm::vec4 centre = target.ReadPixels().GetPixel(32, 18);
    EXPECT_GT(centre.r, 0.95f);
    EXPECT_LT(centre.g, 0.05f);
}

TEST(WindowCreation, ARendererWithoutAContextIsRefused) {
    // The refusal can be provoked only while no context is current on this thread.
    if (SDL_GL_GetCurrentContext() != nullptr) GTEST_SKIP() << "another test left a context current";
    std::string error;
    EXPECT_EQ(GlRenderer::Create(false, error), nullptr);
    EXPECT_NE(error.find("no current OpenGL context"), std::string::npos);
}

}  // namespace
}  // namespace engine
