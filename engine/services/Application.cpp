/*
 * Keeps the platform, identifier, headless switch and quit flag in one static state behind plain
 * getters and setters. Nothing here locks. Quit only raises a flag, which stays up until
 * ClearQuitRequest.
 */
#include "engine/services/Application.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
// The starting platform is fixed at compile time. A system that matches none of the tests counts
// as Linux, and IOS comes only from SetPlatform.
struct ApplicationState {
#if defined(__ANDROID__)
    RuntimePlatform platform = RuntimePlatform::Android;
#elif defined(__APPLE__)
    RuntimePlatform platform = RuntimePlatform::MacOS;
#elif defined(_WIN32)
    RuntimePlatform platform = RuntimePlatform::Windows;
#else
    RuntimePlatform platform = RuntimePlatform::Linux;
#endif
    std::string identifier;
    bool headless = true;
    bool quitRequested = false;
};

// Built on the first call, so static initialisers in other files can use it whatever their order.
ApplicationState& State() {
    static ApplicationState state;
    return state;
}
}  // namespace

RuntimePlatform Application::platform() { return State().platform; }
void Application::SetPlatform(RuntimePlatform platform) { State().platform = platform; }

std::string_view Application::PlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Linux: return "Linux";
        case RuntimePlatform::Windows: return "Windows";
        case RuntimePlatform::MacOS: return "MacOS";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IOS: return "IOS";
    }
    // Reached only by a value cast from outside the enum. Without a default case, compilers can
    // warn when a new platform has no name.
    return "Unknown";
}

const std::string& Application::identifier() { return State().identifier; }
void Application::SetIdentifier(std::string identifier) { State().identifier = std::move(identifier); }

bool Application::isDevelopmentBuild() { return Log::IsDevelopmentBuild(); }

bool Application::isHeadless() { return State().headless; }
void Application::SetHeadless(bool headless) { State().headless = headless; }

void Application::Quit() { State().quitRequested = true; }
bool Application::isQuitRequested() { return State().quitRequested; }
void Application::ClearQuitRequest() { State().quitRequested = false; }

}  // namespace engine
