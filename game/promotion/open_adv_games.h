#pragma once
// Opens the store page of a promoted game by its app id, in the store of the platform.
#include <string>

#include "engine/core/Behaviour.h"

class open_adv_games : public engine::Behaviour {
    ALLEY_COMPONENT(open_adv_games, Behaviour)

public:
    // Android and Windows: the Android store; iOS: the iOS store; elsewhere nothing.
    void open_link(const std::string& pkg_id);
};
