#pragma once
// The outside addresses every screen opens: the game's store page, the maker's catalogue,
// the privacy and social pages. The component picks the store pages for the build's
// platform; until it runs, the privacy, social and second catalogue addresses hold the
// configured store page (content/config/links.json) and the other two are empty.
#include <array>
#include <string>
#include <utility>

#include "engine/core/Behaviour.h"

enum class game_for { android = 0, amazon = 1 };
inline constexpr auto EnumEntries(game_for) {
    return std::array{std::pair{"android", game_for::android}, std::pair{"amazon", game_for::amazon}};
}

class links : public engine::Behaviour {
    ALLEY_COMPONENT(links, Behaviour)

public:
    game_for plate_form = game_for::android;
    std::string android_app_link;
    std::string android_more_games;
    std::string ios_rate_app;
    std::string ios_more_app;
    std::string amazon_app_link;
    std::string amazon_more_games;

    // The shared addresses, read and written by every caller. Each is an accessor so that
    // the configured values are in place on first use, whichever scene runs first.
    static std::string& rate_us_link();
    static std::string& more_games_link();
    static std::string& more_games_link1();
    static std::string& privacy_link();
    static std::string& fb_link();

    // The game's display name, the title of a share.
    static const std::string& share_title();

    // Puts every shared address back to its state before any link set ran (tests, and a
    // fresh run).
    static void ResetToConfigured();

    void Awake() override;
    void Start() override;

private:
    void ChooseLinks(bool waking);
};
