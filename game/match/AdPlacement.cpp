/*
 * Passes banner and interstitial requests to the ad mediator. The date-checked variant puts two
 * conditions in front, then hands over to the unchecked one, so both make the request in the same
 * way.
 */
#include "game/match/AdPlacement.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/AdMediator.h"
#include "game/match/read_date.h"
#include "game/progression/preloadingscene.h"

namespace AdPlacement {

void Show_Banner() {
    engine::AdMediator::Instance().ShowBanner(engine::BannerPosition::Bottom, engine::BannerType::SmartBanner);
}

void Hide_Banner() { engine::AdMediator::Instance().HideBanner(); }

void show_ad_without_date_checker(const std::string& ad_is) {
    // An unrecognised name is not an error: the request still goes out, with no network named.
    if (const auto network = engine::AdNetworkFromName(ad_is)) {
        engine::AdMediator::Instance().ShowInterstitial(*network);
    } else {
        engine::AdMediator::Instance().ShowInterstitial();
    }
}

void show_ad_with_date_checker(const std::string& ad_is) {
    // Setting ignore_country lifts only this country condition; the dev_release flag below has to
    // be set either way.
    if (engine::PlayerPrefs::GetString("which_country") == "Pakistan" && !preloadingscene::ignore_country) return;
    if (!read_date::dev_release) return;
    show_ad_without_date_checker(ad_is);
}

}  // namespace AdPlacement
