#pragma once
// The promotion lists of the persistent advert object: at boot it downloads the store
// links, names and pictures of the maker's other games and the player's country, and keeps
// them for the run. Every download is a timed routine over the asynchronous HTTP client,
// so nothing waits on a server; a download that fails leaves its slots empty (the country
// falls back to "Pakistan"), and readers take empty slots at any time.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/PixelImage.h"
#include "engine/services/HttpRequest.h"
#include "engine/time/Coroutine.h"

enum class screen_type { landscape = 0, potrait = 1 };
inline constexpr auto EnumEntries(screen_type) {
    return std::array{std::pair{"landscape", screen_type::landscape}, std::pair{"potrait", screen_type::potrait}};
}

enum class account_type { local_account = 0, global_account = 1 };
inline constexpr auto EnumEntries(account_type) {
    return std::array{std::pair{"local_account", account_type::local_account},
                      std::pair{"global_account", account_type::global_account}};
}

using PromoPicture = std::shared_ptr<const engine::PixelImage>;

class Get_Data_From_Server : public engine::Behaviour {
    ALLEY_COMPONENT(Get_Data_From_Server, Behaviour)

public:
    // Saved when the country answer is in (or has failed).
    static constexpr const char* kCountryKey = "which_country";
    static constexpr const char* kFallbackCountry = "Pakistan";

    screen_type screen_type_is = screen_type::landscape;
    account_type account_nature_is = account_type::global_account;
    // Index into the configured account list (content/config/promotion.json).
    int account_is = 0;
    std::string account_name_is;
    int total_inst_ads = 8;
    int how_many_inst_games_have_to_fetch = 4;
    int total_native_ads = 5;
    std::string inst_images_account_string;
    std::string inst_links_account_string;
    std::string native_links_account_string;
    std::string native_images_account_string;
    // Slot 0 of every array stays empty; slot k belongs to the k-th downloaded item.
    std::vector<PromoPicture> Inst_images;
    std::vector<std::string> inst_links;
    int dummy_inst_var = 0;
    std::vector<std::string> top_new_games_links;
    std::vector<PromoPicture> native_images;
    std::vector<std::string> native_links;
    std::vector<std::string> native_names;

    static inline int inst_random_no = 0;
    static inline int inst_counter = 0;
    static inline int native_random_no = 0;

    // Tags the object "ads_obj", keeps it across scenes and starts every download.
    void Awake() override;
    // Ends every download still running.
    void OnDisable() override;

    std::string get_inst_link(int temp) const;
    // Nothing when that picture has not arrived.
    PromoPicture get_inst_image(int temp) const;
    // A random entry 1..total_inst_ads of the whole interstitial list ("" when empty).
    std::string get_me_random_inst_link() const;
    // One more interstitial picture, up to how_many_inst_games_have_to_fetch a run.
    void check_more_inst_images();
    // Forms the server addresses from the orientation, server and account.
    void reassign_string();

    // The component on the object tagged "ads_obj", if any.
    static Get_Data_From_Server* Find();

private:
    engine::HttpRequest Fetch(const std::string& url, bool picture) const;
    engine::Routine CountryRoutine();
    engine::Routine NativeListRoutine();
    engine::Routine TopGamesRoutine();
    engine::Routine InstLinksRoutine();
    // Slot `slot` of Inst_images, the one whose link belongs to this picture.
    engine::Routine InstPictureRoutine(std::string url, size_t slot);
    void RequestInstPicture();
    engine::Routine NativePicturesRoutine();
    void StoreNativePicture(engine::HttpRequest& request);

    // The picture folders that a number and ".jpg" are appended to.
    std::string instFolder_;
    std::string nativeFolder_;
    // Interstitial pictures asked for in this run: the k-th one asked for goes to slot k
    // whatever the order of arrival, so a picture always opens its own link.
    int instRequested_ = 0;
};
