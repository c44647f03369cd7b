#pragma once
// Facts about the running application (platform, identifier) that game code asks for, plus the run-wide
// headless switch and the quit request the frame loop honours.
#include <string>
#include <string_view>

namespace engine {

enum class RuntimePlatform { Linux, Windows, MacOS, Android, IOS };

class Application {
public:
    // The platform this build runs on; tests may pretend to be another one.
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    static std::string_view PlatformName(RuntimePlatform platform);

    // The store identifier of this application ("com.maker.game"), a build setting.
    static const std::string& identifier();
    static void SetIdentifier(std::string identifier);

    static bool isDevelopmentBuild();

    // Headless runs and tests draw nothing and record outside effects (opened addresses)
    // instead of performing them. On until the windowed game turns it off, so no tool or
    // test can open a browser by accident.
    static bool isHeadless();
    static void SetHeadless(bool headless);

    // Asks the frame loop to end after the current frame.
    static void Quit();
    static bool isQuitRequested();
    static void ClearQuitRequest();
};

}  // namespace engine
