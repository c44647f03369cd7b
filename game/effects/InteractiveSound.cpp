/*
 * Registers play_request_air_support with the schema under that name and hands the airSupport text
 * to GlobalAudioPlayer; an empty text plays nothing.
 */
#include "game/effects/InteractiveSound.h"

#include "engine/core/Schema.h"
#include "game/effects/GlobalAudioPlayer.h"

ALLEY_TYPE(InteractiveSound)
void InteractiveSound::Describe(engine::Schema<InteractiveSound>& s) {
    s.field("airSupport", &InteractiveSound::airSupport)
        .method("play_request_air_support", &InteractiveSound::play_request_air_support);
}

void InteractiveSound::play_request_air_support() { GlobalAudioPlayer::PlaySFX(airSupport); }
