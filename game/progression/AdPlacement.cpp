/*
 * Passes advert requests on to the shared AdMediator. The date-checked request adds two conditions
 * and then goes through the unchecked one, so both choose the network in the same way.
 */
#include "game/progression/AdPlacement.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/AdMediator.h"
#include "game/progression/read_date.h"
#include "game/progression/preloadingscene.h"

namespace AdPlacement {
namespace {
constexpr const char* kHeldBackCountry = "Pakistan";
}  // namespace

void Show_Banner() {
    engine::AdMediator::Instance().ShowBanner(engine::BannerPosition::Bottom, engine::BannerType::SmartBanner);
}

void Hide_Banner() { engine::AdMediator::Instance().HideBanner(); }

void show_ad_without_date_checker(const std::string& ad_is) {
    if (const auto network = engine::AdNetworkFromName(ad_is)) {
        engine::AdMediator::Instance().ShowInterstitial(*network);
    } else {
        engine::AdMediator::Instance().ShowInterstitial();
    }
}

void show_ad_with_date_checker(const std::string& ad_is) {
    if (CountryHoldsAdsBack()) return;
    // Passing the country rule is not enough: dev_release must be true as well, or the request is
    // dropped silently.
    if (!read_date::dev_release) return;
    show_ad_without_date_checker(ad_is);
}

bool CountryHoldsAdsBack() {
    // Tested first, so with the rule switched off neither a saved "Pakistan" nor an empty country
    // holds adverts back.
    if (preloadingscene::ignore_country) return false;
    const std::string country = engine::PlayerPrefs::GetString("which_country");
    return country.empty() || country == kHeldBackCountry;
}

}  // namespace AdPlacement
