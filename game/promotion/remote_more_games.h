#pragma once
// The older more-games link fetcher (Android only): a page of the local promotion server
// fetched when it starts, and fetched again after scene loads for as long as it fails.
#include <string>

#include "engine/core/Behaviour.h"

class remote_more_games : public engine::Behaviour {
    ALLEY_COMPONENT(remote_more_games, Behaviour)

public:
    std::string account_name_is;
    std::string serverUrl;
    std::string account_string;
    bool can_fetch_url = false;  // the last fetch failed
    bool once_in_life = true;    // no fetch has been started yet

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FetchPage();
};
