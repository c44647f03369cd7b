#pragma once
// Shows a random one of several promotion panels, another every 5 seconds of scaled time.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Coroutine.h"

class custom_ad_panel : public engine::Behaviour {
    ALLEY_COMPONENT(custom_ad_panel, Behaviour)

public:
    static constexpr float kSwitchSeconds = 5.0f;

    std::vector<engine::Ref<engine::GameObject>> panels;

    void OnEnable() override;
    void OnDisable() override;
    // The Android store page of that app id.
    void open_link(const std::string& pkg_id);

private:
    engine::Routine Switch();
};
