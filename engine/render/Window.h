#pragma once
// The game's window and its OpenGL context (SDL2). An offscreen window needs no display:
// SDL's offscreen driver gives a GL context for screenshots and tests. Creation never
// aborts: a missing display or a GL context that cannot be made comes back as a message.
#include <memory>
#include <string>

#include "engine/core/Event.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

enum class GlApi {
    Auto,         // desktop OpenGL 3.3 core, else OpenGL ES 3.0
    DesktopCore,  // desktop OpenGL 3.3 core only
    Es,           // OpenGL ES 3.0 only
};

struct WindowSettings {
    std::string title = "Alley Brawl";
    int width = 1280;
    int height = 720;
    bool offscreen = false;    // draw without a display (screenshots, tests)
    bool fullscreen = false;
    bool vsync = true;
    int targetFrameRate = 60;  // Present holds the loop to this rate; 0 = as fast as vsync allows
    GlApi api = GlApi::Auto;
};

// Why a window could not be made.
enum class WindowFailure {
    None,
    NoDisplay,  // no video driver or display to open it on
    NoContext,  // a window, but no OpenGL 3.3 core or ES 3.0 context for it
};

struct GlInfo {
    std::string renderer;  // GL_RENDERER
    std::string version;   // GL_VERSION
    bool es = false;       // the shaders need the ES version line
};

class Window {
public:
    // Raised with false when the window loses keyboard focus and true when it regains it.
    static inline Event<bool> focusChanged;

    // Opens the window, makes its context current and gives Screen its size. On failure
    // returns null, puts a message naming what failed into error and, when asked, the
    // kind of failure into failure.
    static std::unique_ptr<Window> Create(const WindowSettings& settings, std::string& error,
                                          WindowFailure* failure = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles the events that belong to the window (quit, focus, resize, F11) and
    // returns true for those; every other event is for input. A resize updates Screen.
    bool ProcessEvent(const SDL_Event& event);
    // Makes this window's context the current one (after another window drew).
    void MakeCurrent();
    // Shows the frame drawn to the screen, then waits out what is left of the target
    // frame time (offscreen windows never wait).
    void Present();

    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    bool isFullscreen() const { return fullscreen_; }
    // Returns whether the display paces the swaps now.
    bool SetVsync(bool on);
    bool vsync() const { return vsync_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond < 0 ? 0 : framesPerSecond; }
    int targetFrameRate() const { return targetFrameRate_; }

    // Pixels the screen framebuffer has (differs from the window size on high-DPI displays).
    int drawableWidth() const;
    int drawableHeight() const;
    bool hasFocus() const { return focused_; }
    bool quitRequested() const { return quitRequested_; }
    bool offscreen() const { return offscreen_; }
    const GlInfo& glInfo() const { return glInfo_; }
    SDL_Window* sdlWindow() const { return window_; }

private:
    Window() = default;
    bool OpenContext(const WindowSettings& settings, std::string& error);
    void WaitForFrameTime();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GlInfo glInfo_;
    bool offscreen_ = false;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool focused_ = true;
    bool quitRequested_ = false;
    int targetFrameRate_ = 60;
    unsigned long long lastPresent_ = 0;
    bool videoStarted_ = false;
};

}  // namespace engine
