#pragma once
// The desktop's ad layer: no ad network can serve here, so every banner and interstitial
// slot goes to the house adverts through the house-ad events, and no rewarded video is
// ever ready. The consent answer is kept in a small file so later runs do not ask again.
#include <filesystem>
#include <optional>

#include "engine/services/AdMediator.h"

namespace engine {

class HouseOnlyMediator : public AdMediator {
public:
    // An empty path keeps the consent answer for this run only.
    explicit HouseOnlyMediator(std::filesystem::path consentFile = {});

    bool ConsentWasSet() const override { return consent_.has_value(); }
    bool HasUserConsent() const override { return consent_.value_or(false); }

    bool IsInterstitialAvailable() const override { return false; }
    bool IsRewardVideoAvailable() const override { return false; }
    bool IsBannerOnScreen() const override { return false; }

protected:
    void DoSetUserConsent(bool accepted) override;
    void DoInitialize() override;
    void DoShowBanner(BannerPosition position, BannerType type) override;
    void DoHideBanner() override;
    void DoShowInterstitial(std::optional<AdNetwork> network) override;
    void DoShowRewardedVideo(RewardedVideoClosed onClosed) override;

private:
    std::filesystem::path consentFile_;
    std::optional<bool> consent_;
};

}  // namespace engine
