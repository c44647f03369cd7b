#include "game/combat/ItemRangeTrigger.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

ALLEY_TYPE(ItemRangeTrigger)
void ItemRangeTrigger::Describe(engine::Schema<ItemRangeTrigger>& s) { s.field("item", &ItemRangeTrigger::item).field("hint", &ItemRangeTrigger::hint); }

void ItemRangeTrigger::Start() {
    if (engine::GameObject* h = hint.get()) h->SetActive(false);
    if (!item) engine::Log::Info("ItemRangeTrigger: no item for the range volume " + gameObject().name);
}

void ItemRangeTrigger::OnTriggerEnter(engine::Collider& other) { Tell(other, "ItemInRange"); }
void ItemRangeTrigger::OnTriggerExit(engine::Collider& other) {
    // A volume switched off by a fighter taking the item has not been walked out of: the
    // taker must keep the item in range until its pick-up lands.
    const auto* volume = GetComponent<engine::Collider>();
    if (volume && !volume->isActiveAndEnabled()) return;
    Tell(other, "ItemOutOfRange");
}

void ItemRangeTrigger::Tell(engine::Collider& other, const char* message) {
    if (!item) return;
    // Only fighters: the street, props and projectiles pass through the volume too.
    engine::GameObject& who = other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : other.gameObject();
    if (!who.CompareTag("Player") && !who.CompareTag("Enemy")) return;
    who.SendMessage(message, engine::Ref<engine::GameObject>(item.get()));
    if (engine::GameObject* h = hint.get(); h && who.CompareTag("Player")) h->SetActive(message == std::string_view("ItemInRange"));
}
