#include "game/combat/UIHUDHealthBar.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/time/Invoker.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/combat/HealthSystem.h"

namespace {

constexpr float kHideAfterDeath = 2.0f;

// The enemy's display name lives on its enemy component in opponents/; reading the field by
// name through the schema keeps this bar free of the enemy's code.
std::string EnemyNameOf(const engine::GameObject& enemy) {
    for (const auto& c : enemy.components()) {
        const engine::FieldInfo* field = c->type().FindField("enemyName");
        if (!field) continue;
        const engine::Json name = field->save(c.get());
        if (name.is_string()) return name.get<std::string>();
    }
    return {};
}

}  // namespace

ALLEY_TYPE(UIHUDHealthBar)
void UIHUDHealthBar::Describe(engine::Schema<UIHUDHealthBar>& s) {
    s.field("nameField", &UIHUDHealthBar::nameField)
        .field("playerPortrait", &UIHUDHealthBar::playerPortrait)
        .field("HpSlider", &UIHUDHealthBar::HpSlider)
        .field("isPlayer", &UIHUDHealthBar::isPlayer)
        .method("HideOnDestroy", &UIHUDHealthBar::HideOnDestroy);
}

// A world torn down whole runs no OnDisable, and the event outlives every world.
UIHUDHealthBar::~UIHUDHealthBar() { HealthSystem::onHealthChange.Unsubscribe(this); }

void UIHUDHealthBar::OnEnable() {
    HealthSystem::onHealthChange.Subscribe(this, [this](float percentage, engine::GameObject* go) { UpdateHealth(percentage, go); });
}

void UIHUDHealthBar::OnDisable() { HealthSystem::onHealthChange.Unsubscribe(this); }

void UIHUDHealthBar::Start() {
    if (!isPlayer) engine::Invoke(*this, "HideOnDestroy", engine::Time::deltaTime());
    if (!isPlayer || !playerPortrait) return;
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    HealthSystem* health = player ? player->GetComponent<HealthSystem>() : nullptr;
    if (!health) {
        engine::Log::Info("No HealthSystem found on an object tagged 'Player' for the health bar " + gameObject().name);
        return;
    }
    // An override picture left empty shows the bar's own picture.
    if (health->HUDPortrait) playerPortrait->sprite = health->HUDPortrait;
    if (nameField) nameField->text = health->PlayerName;
}

void UIHUDHealthBar::UpdateHealth(float percentage, engine::GameObject* go) {
    if (!go) return;
    if (isPlayer) {
        if (HpSlider && go->CompareTag("Player")) HpSlider->SetValue(percentage);
        return;
    }
    // The health system retags a killed enemy "dead" before it reports the fatal change.
    if (!HpSlider || !(go->CompareTag("Enemy") || go->CompareTag("dead"))) return;
    // An enemy reports its full health as it enters the street; the bar stays with the one being hit.
    if (percentage >= 1.0f && go != shown_.get()) return;
    // The name is read again only for another enemy (or after the bar was cleared): reading
    // it goes through the field's saved form, which allocates.
    const bool renamed = go != shown_.get() || (nameField && nameField->text.empty());
    shown_ = go;
    // A fallen enemy's bar was due to hide; the next enemy hit keeps it up.
    engine::CancelInvoke(*this, "HideOnDestroy");
    HpSlider->gameObject().SetActive(true);
    HpSlider->SetValue(percentage);
    if (nameField && renamed) nameField->text = EnemyNameOf(*go);
    if (percentage == 0.0f) engine::Invoke(*this, "HideOnDestroy", kHideAfterDeath);
}

void UIHUDHealthBar::HideOnDestroy() {
    if (HpSlider) HpSlider->gameObject().SetActive(false);
    if (nameField) nameField->text.clear();
}
