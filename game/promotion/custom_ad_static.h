#pragma once
// A tile with promoted games built into the scene (drawn pictures, names, store ids),
// showing a random one every 2 seconds (real time); a press opens its store page.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Coroutine.h"

namespace engine {
class Text;
class UiSprite;
}  // namespace engine

class custom_ad_static : public engine::Behaviour {
    ALLEY_COMPONENT(custom_ad_static, Behaviour)

public:
    static constexpr float kRotateSeconds = 2.0f;

    engine::Ref<engine::GameObject> icon;  // a child with an Image
    engine::Ref<engine::Text> game_name;
    std::vector<std::shared_ptr<engine::UiSprite>> game_images;
    std::vector<std::string> game_names;
    std::vector<std::string> games_links;  // app ids
    std::string pkg_id;

    void OnEnable() override;
    void OnDisable() override;

    void open_link();
    void open_sponsored_link();

private:
    engine::Routine Rotate();
};
