#pragma once
// The size of the screen the game draws to, in the pixels that pointer positions use.
// The window sets it when it opens and on every resize; headless runs keep the default.
namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int width();
    static int height();
    // Sizes below one pixel are raised to one.
    static void SetSize(int width, int height);
};

}  // namespace engine
