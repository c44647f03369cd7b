/*
 * Reads a whole text file into a fresh asset on each Load call and registers Load as the loader
 * for this type.
 */
#include "game/opponents/TextAsset.h"

#include "engine/core/Content.h"

std::shared_ptr<TextAsset> TextAsset::Load(const std::string& key) {
    auto asset = std::make_shared<TextAsset>();
    asset->text = engine::Content::ReadText(engine::Content::Path(key + ".txt"), "text resource not found");
    return asset;
}

void TextAsset::RegisterLoader() { engine::Assets::RegisterLoader<TextAsset>(&TextAsset::Load); }
