/*
 * Describes a library sound's fields to the schema, declaring volume as 0 to 1 and the minimum gap
 * between calls as 0 or more.
 */
#include "game/effects/AudioItem.h"

#include "engine/core/Schema.h"

ALLEY_TYPE(AudioItem)
void AudioItem::Describe(engine::Schema<AudioItem>& s) {
    s.field("name", &AudioItem::name)
        .field("volume", &AudioItem::volume, engine::NumberRange::Between(0, 1))
        .field("MinTimeBetweenCall", &AudioItem::MinTimeBetweenCall, engine::NumberRange::AtLeast(0))
        .field("loop", &AudioItem::loop)
        .field("clip", &AudioItem::clip)
        .field("lastTimePlayed", &AudioItem::lastTimePlayed);
}
