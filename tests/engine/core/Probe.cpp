/*
 * Keeps the process-wide journal and lists Probe's fields and methods by the string names that
 * scene JSON and Invoke use.
 */
#include "Probe.h"

namespace probe {

std::vector<std::string>& Journal() {
    // Built on first call and never emptied here, so a test that reads it clears it first.
    static std::vector<std::string> journal;
    return journal;
}

}  // namespace probe

ALLEY_TYPE(probe::Probe)
void probe::Probe::Describe(engine::Schema<Probe>& s) {
    s.field("label", &Probe::label)
        .field("count", &Probe::count)
        .field("speed", &Probe::speed, engine::NumberRange::Above(0))
        .field("target", &Probe::target)
        .field("peer", &Probe::peer)
        .field("numbers", &Probe::numbers, engine::NumberRange::Between(0, 9))
        .field("mood", &Probe::mood)
        .method("Ping", &Probe::Ping)
        .method("Add", &Probe::Add)
        .method("Say", &Probe::Say);
}
