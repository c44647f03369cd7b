#include "game/opponents/TextAsset.h"

#include <fstream>
#include <sstream>

#include "engine/core/Content.h"
#include "engine/core/ContentError.h"

namespace {
// Fields name text resources, so the loader must exist before any scene loads.
[[maybe_unused]] const bool kLoaderRegistered = [] {
    engine::Assets::RegisterLoader<TextAsset>(&TextAsset::Load);
    return true;
}();
}  // namespace

std::shared_ptr<TextAsset> TextAsset::Load(const std::string& key) {
    const std::string file = engine::Content::Path(key + ".txt");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw engine::ContentError(file, "", "text resource not found");
    std::ostringstream contents;
    contents << in.rdbuf();
    auto asset = std::make_shared<TextAsset>();
    asset->text = contents.str();
    return asset;
}
