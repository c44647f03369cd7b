/*
 * Registers the probe components with the engine's type system, giving CallProbe's methods the
 * names by which scene files bind events to them.
 */
#include "UiFixture.h"

#include "engine/core/Schema.h"

namespace uitest {

ALLEY_TYPE(PointerProbe)
void PointerProbe::Describe(engine::Schema<PointerProbe>&) {}

ALLEY_TYPE(CallProbe)
void CallProbe::Describe(engine::Schema<CallProbe>& s) {
    s.method("Ping", &CallProbe::Ping);
    s.method("Take", &CallProbe::Take);
    s.method("Say", &CallProbe::Say);
    s.method("Volume", &CallProbe::Volume);
    s.method("Who", &CallProbe::Who);
}

}  // namespace uitest
