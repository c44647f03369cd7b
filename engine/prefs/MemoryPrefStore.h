#pragma once
// A store that lives only as long as the process: tests and runs that must leave no file.
#include "engine/prefs/PrefStore.h"

namespace engine {

class MemoryPrefStore final : public PrefStore {
protected:
    void Changed(const std::string&) override {}
};

}  // namespace engine
