#pragma once
// The ad-mediation layer: one instance for the run, which picks an ad network for each
// banner, interstitial and rewarded video and, when no network can serve, raises the
// house-ad events so the game's own widgets fill the slot. Every request is recorded, so
// tests can ask which adverts a flow asked for.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

enum class AdNetwork { Admob, Chartboost, Lumen, Heyzap, AppLovin, Facebook };

// "admob", "chartboost", "lumen", "heyzap", "applovin", "facebook".
std::string_view AdNetworkName(AdNetwork network);
// nullopt for any other name: the layer then chooses.
std::optional<AdNetwork> AdNetworkFromName(std::string_view name);

enum class BannerPosition { Bottom, Top };
enum class BannerType { SmartBanner, Banner };

// One recorded request: the operation's name and the network asked for ("" = any).
struct AdRequest {
    std::string operation;
    std::string network;
    bool operator==(const AdRequest&) const = default;
};

class AdMediator {
public:
    // Runs once the video closes: whether it was watched to the end, and by which network.
    using RewardedVideoClosed = std::function<void(bool completed, const std::string& network)>;

    virtual ~AdMediator() = default;

    // The single layer instance; a house-only mediator until another is installed.
    static AdMediator& Instance();
    // Replaces the instance (the platform's layer at start-up; tests).
    static void Install(std::unique_ptr<AdMediator> mediator);

    // Raised when no network can fill the interstitial slot while online.
    static inline Event<> On_Show_Custom_Interstitial;
    // Raised when no network can show a banner.
    static inline Event<> On_Show_Custom_Banner;
    // Raised when banners are hidden or a network banner took the slot.
    static inline Event<> On_Hide_Custom_Banner;

    // Whether the player has answered the consent question in this or an earlier run.
    virtual bool ConsentWasSet() const = 0;
    virtual bool HasUserConsent() const = 0;
    // Stored by the layer for later runs.
    void SetUserConsent(bool accepted);
    // Once at boot, after the consent step.
    void Initialize();

    void ShowBanner(BannerPosition position, BannerType type);
    void HideBanner();
    // The layer's own choice of network.
    void ShowInterstitial();
    // That network's interstitial if it is ready.
    void ShowInterstitial(AdNetwork network);
    void ShowRewardedVideo(RewardedVideoClosed onClosed);

    virtual bool IsInterstitialAvailable() const = 0;
    virtual bool IsRewardVideoAvailable() const = 0;
    virtual bool IsBannerOnScreen() const = 0;

    // Every request above, in order.
    const std::vector<AdRequest>& requests() const { return requests_; }
    void ClearRequests() { requests_.clear(); }

protected:
    virtual void DoSetUserConsent(bool accepted) = 0;
    virtual void DoInitialize() = 0;
    virtual void DoShowBanner(BannerPosition position, BannerType type) = 0;
    virtual void DoHideBanner() = 0;
    // nullopt: the layer's own choice.
    virtual void DoShowInterstitial(std::optional<AdNetwork> network) = 0;
    virtual void DoShowRewardedVideo(RewardedVideoClosed onClosed) = 0;

private:
    void Record(std::string_view operation, std::string_view network = {});

    std::vector<AdRequest> requests_;
};

}  // namespace engine
