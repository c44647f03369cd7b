/*
 * Owns an SDL window with its OpenGL context, from starting the video system to pacing frames.
 * Creation starts video, tries one or two kinds of context and publishes the drawable size to
 * Screen; any failure returns null with a message, and the destructor undoes the steps already
 * taken. Afterwards the caller feeds SDL events in, which update focus, size, fullscreen and the
 * quit request, and presents once per frame. The time of the last present is the state that the
 * frame limit works from.
 */
#include "engine/render/Window.h"

#include <chrono>
#include <cstring>
#include <thread>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/input/Screen.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace engine {
namespace {

struct ContextRequest {
    const char* name;
    int profile;
    int major;
    int minor;
    bool es;
};

// The desktop request is tried first when the API is left to Auto, with ES as the fallback.
constexpr ContextRequest kDesktop{"OpenGL 3.3 core", SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false};
constexpr ContextRequest kEs{"OpenGL ES 3.0", SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true};

// SDL can fall back to or be told to use drivers that show nothing; a null name means no driver is
// running and counts as not headless.
bool IsHeadlessDriver(const char* driver) {
    return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// glGetString returns null on error, and building a std::string from null is undefined, so that
// case becomes an empty string.
std::string GlString(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s != nullptr ? reinterpret_cast<const char*>(s) : "";
}

// Mesa's drivers keep allocations in their own globals; unloading a driver at exit turns
// them into leak reports that bury real ones, so sanitized builds keep drivers loaded.
void KeepGlDriversLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name != nullptr && std::strstr(name, "_dri.so") != nullptr) {
                // RTLD_NOLOAD finds the library only if it is already loaded, and RTLD_NODELETE
                // then pins it in memory for the rest of the process.
                dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            }
            // Zero tells dl_iterate_phdr to go on to the next library.
            return 0;
        },
        nullptr);
#endif
}

// A steady clock does not jump when the system time is set, so differences between two readings
// are real durations.
long long NowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowSettings& settings, std::string& error, WindowFailure* failure) {
    WindowFailure ignored = WindowFailure::None;
    WindowFailure& why = failure != nullptr ? *failure : ignored;
    // Set up front so that each early return below reports a display failure; it is changed once
    // the context is what failed, and cleared on success.
    why = WindowFailure::NoDisplay;
    std::unique_ptr<Window> window(new Window());
    window->offscreen_ = settings.offscreen;
    window->targetFrameRate_ = settings.targetFrameRate < 0 ? 0 : settings.targetFrameRate;

    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && settings.offscreen) {
        // Overrides the environment too: an offscreen window must never look for a display.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        const int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
        // The hint is needed only while video starts. Resetting it lets a later start choose its
        // driver normally.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (result != 0) {
            error = std::string("RENDER: cannot start SDL's offscreen video driver (") + SDL_GetError() + ")";
            return nullptr;
        }
    } else if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("RENDER: no display for the window (") + SDL_GetError() + ")";
        return nullptr;
    }
    // From here on the destructor balances the SDL_InitSubSystem call, which SDL counts, so other
    // users of the video system keep it running.
    window->videoStarted_ = true;

    const char* driver = SDL_GetCurrentVideoDriver();
    // Video can start successfully on a driver without a display. A window meant to be seen treats
    // that as a failure.
    if (!settings.offscreen && IsHeadlessDriver(driver)) {
        error = std::string("RENDER: no display for the window (video driver '") + driver + "')";
        return nullptr;
    }
    if (!window->OpenContext(settings, error)) {
        why = WindowFailure::NoContext;
        return nullptr;
    }
    why = WindowFailure::None;

    // Swap intervals belong to the current context, so this has to follow OpenContext.
    window->SetVsync(settings.vsync);
    if (settings.fullscreen) window->SetFullscreen(true);
    Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    // Gives the first Present a starting time to measure its frame from.
    window->lastPresent_ = static_cast<unsigned long long>(NowNanoseconds());
    Log::Info("RENDER: " + window->glInfo_.version + " on " + window->glInfo_.renderer + " (" +
              (driver != nullptr ? driver : "?") + ")");
    return window;
}

// Tries each request with a fresh window, because the pixel format attributes take effect when the
// window is created. Reasons for failed attempts are collected and joined, so the final error
// tells about each one.
bool Window::OpenContext(const WindowSettings& settings, std::string& error) {
    const ContextRequest* requests[2] = {nullptr, nullptr};
    switch (settings.api) {
        case GlApi::Auto: requests[0] = &kDesktop; requests[1] = &kEs; break;
        case GlApi::DesktopCore: requests[0] = &kDesktop; break;
        case GlApi::Es: requests[0] = &kEs; break;
    }
    std::string failures;
    for (const ContextRequest* request : requests) {
        if (request == nullptr) continue;
        // Clears whatever attributes were set before, so neither an earlier attempt nor other code
        // affects this one.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request->profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request->major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request->minor);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (settings.offscreen) flags |= SDL_WINDOW_HIDDEN;
        window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings.width > 0 ? settings.width : 1280,
                                   settings.height > 0 ? settings.height : 720, flags);
        if (window_ == nullptr) {
            failures += std::string(failures.empty() ? "" : "; ") + request->name + ": window: " + SDL_GetError();
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_ != nullptr && SDL_GL_MakeCurrent(window_, context_) == 0) {
            const int version = epoxy_gl_version();
            // epoxy gives the version as ten times major plus minor: 3.3 is 33 and ES 3.0 is 30. A
            // driver may return a newer context than requested, which is accepted.
            const bool enough = request->es ? version >= 30 : version >= 33;
            // The two flags are opposites when the context is of the requested kind: a desktop
            // context must come from a request with es false.
            if (enough && epoxy_is_desktop_gl() != request->es) {
                glInfo_.renderer = GlString(GL_RENDERER);
                glInfo_.version = GlString(GL_VERSION);
                glInfo_.es = request->es;
                KeepGlDriversLoaded();
                return true;
            }
            failures += std::string(failures.empty() ? "" : "; ") + request->name + ": got " + GlString(GL_VERSION);
        } else {
            failures += std::string(failures.empty() ? "" : "; ") + request->name + ": " + SDL_GetError();
        }
        // An attempt that fails halfway is undone completely, and the null pointers keep the
        // destructor from freeing the same objects again.
        if (context_ != nullptr) SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    error = "RENDER: cannot create an OpenGL context (" + failures + ")";
    return false;
}

// The context goes before its window and the video system last, the reverse of creation. Each
// check covers a window whose creation stopped early.
Window::~Window() {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Returns whether the event was used here. Window events carrying another window's id are left to
// others.
bool Window::ProcessEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quitRequested_ = true;
            return true;
        case SDL_WINDOWEVENT:
            if (window_ == nullptr || event.window.windowID != SDL_GetWindowID(window_)) return false;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                const bool focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                // Listeners hear about changes only; a repeated event with the same state raises
                // nothing.
                if (focused != focused_) {
                    focused_ = focused;
                    focusChanged.Raise(focused);
                }
            } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                quitRequested_ = true;
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The size is asked from the drawable, not taken from the event, because on
                // high-density displays the event's size can be smaller than the pixel size.
                Screen::SetSize(drawableWidth(), drawableHeight());
            }
            return true;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym != SDLK_F11) return false;
            // A held key sends repeats, which would flip the mode back and forth; they are
            // swallowed without toggling.
            if (event.key.repeat == 0) ToggleFullscreen();
            return true;
        case SDL_KEYUP:
            // The release of F11 is consumed too, so no one sees a key going up without its press.
            return event.key.keysym.sym == SDLK_F11;
        default:
            return false;
    }
}

void Window::SetFullscreen(bool on) {
    if (window_ == nullptr || on == fullscreen_) return;
    // The desktop variant keeps the display's current resolution. The flag below changes only
    // after success, so a failed switch can be tried again.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("RENDER: cannot switch fullscreen (") + SDL_GetError() + ")");
        return;
    }
    fullscreen_ = on;
}

// Returns whether vsync is really on, since a driver may refuse it; in that case the interval is
// set to 0 explicitly.
bool Window::SetVsync(bool on) {
    // Offscreen swaps reach no display, so there is nothing to wait for.
    vsync_ = on && !offscreen_ && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) SDL_GL_SetSwapInterval(0);
    return vsync_;
}

int Window::drawableWidth() const {
    int w = 0;
    int h = 0;
    if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0;
    int h = 0;
    if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::MakeCurrent() {
    if (window_ != nullptr && context_ != nullptr) SDL_GL_MakeCurrent(window_, context_);
}

void Window::Present() {
    if (window_ == nullptr) return;
    SDL_GL_SwapWindow(window_);
    if (!offscreen_) WaitForFrameTime();
    // Stamped after the wait, so the next frame is measured from here and a late frame is not made
    // up for by shortening later ones.
    lastPresent_ = static_cast<unsigned long long>(NowNanoseconds());
}

// Sleeps for what is left of the frame: at 60 frames per second a frame is 16666666 ns, so after
// 10 ms about 6.7 ms remain. A rate of 0 means no limit, and a frame already late does not wait.
void Window::WaitForFrameTime() {
    if (targetFrameRate_ <= 0) return;
    const long long frame = 1000000000LL / targetFrameRate_;
    const long long due = static_cast<long long>(lastPresent_) + frame;
    const long long now = NowNanoseconds();
    if (now < due) std::this_thread::sleep_for(std::chrono::nanoseconds(due - now));
}

}  // namespace engine
