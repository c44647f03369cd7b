#pragma once
// The four advert requests every screen offers (the start panel, the HUD, the menu), in
// one place: banner on and off, and interstitials by network name, with or without the
// country and release-date rules.
#include <string>

namespace AdPlacement {

// Bottom, smart size.
void Show_Banner();
void Hide_Banner();
// The named network's interstitial; any other name lets the ad layer choose.
void show_ad_without_date_checker(const std::string& ad_is);
// The same, unless the country rule or the release date holds it back.
void show_ad_with_date_checker(const std::string& ad_is);

// The country rule: the saved country is "Pakistan" and the boot scene has not switched the
// rule off. A country not looked up yet counts as the look-up's own fallback, "Pakistan",
// so a first run never records the release before the country is known.
bool CountryHoldsAdsBack();

}  // namespace AdPlacement
