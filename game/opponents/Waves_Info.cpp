/*
 * Exposes the level's wave settings to the schema under their field names, with zero as the lower
 * bound for NumOf_MaxAttackers.
 */
#include "game/opponents/Waves_Info.h"

#include "engine/core/Schema.h"

ALLEY_TYPE(Waves_Info)

void Waves_Info::Describe(engine::Schema<Waves_Info>& s) {
    s.field("Waves", &Waves_Info::Waves)
        .field("NumOf_MaxAttackers", &Waves_Info::NumOf_MaxAttackers, engine::NumberRange::AtLeast(0))
        .field("levelType", &Waves_Info::levelType)
        .field("Bosses", &Waves_Info::Bosses);
}
