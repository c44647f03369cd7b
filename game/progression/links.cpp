/*
 * Keeps one process-wide set of outside addresses and fills it in two stages. The first use of an
 * address builds the set from the content file, through Configured and Fresh; a links component
 * then overwrites the store addresses from its own fields in Awake and again in Start. The address
 * accessors return references into the shared set, so a write through one is seen by later
 * readers.
 */
#include "game/progression/links.h"

#include "engine/core/Content.h"
#include "engine/core/ContentError.h"
#include "engine/core/Schema.h"
#include "engine/services/Application.h"

ALLEY_TYPE(links)
void links::Describe(engine::Schema<links>& s) {
    s.field("plate_form", &links::plate_form)
        .field("android_app_link", &links::android_app_link)
        .field("android_more_games", &links::android_more_games)
        .field("ios_rate_app", &links::ios_rate_app)
        .field("ios_more_app", &links::ios_more_app)
        .field("amazon_app_link", &links::amazon_app_link)
        .field("amazon_more_games", &links::amazon_more_games);
}

namespace {

struct ConfiguredLinks {
    std::string store_page;
    std::string ios_app_link_prefix;
    std::string share_title;
};

// Throws with the file and the key's path, such as "/store_page", so a missing or non-string
// setting stops the read instead of turning into an empty address.
std::string ReadString(const engine::Json& doc, const std::string& file, const char* key) {
    const auto it = doc.find(key);
    if (it == doc.end()) throw engine::ContentError(file, std::string("/") + key, "missing");
    if (!it->is_string()) throw engine::ContentError(file, std::string("/") + key, "expected a string");
    return it->get<std::string>();
}

// Read on first use: the addresses are build settings kept with the content.
const ConfiguredLinks& Configured() {
    // The static is built once; if building it throws, nothing is kept and the next call tries
    // again.
    static const ConfiguredLinks configured = [] {
        const std::string file = engine::Content::Path("config/links.json");
        const engine::Json doc = engine::Content::ReadJson(file);
        if (!doc.is_object()) throw engine::ContentError(file, "", "expected an object");
        return ConfiguredLinks{ReadString(doc, file, "store_page"), ReadString(doc, file, "ios_app_link_prefix"),
                               ReadString(doc, file, "share_title")};
    }();
    return configured;
}

struct SharedLinks {
    std::string rate_us_link;
    std::string more_games_link;
    std::string more_games_link1;
    std::string privacy_link;
    std::string fb_link;
};

SharedLinks Fresh() {
    const std::string& page = Configured().store_page;
    return SharedLinks{"", "", page, page, page};
}

SharedLinks& Shared() {
    static SharedLinks shared = Fresh();
    return shared;
}

}  // namespace

std::string& links::rate_us_link() { return Shared().rate_us_link; }
std::string& links::more_games_link() { return Shared().more_games_link; }
std::string& links::more_games_link1() { return Shared().more_games_link1; }
std::string& links::privacy_link() { return Shared().privacy_link; }
std::string& links::fb_link() { return Shared().fb_link; }

const std::string& links::share_title() { return Configured().share_title; }

// Assigns into the existing object, so references handed out earlier stay valid; the file is not
// read again.
void links::ResetToConfigured() { Shared() = Fresh(); }

void links::Awake() { ChooseLinks(true); }
void links::Start() { ChooseLinks(false); }

void links::ChooseLinks(bool waking) {
    SharedLinks& shared = Shared();
    if (plate_form == game_for::android) {
        shared.rate_us_link = android_app_link;
        shared.more_games_link = android_more_games;
        // Written only in the Awake pass, so a value stored here before Start survives the second
        // pass, unless the iOS branch below replaces it.
        if (waking) shared.more_games_link1 = android_more_games;
    } else {
        shared.rate_us_link = amazon_app_link;
        shared.more_games_link = amazon_more_games;
    }
    // Comes after the plate_form choice because it overrides it: on iOS the iOS addresses win
    // whatever plate_form says.
    if (engine::Application::platform() == engine::RuntimePlatform::IOS) {
        const std::string& prefix = Configured().ios_app_link_prefix;
        shared.rate_us_link = prefix + ios_rate_app;
        shared.more_games_link = prefix + ios_more_app;
        shared.more_games_link1 = prefix + ios_more_app;
    }
}
