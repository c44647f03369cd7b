/*
 * Shared helpers that carry a house advert from the download lists to the screen and on to its
 * link. CopyNativeEntries brings finished downloads into a caller's own lists, PictureAt and
 * TextAt read a slot with a bounds check, Show fills the widgets and Open follows the link.
 */
#include "game/promotion/HouseAdSlots.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Application.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/promotion/PromotionLists.h"

namespace HouseAdSlots {

bool IsOwnGame(std::string_view link) { return PromotionLists::StoreId(link) == engine::Application::identifier(); }

void CopyNativeEntries(const Get_Data_From_Server& server, std::vector<PromoPicture>& images,
                       std::vector<std::string>& links, std::vector<std::string>& names) {
    const size_t n = server.native_images.size();
    // The caller's lists only grow, so longer ones keep their extra entries.
    if (images.size() < n) images.resize(n);
    if (links.size() < n) links.resize(n);
    if (names.size() < n) names.resize(n);
    for (size_t i = 1; i < n; ++i) {
        const std::string link = i < server.native_links.size() ? server.native_links[i] : "";
        // A skipped slot keeps the caller's earlier picture, link and name together, so the three
        // do not come from different adverts.
        if (!server.native_images[i] || server.native_images[i]->empty() || IsOwnGame(link)) continue;
        images[i] = server.native_images[i];
        links[i] = link;
        names[i] = i < server.native_names.size() ? server.native_names[i] : "";
    }
}

PromoPicture PictureAt(const std::vector<PromoPicture>& images, int i) {
    return i >= 0 && static_cast<size_t>(i) < images.size() ? images[static_cast<size_t>(i)] : nullptr;
}

std::string TextAt(const std::vector<std::string>& texts, int i) {
    return i >= 0 && static_cast<size_t>(i) < texts.size() ? texts[static_cast<size_t>(i)] : "";
}

// Either widget may be null. The result depends on the picture alone, and without one both widgets
// are cleared and hidden.
bool Show(engine::RawImage* icon, engine::Text* name, const PromoPicture& picture, const std::string& title) {
    const bool shown = picture && !picture->empty();
    if (icon) {
        icon->texture = shown ? picture : nullptr;
        icon->gameObject().SetActive(shown);
    }
    if (name) {
        name->text = shown ? title : "";
        name->gameObject().SetActive(shown);
    }
    return shown;
}

void Open(const std::string& url) {
    if (url.empty()) {
        engine::Log::Info("Promotion: an empty house-ad slot opens nothing");
        return;
    }
    engine::UrlOpener::Open(url);
}

}  // namespace HouseAdSlots
