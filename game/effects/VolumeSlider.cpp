/*
 * Keeps the saved value, the slider and the class-wide volume in step. A move is saved first;
 * set_value then reads it back and passes it to the other two. The subclass picks the value
 * through Key and Volume.
 */
#include "game/effects/VolumeSlider.h"

#include <algorithm>

#include "engine/core/Schema.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "game/progression/SavedValues.h"

ALLEY_TYPE(VolumeSlider)
void VolumeSlider::Describe(engine::Schema<VolumeSlider>& s) {
    s.field("sen_slider", &VolumeSlider::sen_slider).method("on_slider_change", &VolumeSlider::on_slider_change);
}

namespace {
constexpr float kDefaultVolume = 0.5f;
}

void VolumeSlider::Start() { set_value(); }
void VolumeSlider::OnEnable() { set_value(); }

void VolumeSlider::on_slider_change() {
    if (const engine::Slider* slider = sen_slider.get()) {
        engine::PlayerPrefs::SetFloat(Key(), std::clamp(slider->value(), 0.0f, 1.0f));
    }
    set_value();
}

void VolumeSlider::set_value() {
    saved::DefaultFloat(Key(), kDefaultVolume);
    const float v = engine::PlayerPrefs::GetFloat(Key(), kDefaultVolume);
    // Set without notifying, so that this does not raise the change event and re-enter
    // on_slider_change.
    if (engine::Slider* slider = sen_slider.get()) slider->SetValueWithoutNotify(v);
    Volume() = v;
}
