/*
 * Decides every frame whether a power button is visible and usable. Start looks up the player, the
 * camera rig and the restricted areas once, and logs what it cannot find. Update then asks the
 * virtual ShouldShow, which by default measures distances in AwayFromAreaEdges, and Show applies
 * the answer to the button's parts.
 */
#include "game/match/PowerButton.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/effects/CameraFollow.h"
#include "game/match/UIButton.h"

ALLEY_TYPE(PowerButton)

void PowerButton::Describe(engine::Schema<PowerButton>& s) {
    s.field("Text", &PowerButton::Text);
    s.field("Player", &PowerButton::Player);
    s.field("cam", &PowerButton::cam);
    s.field("Colliders", &PowerButton::Colliders);
    s.field("Start_Collider", &PowerButton::Start_Collider);
}

void PowerButton::Start() {
    const std::string& owner = gameObject().name;
    Player = engine::GameObject::FindWithTag("Player");
    if (!Player) engine::Log::Info(type().name + ": no object tagged Player for " + owner);
    engine::Camera* main = engine::Camera::main();
    engine::Transform* rig = main ? main->transform().parent() : nullptr;
    cam = rig ? &rig->gameObject() : nullptr;
    if (!cam) engine::Log::Info(type().name + ": no camera rig above the main camera for " + owner);
    // The lookups replace whatever the schema fields held before.
    Colliders.clear();
    Start_Collider = nullptr;
    for (engine::GameObject* area : engine::GameObject::FindGameObjectsWithTag("areaRestrict")) {
        Colliders.push_back(area);
        // If several areas carry this name, the last one found is kept.
        if (area->name == "START COLLIDER") Start_Collider = area;
    }
    if (!Start_Collider) {
        engine::Log::Info(type().name + ": no START COLLIDER among the areaRestrict objects for " + owner);
    }
}

void PowerButton::Update() { Show(ShouldShow()); }

bool PowerButton::AwayFromAreaEdges() const {
    if (!Player || !cam || !Start_Collider) return false;
    const CameraFollow* follow = cam->GetComponent<CameraFollow>();
    // Read afresh on each call, so the measurement follows the rig when its current area changes;
    // the start collider stays the one found in Start.
    if (!follow || !follow->CurrentAreaCollider) return false;
    const float p = Player->transform().position().x;
    const float a = follow->CurrentAreaCollider->transform().position().x;
    const float s = Start_Collider->transform().position().x;
    // Both limits are strict: with the area at x = 6 and the start at x = 0, a player at 11 is
    // refused and one at 11.5 passes.
    return std::abs(p - a) > 5.0f && std::abs(p - s) > 6.0f;
}

void PowerButton::Show(bool on) {
    // Switches the components and leaves this object active, so Update keeps running and can show
    // the button again.
    if (auto* button = GetComponent<UIButton>()) button->SetEnabled(on);
    if (auto* image = GetComponent<engine::Image>()) image->SetEnabled(on);
    if (Text) Text->SetActive(on);
}
