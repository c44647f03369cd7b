#pragma once
// The selected fighter's portrait and name on the HUD, refreshed on wake, enable and start.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprite.h"

class Ingame_Player_Image_Name : public engine::Behaviour {
    ALLEY_COMPONENT(Ingame_Player_Image_Name, Behaviour)

public:
    std::vector<std::shared_ptr<engine::UiSprite>> Players_Images;  // indexed by fighter number
    std::vector<std::string> Players_Names;                         // same index
    engine::Ref<engine::Text> Player_Name_Text;
    int character_number = 0;
    engine::Ref<engine::Image> _image_Component;  // this object's own image

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void ShowSelectedFighter();
};
