#include "game/effects/AudioItem.h"

#include "engine/core/Schema.h"

ALLEY_TYPE(AudioItem)
void AudioItem::Describe(engine::Schema<AudioItem>& s) {
    s.field("name", &AudioItem::name)
        .field("volume", &AudioItem::volume)
        .field("MinTimeBetweenCall", &AudioItem::MinTimeBetweenCall)
        .field("loop", &AudioItem::loop)
        .field("clip", &AudioItem::clip)
        .field("lastTimePlayed", &AudioItem::lastTimePlayed);
}
