/*
 * Builds a store address by adding the app id to the end of the prefix configured for the
 * platform, and hands it to HouseAdSlots to open.
 */
#include "game/promotion/open_adv_games.h"

#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/services/Application.h"
#include "game/promotion/HouseAdSlots.h"
#include "game/promotion/PromotionConfig.h"

ALLEY_TYPE(open_adv_games)
void open_adv_games::Describe(engine::Schema<open_adv_games>& s) { s.method("open_link", &open_adv_games::open_link); }

void open_adv_games::open_link(const std::string& pkg_id) {
    using engine::RuntimePlatform;
    const RuntimePlatform platform = engine::Application::platform();
    // An empty id would leave the bare prefix, an address that names no game.
    if (pkg_id.empty()) return;
    // Windows shares the Android prefix.
    if (platform == RuntimePlatform::Android || platform == RuntimePlatform::Windows) {
        HouseAdSlots::Open(PromotionConfig::Get().androidStoreDetails + pkg_id);
    } else if (platform == RuntimePlatform::IOS) {
        HouseAdSlots::Open(PromotionConfig::Get().iosStoreApp + pkg_id);
    } else {
        // The id is logged so that a press without effect can still be traced.
        engine::Log::Info("Promotion: no store on " + std::string(engine::Application::PlatformName(platform)) + " for " + pkg_id);
    }
}
