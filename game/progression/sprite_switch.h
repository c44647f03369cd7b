#pragma once
// The picture of a music or sound toggle: the muted picture while its saved flag reads
// "yes", the on picture otherwise.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class sprite_switch : public engine::Behaviour {
    ALLEY_COMPONENT(sprite_switch, Behaviour)

public:
    engine::Ref<engine::GameObject> ON;
    engine::Ref<engine::GameObject> OFF;
    bool isMusic = false;

    void Start() override;
    // Sent by the toggles after they flip the flag: "Music" and "Sound" respectively.
    void sprite_swap();
    void sprite_swap2();

private:
    void ShowFlag(const char* key);
};
