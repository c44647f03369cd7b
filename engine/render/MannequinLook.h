#pragma once
// The colours of one fighter's mannequin, as written in content/looks/<name>.json and
// named "@looks/<name>" from a MannequinRenderer. Unknown keys and wrong types fail the
// load with file and path.
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class MannequinLook : public Asset {
    ALLEY_RECORD(MannequinLook)

public:
    Color skin{0.87f, 0.67f, 0.52f, 1.0f};
    Color shirt{0.85f, 0.85f, 0.82f, 1.0f};
    Color trousers{0.20f, 0.26f, 0.42f, 1.0f};
    Color shoes{0.12f, 0.11f, 0.10f, 1.0f};
    Color hair{0.25f, 0.16f, 0.09f, 1.0f};
    // Boxing gloves over both fists; fully transparent (the default): bare fists.
    Color gloves{0.0f, 0.0f, 0.0f, 0.0f};

    bool gloved() const { return gloves.a > 0.0f; }

    static MannequinLook FromJson(const Json& json, const std::string& file);
    // The asset loader for "looks/<name>".
    static std::shared_ptr<MannequinLook> LoadAsset(const std::string& key);
};

}  // namespace engine
