/*
 * On start, plays the named sound at this object's position, handing over its transform as well as
 * the point.
 */
#include "game/match/PlaySFXOnStart.h"

#include "engine/core/Schema.h"
#include "engine/core/Transform.h"
#include "game/effects/GlobalAudioPlayer.h"

ALLEY_TYPE(PlaySFXOnStart)
void PlaySFXOnStart::Describe(engine::Schema<PlaySFXOnStart>& s) { s.field("sfx", &PlaySFXOnStart::sfx); }

void PlaySFXOnStart::Start() { GlobalAudioPlayer::PlaySFXAtPosition(sfx, transform().position(), &transform()); }
