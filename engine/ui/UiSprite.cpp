#include "engine/ui/UiSprite.h"

#include "engine/core/Content.h"
#include "engine/core/ContentError.h"
#include "engine/ui/SpriteShapes.h"

namespace engine {

std::shared_ptr<UiSprite> UiSprite::Load(const std::string& key) {
    const std::string file = Content::Path(key + ".json");
    return Parse(Content::ReadJson(file), file);
}

std::shared_ptr<UiSprite> UiSprite::Parse(const Json& document, const std::string& file) {
    if (!document.is_object()) throw ContentError(file, "", "expected an object");
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.key() != "name" && it.key() != "shapes") throw ContentError(file, "/" + it.key(), "unknown key");
    }
    auto sprite = std::make_shared<UiSprite>();
    if (!document.contains("name") || !document["name"].is_string()) throw ContentError(file, "/name", "expected a name");
    sprite->name = document["name"].get<std::string>();
    if (document.contains("shapes")) {
        // Read in full now, so a broken sprite fails with the scene that names it rather
        // than when it is first drawn.
        SpriteShapes::Parse(document["shapes"], file);
        sprite->shapes = document["shapes"];
    }
    return sprite;
}

}  // namespace engine
