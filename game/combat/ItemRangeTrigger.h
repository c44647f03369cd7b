#pragma once
// The range volume of an item lying in the street: a fighter walking in is told the item is
// in range ("ItemInRange"), walking out that it is not ("ItemOutOfRange"). Fighters without
// those operations drop the message. A hint marker shows the player the item can be taken.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ItemRangeTrigger : public engine::Behaviour {
    ALLEY_COMPONENT(ItemRangeTrigger, Behaviour)

public:
    // The object holding the pickup component.
    engine::Ref<engine::GameObject> item;
    // Shown while the player's fighter stands in range: the sign that PUNCH takes the item.
    engine::Ref<engine::GameObject> hint;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Tell(engine::Collider& other, const char* message);
};
