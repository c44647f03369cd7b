/*
 * Downloads the promotion lists, the pictures and the country, each in a coroutine that waits for
 * its own request and then fills member arrays. Awake must form the addresses and size the arrays
 * before starting them. Interstitial pictures begin at a random number and further ones come on
 * demand through check_more_inst_images, while native pictures are fetched one after another. The
 * static counters let other components follow progress without holding the object.
 */
#include "game/promotion/Get_Data_From_Server.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/HttpClient.h"
#include "engine/services/PrintableText.h"
#include "engine/services/Reachability.h"
#include "game/promotion/PromotionConfig.h"
#include "game/promotion/PromotionLists.h"

ALLEY_TYPE(Get_Data_From_Server)
void Get_Data_From_Server::Describe(engine::Schema<Get_Data_From_Server>& s) {
    using G = Get_Data_From_Server;
    // The counts have a lower bound of 1 because Awake sizes arrays from them and random draws run
    // from 1 to total_inst_ads.
    s.field("screen_type_is", &G::screen_type_is)
        .field("account_nature_is", &G::account_nature_is)
        .field("account_is", &G::account_is)
        .field("account_name_is", &G::account_name_is)
        .field("total_inst_ads", &G::total_inst_ads, engine::NumberRange::Between(1, 64))
        .field("how_many_inst_games_have_to_fetch", &G::how_many_inst_games_have_to_fetch, engine::NumberRange::Between(1, 64))
        .field("total_native_ads", &G::total_native_ads, engine::NumberRange::Between(1, 64))
        .field("inst_images_account_string", &G::inst_images_account_string)
        .field("inst_links_account_string", &G::inst_links_account_string)
        .field("native_links_account_string", &G::native_links_account_string)
        .field("native_images_account_string", &G::native_images_account_string)
        .field("inst_links", &G::inst_links)
        .field("dummy_inst_var", &G::dummy_inst_var)
        .field("top_new_games_links", &G::top_new_games_links)
        .field("native_links", &G::native_links)
        .field("native_names", &G::native_names)
        .method("check_more_inst_images", &G::check_more_inst_images)
        .method("reassign_string", &G::reassign_string);
}

namespace {

// A list or a country answer is a few hundred bytes; anything near these caps is no list.
constexpr size_t kMaxListBytes = 64u * 1024u;
constexpr size_t kMaxPictureBytes = 4u * 1024u * 1024u;

// The request's own error text is preferred; the HTTP status is reported only when that text is
// empty.
void LogFailure(const char* what, const std::string& url, const engine::HttpResult& result) {
    engine::Log::Info(std::string("Promotion: ") + what + " " + engine::PrintableText(url) + " not used: " +
                      (result.error.empty() ? "HTTP status " + std::to_string(result.status) : result.error));
}

// The wait holds a reference to the request, so the request must outlive it. The callers keep
// theirs as a local of the coroutine, which stays alive across the suspension.
auto Done(const engine::HttpRequest& request) {
    return engine::WaitUntil{[&request] { return request.isDone(); }};
}

}  // namespace

Get_Data_From_Server* Get_Data_From_Server::Find() {
    engine::GameObject* ads = engine::GameObject::FindWithTag("ads_obj");
    return ads ? ads->GetComponent<Get_Data_From_Server>() : nullptr;
}

// Besides forming the addresses, this sets both picture addresses back to bare folders, so a
// caller must append the number and ".jpg" afterwards. The interstitial server follows
// account_nature_is, while the native server follows the account's own homeIsLocal.
void Get_Data_From_Server::reassign_string() {
    const PromotionConfig& config = PromotionConfig::Get();
    const std::string& server = account_nature_is == account_type::local_account ? config.localServer : config.globalServer;
    instFolder_ = server + (screen_type_is == screen_type::landscape ? "inst/" : "potrait/inst/");
    inst_images_account_string = instFolder_;
    inst_links_account_string = instFolder_ + "inst_links.html";
    // With an index outside the account list, the interstitial addresses are already renewed, but
    // the native addresses and the account name keep their previous values.
    if (account_is < 0 || static_cast<size_t>(account_is) >= config.accounts.size()) return;
    const PromotionAccount& account = config.accounts[static_cast<size_t>(account_is)];
    nativeFolder_ = (account.homeIsLocal ? config.localServer : config.globalServer) + account.name + "/native/";
    native_images_account_string = nativeFolder_;
    native_links_account_string = nativeFolder_ + "native_links_" + account.name + ".html";
    account_name_is = account.name;
}

void Get_Data_From_Server::Awake() {
    gameObject().SetTag("ads_obj");
    reassign_string();
    engine::DontDestroyOnLoad(gameObject());

    // One instance a run: its counters start afresh with it.
    inst_counter = 0;
    dummy_inst_var = 0;
    instRequested_ = 0;
    // One element more than the count, because slot 0 is unused: four pictures need five elements
    // for slot 4 to be valid.
    const auto slots = [](int n) { return static_cast<size_t>(n) + 1; };
    Inst_images.assign(slots(how_many_inst_games_have_to_fetch), nullptr);
    inst_links.assign(slots(how_many_inst_games_have_to_fetch), "");
    top_new_games_links.assign(slots(total_inst_ads), "");
    native_images.assign(slots(total_native_ads), nullptr);
    native_links.assign(slots(total_native_ads), "");
    native_names.assign(slots(total_native_ads), "");

    if (!engine::Reachability::isInternetReachable()) engine::Log::Info("Promotion: offline, no promotion downloads");
    engine::StartCoroutine(*this, CountryRoutine(), "country");
    engine::StartCoroutine(*this, NativeListRoutine(), "native_links");
    engine::StartCoroutine(*this, TopGamesRoutine(), "top_games");

    // The draw must come before the two calls below: InstLinksRoutine takes it as the first list
    // entry and RequestInstPicture as the first picture number.
    inst_random_no = engine::Random::IntInclusive(1, total_inst_ads);
    engine::StartCoroutine(*this, InstLinksRoutine(), "inst_links");
    RequestInstPicture();

    native_random_no = 1;
    native_images_account_string = nativeFolder_ + "1.jpg";
    engine::StartCoroutine(*this, NativePicturesRoutine(), "native_pictures");
}

void Get_Data_From_Server::OnDisable() { engine::StopAllCoroutines(*this); }

engine::HttpRequest Get_Data_From_Server::Fetch(const std::string& url, bool picture) const {
    // Offline the request is done at once and failed, as a refused connection would be.
    if (!engine::Reachability::isInternetReachable()) return {};
    // The time limit is the same for both kinds of download, but the size cap is 4 MiB for a
    // picture and 64 KiB for text.
    engine::HttpOptions options;
    options.mode = picture ? engine::HttpMode::Image : engine::HttpMode::Text;
    options.timeoutSeconds = PromotionConfig::Get().timeoutSeconds;
    options.maxBodyBytes = picture ? kMaxPictureBytes : kMaxListBytes;
    return engine::HttpClient::Shared().Get(url, options);
}

engine::Routine Get_Data_From_Server::CountryRoutine() {
    const std::string url = PromotionConfig::Get().geolocation;
    engine::HttpRequest request = Fetch(url, false);
    co_await Done(request);
    // The fallback stands unless a country name is read, and the result is saved either way, so a
    // failed request replaces a name saved earlier.
    std::string country = kFallbackCountry;
    if (request.result().ok) {
        if (auto name = PromotionLists::CountryName(request.result().body)) {
            country = std::move(*name);
        } else {
            engine::Log::Info("Promotion: the country answer of " + engine::PrintableText(url) + " names no country");
        }
    } else {
        LogFailure("country", url, request.result());
    }
    engine::PlayerPrefs::SetString(kCountryKey, country);
}

engine::Routine Get_Data_From_Server::NativeListRoutine() {
    const std::string url = native_links_account_string;
    engine::HttpRequest request = Fetch(url, false);
    co_await Done(request);
    if (!request.result().ok) {
        LogFailure("native list", url, request.result());
        co_return;
    }
    PromotionLists::FillNative(request.result().body, total_native_ads, native_links, native_names);
}

// Reads the same address as InstLinksRoutine but in a separate request, so either can fail without
// the other. This one fills the list sized for all total_inst_ads entries.
engine::Routine Get_Data_From_Server::TopGamesRoutine() {
    const std::string url = inst_links_account_string;
    engine::HttpRequest request = Fetch(url, false);
    co_await Done(request);
    if (!request.result().ok) {
        LogFailure("top games list", url, request.result());
        co_return;
    }
    PromotionLists::FillTopGames(request.result().body, total_inst_ads, top_new_games_links);
}

engine::Routine Get_Data_From_Server::InstLinksRoutine() {
    const std::string url = inst_links_account_string;
    // Copied before the wait, since check_more_inst_images may move inst_random_no on while the
    // list is still under way.
    const int first = inst_random_no;
    engine::HttpRequest request = Fetch(url, false);
    co_await Done(request);
    if (!request.result().ok) {
        LogFailure("interstitial list", url, request.result());
        co_return;
    }
    dummy_inst_var = PromotionLists::FillInstLinks(request.result().body, first, total_inst_ads,
                                                   how_many_inst_games_have_to_fetch, inst_links);
}

// Counting up first gives the first picture slot 1. With 8 adverts and a start at 7, four requests
// fetch pictures 7, 8, 1 and 2 into slots 1 to 4.
void Get_Data_From_Server::RequestInstPicture() {
    ++instRequested_;
    inst_images_account_string = instFolder_ + std::to_string(inst_random_no) + ".jpg";
    engine::StartCoroutine(*this, InstPictureRoutine(inst_images_account_string, static_cast<size_t>(instRequested_)),
                           "inst_picture");
}

// The address and slot are taken by value because a later request rewrites the members they came
// from while this one is waiting.
engine::Routine Get_Data_From_Server::InstPictureRoutine(std::string url, size_t slot) {
    engine::HttpRequest request = Fetch(url, true);
    co_await Done(request);
    if (!request.result().ok) {
        LogFailure("interstitial picture", url, request.result());
        co_return;
    }
    // A picture without a slot is dropped before it is counted, so inst_counter covers only stored
    // arrivals.
    if (slot >= Inst_images.size()) co_return;
    ++inst_counter;
    Inst_images[slot] = std::make_shared<const engine::PixelImage>(request.TakeImage());
}

void Get_Data_From_Server::check_more_inst_images() {
    // A failed picture still uses up one of the allowed requests, because instRequested_ is not
    // lowered; its slot stays empty.
    reassign_string();
    // A picture asked for and not yet arrived counts: there are links for only so many.
    if (inst_counter >= how_many_inst_games_have_to_fetch || instRequested_ >= how_many_inst_games_have_to_fetch) return;
    // Wraps after the last advert: with 8 in total, 8 becomes 0 here and 1 on the next line.
    if (inst_random_no >= total_inst_ads) inst_random_no = 0;
    ++inst_random_no;
    RequestInstPicture();
}

// The slot comes from native_random_no, so this must run before that number moves on to the next
// picture.
void Get_Data_From_Server::StoreNativePicture(engine::HttpRequest& request) {
    if (!request.result().ok) {
        LogFailure("native picture", native_images_account_string, request.result());
        return;
    }
    const auto slot = static_cast<size_t>(native_random_no);
    if (slot < native_images.size()) native_images[slot] = std::make_shared<const engine::PixelImage>(request.TakeImage());
}

engine::Routine Get_Data_From_Server::NativePicturesRoutine() {
    engine::HttpRequest request = Fetch(native_images_account_string, true);
    // Each pass stores one picture and asks for the next, so the last is stored after the loop.
    // With a total of 5, four passes store 1 to 4 and the final call stores 5; with a total of 1
    // the loop is skipped. A failed picture does not stop the sequence.
    for (int step = 1; step < total_native_ads; ++step) {
        co_await Done(request);
        StoreNativePicture(request);
        reassign_string();
        if (native_random_no == total_native_ads) native_random_no = 0;
        ++native_random_no;
        native_images_account_string = nativeFolder_ + std::to_string(native_random_no) + ".jpg";
        request = Fetch(native_images_account_string, true);
    }
    co_await Done(request);
    StoreNativePicture(request);
}

std::string Get_Data_From_Server::get_inst_link(int temp) const {
    return temp >= 0 && static_cast<size_t>(temp) < inst_links.size() ? inst_links[static_cast<size_t>(temp)] : "";
}

PromoPicture Get_Data_From_Server::get_inst_image(int temp) const {
    if (temp < 0 || static_cast<size_t>(temp) >= Inst_images.size()) return nullptr;
    const PromoPicture& picture = Inst_images[static_cast<size_t>(temp)];
    // A picture without pixels is reported as missing, so callers need only test for null.
    return picture && !picture->empty() ? picture : nullptr;
}

// The drawn number may fall on an entry the list has not filled, and the result is then an empty
// string.
std::string Get_Data_From_Server::get_me_random_inst_link() const {
    const int n = engine::Random::IntInclusive(1, total_inst_ads);
    return static_cast<size_t>(n) < top_new_games_links.size() ? top_new_games_links[static_cast<size_t>(n)] : "";
}
