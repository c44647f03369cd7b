#pragma once
// A picture asset: "@textures/<name>" names a recipe in content/textures/<name>.json, made
// the first time something needs its pixels (headless runs never make them). Pictures
// made in code or downloaded are wrapped with FromPicture.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Asset.h"
#include "engine/render/TextureData.h"
#include "engine/render/TextureOptions.h"
#include "engine/render/TextureRecipe.h"

namespace engine {

class Texture : public Asset {
public:
    explicit Texture(const TextureRecipe& recipe);
    Texture(TextureData picture, const TextureOptions& options);
    static std::shared_ptr<Texture> FromPicture(TextureData picture, const TextureOptions& options = {});

    // The pixels; an empty picture (a failed download) draws as nothing.
    const TextureData& picture() const;
    const TextureOptions& options() const { return options_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Unique for the process, so caches of uploads never mistake one texture for another.
    uint64_t id() const { return id_; }

    // The asset loader for "textures/<name>".
    static std::shared_ptr<Texture> LoadAsset(const std::string& key);

private:
    std::optional<TextureRecipe> recipe_;
    mutable TextureData picture_;
    mutable bool made_ = false;
    TextureOptions options_;
    int width_ = 0;
    int height_ = 0;
    uint64_t id_ = 0;
};

}  // namespace engine
