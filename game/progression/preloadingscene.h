#pragma once
// The boot scene controller. Its class-wide switch turns the country rules of adverts,
// menus and languages off.
#include "engine/core/Behaviour.h"

class preloadingscene : public engine::Behaviour {
    ALLEY_COMPONENT(preloadingscene, Behaviour)

public:
    static inline bool ignore_country = false;
};
