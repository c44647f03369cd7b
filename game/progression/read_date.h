#pragma once
// The release-date check: interstitials that honour it stay off until the configured
// release day (UTC) has come, and for good once a run has seen it.
#include "engine/core/Behaviour.h"

class read_date : public engine::Behaviour {
    ALLEY_COMPONENT(read_date, Behaviour)

public:
    static inline bool dev_release = false;
    int date = 0;
    int month = 0;
    int year = 0;
    int expected_date = 28;
    int expected_month = 5;
    int expected_year = 2016;

    // Checks against today's UTC date.
    void Awake() override;

    void Check_For_Release();
    // The check with the given day, month and year as today.
    void CheckForReleaseOn(int day, int month, int year);
};
