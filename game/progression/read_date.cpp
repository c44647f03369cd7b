/*
 * Decides whether the release day has come and publishes the answer in the class-wide dev_release.
 * A saved "dev_rel" settles it at once; otherwise today's date is compared, then the country rule
 * is asked, and a pass is saved.
 */
#include "game/progression/read_date.h"

#include <ctime>
#include <tuple>

#include "engine/core/Schema.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progression/AdPlacement.h"
#include "game/progression/SavedValues.h"

using engine::PlayerPrefs;

ALLEY_TYPE(read_date)
void read_date::Describe(engine::Schema<read_date>& s) {
    s.field("date", &read_date::date, engine::NumberRange::AtLeast(0)).field("month", &read_date::month, engine::NumberRange::AtLeast(0)).field("year", &read_date::year, engine::NumberRange::AtLeast(0));
    s.field("expected_date", &read_date::expected_date, engine::NumberRange::AtLeast(0))
        .field("expected_month", &read_date::expected_month, engine::NumberRange::AtLeast(0))
        .field("expected_year", &read_date::expected_year, engine::NumberRange::AtLeast(0));
    s.method("Check_For_Release", &read_date::Check_For_Release);
}

void read_date::Awake() { Check_For_Release(); }

void read_date::Check_For_Release() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The C calendar counts months from 0 and years from 1900: tm_mon 4 and tm_year 116 become
    // month 5 of 2016.
    CheckForReleaseOn(utc.tm_mday, utc.tm_mon + 1, utc.tm_year + 1900);
}

void read_date::CheckForReleaseOn(int day, int monthOfYear, int fullYear) {
    saved::DefaultInt("dev_rel", 0);
    if (PlayerPrefs::GetInt("dev_rel") != 0) {
        dev_release = true;
        return;
    }
    date = day;
    month = monthOfYear;
    year = fullYear;
    // Compares year first, then month, then day, so 1 June 2016 counts as later than 28 May 2016
    // although 1 is less than 28.
    if (std::tie(year, month, date) < std::tie(expected_year, expected_month, expected_date)) {
        dev_release = false;
        return;
    }
    // Nothing is saved on this path, so a later check asks the country again.
    if (AdPlacement::CountryHoldsAdsBack()) return;
    dev_release = true;
    PlayerPrefs::SetInt("dev_rel", 1);
}
