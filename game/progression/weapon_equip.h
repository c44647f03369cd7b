#pragma once
// The player fighter's weapon in a level: the selected weapon's hand model, shown and
// hidden by the fighter's clips, and the fighter's voice when a wave is over.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

class weapon_equip : public engine::Behaviour {
    ALLEY_COMPONENT(weapon_equip, Behaviour)

public:
    std::vector<engine::Ref<engine::GameObject>> weapons_obj;  // hand models, numbered by weapon (element 0 unused)
    int weapon_no_to_equip = 0;
    // The level's style holds its own weapon in the hand: the selected one stays put away.
    bool levelWeaponInHand = false;
    std::vector<engine::AudioClipPtr> PlayerVoiceNotes;
    engine::Ref<engine::AudioSource> voice_source;  // the voice; this object's source when unset

    // Takes the selected weapon and hides every hand model.
    void Start() override;

    void Show_Weapon();
    void Hide_Weapon();
    // One voice note, picked at random, at full volume.
    void Player_Voice_WaveEnd();
};
