#pragma once
// On Android, replaces the second more-games link with the address a page of the global
// promotion server hands out, fetched when it starts and after every scene load.
#include <string>

#include "engine/core/Behaviour.h"

class remote_more_games_global : public engine::Behaviour {
    ALLEY_COMPONENT(remote_more_games_global, Behaviour)

public:
    std::string account_name_is;
    std::string serverUrl;
    std::string account_string;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FetchPage();
};
