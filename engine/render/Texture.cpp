/*
 * Wraps a picture that is either handed over ready or generated from a recipe on the first call to
 * picture(). LoadAsset, registered during static initialisation, builds the recipe kind from a
 * JSON file.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <string_view>

#include "engine/core/Content.h"
#include "engine/core/ContentError.h"

namespace engine {
namespace {
constexpr std::string_view kFolder = "textures/";

uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Scenes name textures in their fields, so the loader must exist before any scene loads.
[[maybe_unused]] const bool kLoaderRegistered = [] {
    Assets::RegisterLoader<Texture>(&Texture::LoadAsset);
    return true;
}();
}  // namespace

// The size comes from the recipe, so width() and height() answer without making the pixels.
Texture::Texture(const TextureRecipe& recipe)
    : recipe_(recipe), options_(recipe.options()), width_(recipe.width), height_(recipe.height), id_(NextId()) {}

// made_ starts true because there is no recipe_ for picture() to use. An empty picture leaves the
// size at 0 by 0.
Texture::Texture(TextureData picture, const TextureOptions& options)
    : picture_(std::move(picture)), made_(true), options_(options), id_(NextId()) {
    if (!picture_.empty()) {
        width_ = picture_.width;
        height_ = picture_.height;
    }
}

std::shared_ptr<Texture> Texture::FromPicture(TextureData picture, const TextureOptions& options) {
    return std::make_shared<Texture>(std::move(picture), options);
}

const TextureData& Texture::picture() const {
    if (!made_) {
        picture_ = recipe_->Generate();
        made_ = true;
    }
    return picture_;
}

std::shared_ptr<Texture> Texture::LoadAsset(const std::string& key) {
    // The second test refuses the bare folder name, which has no texture name after it.
    if (key.rfind(kFolder, 0) != 0 || key.size() == kFolder.size()) {
        throw ContentError("@" + key, "", "textures are named \"@textures/<name>\"");
    }
    const std::string file = Content::Path(key + ".json");
    return std::make_shared<Texture>(TextureRecipe::FromJson(Content::ReadJson(file), file));
}

}  // namespace engine
