/*
 * Answers advert requests without a network: banners and interstitials become house-ad events, and
 * a rewarded video closes at once as unwatched. The consent answer is read in the constructor,
 * held in consent_ and stored again on each change. An unset consent_ means the question is still
 * open, which differs from a refusal.
 */
#include "engine/services/HouseOnlyMediator.h"

#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/services/Reachability.h"

namespace engine {

HouseOnlyMediator::HouseOnlyMediator(std::filesystem::path consentFile)
    : consentFile_(std::move(consentFile)) {
    if (consentFile_.empty()) return;
    std::ifstream in(consentFile_);
    std::string answer;
    // A missing or empty file leaves the question open without a warning.
    if (!(in >> answer)) return;
    if (answer == "1" || answer == "0") {
        consent_ = answer == "1";
    } else {
        Log::Warning("ADS: consent file " + consentFile_.string() + " unreadable; asking again");
    }
}

void HouseOnlyMediator::DoSetUserConsent(bool accepted) {
    // Set before the file is touched, so the answer holds for this run even when storing it fails.
    consent_ = accepted;
    if (consentFile_.empty()) return;
    // Written beside and renamed over, so a crash never leaves half an answer.
    std::filesystem::path partial = consentFile_;
    // Adds to the name without a separator, so the partial file sits in the same directory and the
    // rename stays on one file system.
    partial += ".tmp";
    {
        std::ofstream out(partial, std::ios::trunc);
        out << (accepted ? "1" : "0") << '\n';
        // Brings buffered write errors out before the check. The block then closes the stream
        // ahead of the rename.
        out.flush();
        if (!out) {
            Log::Warning("ADS: cannot write consent file " + partial.string());
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, consentFile_, error);
    if (error) Log::Warning("ADS: cannot store consent in " + consentFile_.string() + ": " + error.message());
}

void HouseOnlyMediator::DoInitialize() { Log::Info("ADS: no ad network on this platform; house adverts only"); }

void HouseOnlyMediator::DoShowBanner(BannerPosition, BannerType) { On_Show_Custom_Banner.Raise(); }

void HouseOnlyMediator::DoHideBanner() { On_Hide_Custom_Banner.Raise(); }

// No network is ever ready: online the house interstitial fills the slot, offline the
// request shows nothing.
void HouseOnlyMediator::DoShowInterstitial(std::optional<AdNetwork>) {
    if (Reachability::isInternetReachable()) On_Show_Custom_Interstitial.Raise();
}

void HouseOnlyMediator::DoShowRewardedVideo(RewardedVideoClosed onClosed) {
    // The callback runs before ShowRewardedVideo returns, so callers must be ready for it at once.
    // Calling an empty function would throw.
    if (onClosed) onClosed(false, std::string());
}

}  // namespace engine
