#pragma once
// What a volume slider of the settings panel does, for music and sound effects alike: it
// shows the saved volume (0.5 written when none is saved) and hands it to the class-wide
// volume whenever it starts or shows; a move of the slider is saved, held to 0..1, first.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}

class VolumeSlider : public engine::Behaviour {
    ALLEY_COMPONENT(VolumeSlider, Behaviour)

public:
    engine::Ref<engine::Slider> sen_slider;

    void Start() override;
    void OnEnable() override;
    // The slider's change event.
    void on_slider_change();

protected:
    // The saved value's key and the class-wide volume it sets.
    virtual const char* Key() const = 0;
    virtual float& Volume() const = 0;

private:
    void set_value();
};
