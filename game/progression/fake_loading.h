#pragma once
// The boot screen's timed loading bar: it fills over a fixed time, whatever the real load
// takes, then lets the held menu scene in.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}
class preloadingscene;

class fake_loading : public engine::Behaviour {
    ALLEY_COMPONENT(fake_loading, Behaviour)

public:
    engine::Ref<engine::Image> buttonToLoad;  // the filled bar
    float timeToLoad = 7.0f;                  // the bar's duration, then the time run so far
    float fullTime = 0.0f;
    bool canRun = true;
    engine::Ref<preloadingscene> preloadingscene_script;

    // Starts the bar from empty.
    void OnEnable() override;
    // Fills the bar; once full, the menu may come in.
    void Update() override;
};
