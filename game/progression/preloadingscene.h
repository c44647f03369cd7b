#pragma once
// The boot scene controller: writes the first-run defaults, asks for advert consent once,
// then shows the timed loading bar while the menu scene loads behind it. Its class-wide
// switch turns the country rules of adverts, menus and languages off.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
struct AsyncOperation;
}

class preloadingscene : public engine::Behaviour {
    ALLEY_COMPONENT(preloadingscene, Behaviour)

public:
    bool can_show_direct_rate_us = false;  // the "yes_no_rate_us" default: 1 when set, else -1
    bool can_ignour_country = false;
    bool doNotIncreaseCoins = false;       // development builds: 20 starting coins instead of 999999
    bool doNotAlterDateChecker = false;
    engine::Ref<engine::GameObject> ads_obj;
    engine::Ref<engine::GameObject> loading_panel;
    engine::Ref<engine::GameObject> dialog;  // the advert consent question
    engine::Ref<engine::GameObject> date_checker;  // carries the release-date check
    int default_coins = 10;

    static inline bool ignore_country = false;

    // Development builds test with plenty of coins, with the country rules off and, unless
    // told not to, with the release date long past.
    void Awake() override;
    // Defaults, the held menu load, then the consent question or the loading bar.
    void Start() override;

    // The consent dialog's answer (true: accepted).
    void yes_consent(bool temp);
    // Consent known: the ad layer starts and the loading bar shows.
    void consent_taken();
    void start_loading();
    // Lets the held menu load switch scenes.
    void now_start();

    // The defaults of a first run, in the order they are written.
    static void WriteBootDefaults(int coins, bool directRateUs);

private:
    std::shared_ptr<engine::AsyncOperation> menuLoad_;
};
