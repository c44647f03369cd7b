#pragma once
// The loading screen every scene change after boot goes through: a bar and a percentage
// while the next scene loads in the background, held at 99% for a short moment the first
// time the screen is used.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Coroutine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class loading_text : public engine::Behaviour {
    ALLEY_COMPONENT(loading_text, Behaviour)

public:
    std::vector<engine::Ref<engine::GameObject>> objs;  // hidden while the panel is up
    engine::Ref<engine::Text> percentage_loaded;
    engine::Ref<engine::Image> loading_bar;
    engine::Ref<engine::Image> loading_bar_bg;
    bool loaded = false;
    int counter = 0;  // frames shown at 99%; never reset, so only the first load waits

    // Hides objs.
    void OnEnable() override;

    // Sent as a message by the menu and the HUD.
    void start_loading(const std::string& scene_name);
    // Reloads the active scene (restart).
    void start_loading_loaded();

private:
    engine::Routine Load(std::string scene);
    void ShowProgress(float fill, const std::string& label) const;
    // A scene that cannot be loaded: the panel closes and what it hid comes back.
    void GiveUp();

    std::vector<engine::Ref<engine::GameObject>> hidden_;
};
