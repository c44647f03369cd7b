#include "game/opponents/TextAsset.h"

#include <fstream>
#include <sstream>

#include "engine/core/Content.h"
#include "engine/core/ContentError.h"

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

void TextAsset::RegisterLoader() { engine::Assets::RegisterLoader<TextAsset>(&TextAsset::Load); }
