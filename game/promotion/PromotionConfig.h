#pragma once
// Where the promotion lists, pictures and the country answer come from, and the store page
// prefixes the widgets open: build settings kept in content/config/promotion.json. Every
// server address is a base followed by a path, so one command-line switch (--promo-url)
// points the whole game at another server.
#include <string>
#include <string_view>
#include <vector>

struct PromotionAccount {
    std::string name;           // short account name, a few lower-case letters or digits
    bool homeIsLocal = false;   // the server that holds its native lists
    std::string moreGamesGlobal;  // link-page prefix on the global server (full address)
    std::string moreGamesLocal;   // link-page prefix on the local server (full address)
};

struct PromotionConfig {
    std::string localServer;   // full address, ends in "/"
    std::string globalServer;  // full address, ends in "/"
    std::string geolocation;   // full address of the country answer
    std::vector<PromotionAccount> accounts;
    std::string androidStoreDetails;  // followed by an app id
    std::string iosStoreApp;          // followed by an app id
    // The longest a download may take, connecting included: a server that drips its
    // answer is given up on after this.
    double timeoutSeconds = 15.0;

    // The configuration in force (read on first use; a malformed file stops the game with
    // a ContentError naming file and path).
    static const PromotionConfig& Get();
    // Replaces the base of every server address (the command line); an empty value goes
    // back to the configured base.
    static void SetBaseOverride(std::string_view base);
    // Replaces the configured time-out (tests of slow servers); 0 goes back to it.
    static void SetTimeoutOverride(double seconds);
};
