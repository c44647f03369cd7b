/*
 * Sends advert requests to the installed mediator and keeps a log of them. Each public request
 * method records its name first and then calls the matching Do method of the concrete mediator, so
 * a request is on record even when nothing is shown. The mediator lives in one static slot that is
 * filled on demand.
 */
#include "engine/services/AdMediator.h"

#include <array>
#include <utility>

#include "engine/services/HouseOnlyMediator.h"

namespace engine {
namespace {
// Serves both lookups. The size must match the rows: a spare row would be zero-filled to Admob
// with an empty name, and an empty name would then find Admob.
constexpr std::array<std::pair<AdNetwork, std::string_view>, 6> kNetworkNames{{
    {AdNetwork::Admob, "admob"},
    {AdNetwork::Chartboost, "chartboost"},
    {AdNetwork::Lumen, "lumen"},
    {AdNetwork::Heyzap, "heyzap"},
    {AdNetwork::AppLovin, "applovin"},
    {AdNetwork::Facebook, "facebook"},
}};

std::unique_ptr<AdMediator>& Slot() {
    static std::unique_ptr<AdMediator> mediator;
    return mediator;
}
}  // namespace

std::string_view AdNetworkName(AdNetwork network) {
    for (const auto& [value, name] : kNetworkNames) {
        if (value == network) return name;
    }
    return {};
}

std::optional<AdNetwork> AdNetworkFromName(std::string_view name) {
    for (const auto& [value, known] : kNetworkNames) {
        if (known == name) return value;
    }
    return std::nullopt;
}

AdMediator& AdMediator::Instance() {
    std::unique_ptr<AdMediator>& mediator = Slot();
    if (!mediator) mediator = std::make_unique<HouseOnlyMediator>();
    return *mediator;
}

// Destroys the previous mediator along with its recorded requests, so references from Instance()
// must not be kept across this call. After a null, the next Instance() builds the house-only
// default.
void AdMediator::Install(std::unique_ptr<AdMediator> mediator) { Slot() = std::move(mediator); }

void AdMediator::SetUserConsent(bool accepted) {
    Record("SetUserConsent");
    DoSetUserConsent(accepted);
}

void AdMediator::Initialize() {
    Record("Initialize");
    DoInitialize();
}

void AdMediator::ShowBanner(BannerPosition position, BannerType type) {
    Record("ShowBanner");
    DoShowBanner(position, type);
}

void AdMediator::HideBanner() {
    Record("HideBanner");
    DoHideBanner();
}

void AdMediator::ShowInterstitial() {
    Record("ShowInterstitial");
    DoShowInterstitial(std::nullopt);
}

void AdMediator::ShowInterstitial(AdNetwork network) {
    Record("ShowInterstitial", AdNetworkName(network));
    DoShowInterstitial(network);
}

void AdMediator::ShowRewardedVideo(RewardedVideoClosed onClosed) {
    Record("ShowRewardedVideo");
    DoShowRewardedVideo(std::move(onClosed));
}

void AdMediator::Record(std::string_view operation, std::string_view network) {
    requests_.push_back({std::string(operation), std::string(network)});
}

}  // namespace engine
