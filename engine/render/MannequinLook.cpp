/*
 * Loads the colours of a mannequin from JSON into a shared asset. The loader is registered during
 * static initialisation; it turns a key into a file path, reads the JSON and lets the described
 * fields fill the look.
 */
#include "engine/render/MannequinLook.h"

#include <string_view>

#include "engine/core/Content.h"
#include "engine/core/ContentError.h"
#include "engine/core/Schema.h"
#include "engine/render/DataFileScope.h"

namespace engine {
namespace {
constexpr std::string_view kFolder = "looks/";

// Scenes name looks in their fields, so the loader must exist before any scene loads.
[[maybe_unused]] const bool kLoaderRegistered = [] {
    Assets::RegisterLoader<MannequinLook>(&MannequinLook::LoadAsset);
    return true;
}();
}  // namespace

ALLEY_TYPE(MannequinLook)
void MannequinLook::Describe(Schema<MannequinLook>& s) {
    s.field("skin", &MannequinLook::skin)
        .field("shirt", &MannequinLook::shirt)
        .field("trousers", &MannequinLook::trousers)
        .field("shoes", &MannequinLook::shoes)
        .field("hair", &MannequinLook::hair)
        .field("gloves", &MannequinLook::gloves);
}

MannequinLook MannequinLook::FromJson(const Json& json, const std::string& file) {
    // Stands before the load so that errors raised while reading fields can name the file.
    DataFileScope scope(file);
    MannequinLook look;
    FieldTraits<MannequinLook>::Load(look, json, scope);
    return look;
}

std::shared_ptr<MannequinLook> MannequinLook::LoadAsset(const std::string& key) {
    // Searching from position 0 only makes this a prefix test; a bare "looks/" is refused too, as
    // it names no look.
    if (key.rfind(kFolder, 0) != 0 || key.size() == kFolder.size()) {
        throw ContentError("@" + key, "", "mannequin looks are named \"@looks/<name>\"");
    }
    // The key "looks/guard" reads "looks/guard.json" under the content path.
    const std::string file = Content::Path(key + ".json");
    return std::make_shared<MannequinLook>(FromJson(Content::ReadJson(file), file));
}

}  // namespace engine
