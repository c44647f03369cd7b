#pragma once
// Per-panel switch of the house banner: a panel that shows it restarts its rotation when it
// opens (unless a network banner is on screen), a panel that must stay clear hides it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class custom_banner_timer;

class BannerHandlerScript : public engine::Behaviour {
    ALLEY_COMPONENT(BannerHandlerScript, Behaviour)

public:
    bool hideOnThisPanel = false;
    engine::Ref<custom_banner_timer> banner_script;  // found by its tag when not set

    // The panel opened.
    void OnEnable() override;
};
