#pragma once
// What a lock badge on a card does, for fighters and weapons alike: when it wakes, item 1
// is owned and every other item locked unless its key says otherwise; whenever it shows,
// the locked look or the unlocked one follows the stored ownership.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class LockBadge : public engine::Behaviour {
    ALLEY_COMPONENT(LockBadge, Behaviour)

public:
    engine::Ref<engine::GameObject> locked_obj;
    engine::Ref<engine::GameObject> unlocked_obj;

    // Writes the item's ownership default when its key is absent.
    void Awake() override;
    // Shows the look of the stored ownership (a card re-shown after a purchase refreshes it).
    void OnEnable() override;

protected:
    // The badge's item number and its ownership key.
    virtual int Item() const = 0;
    virtual std::string OwnershipKey() const = 0;
    // The number as text, formed when the badge wakes.
    virtual void FormNumberText() = 0;
};
