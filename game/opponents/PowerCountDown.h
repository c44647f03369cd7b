#pragma once
// What the hurricane and sword count-downs share: started by the HUD's "Start_Work", they
// count a fixed number of seconds of game time down into a label, pausing with the game
// (game time stands still at time scale 0), and clear the label when they run out.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class PowerCountDown : public engine::Behaviour {
    ALLEY_COMPONENT(PowerCountDown, Behaviour)

public:
    float total_time = 10.0f;  // seconds left, recomputed every running frame
    float init_time = 0.0f;
    float end_time = 0.0f;
    float time_change_at = 0.0f;
    float temp_time = 0.0f;  // length used when the object is re-enabled
    engine::Ref<engine::Text> Hurricane_Time;
    bool do_it = false;

    void Start() override;
    // Re-enabling starts the remembered length afresh; whether it runs is left as it was.
    void OnEnable() override;
    void Update() override;

    // A fresh count-down of the power's full length.
    void Start_Work();
    void time_finished();

    // The seconds a press of the power's button lasts.
    float Length() const { return length_; }

protected:
    PowerCountDown(float length, float totalTime) : total_time(totalTime), length_(length) {}

private:
    void ShowLabel(const char* text) const;

    float length_;
};
