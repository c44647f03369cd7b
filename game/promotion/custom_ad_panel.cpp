/*
 * Runs an endless routine while enabled that leaves at most one panel active. Disabling stops it,
 * so enabling again does not add a second loop.
 */
#include "game/promotion/custom_ad_panel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Schema.h"
#include "game/promotion/HouseAdSlots.h"
#include "game/promotion/PromotionConfig.h"

ALLEY_TYPE(custom_ad_panel)
void custom_ad_panel::Describe(engine::Schema<custom_ad_panel>& s) {
    s.field("panels", &custom_ad_panel::panels).method("open_link", &custom_ad_panel::open_link);
}

void custom_ad_panel::OnEnable() { engine::StartCoroutine(*this, Switch(), "Switch"); }

void custom_ad_panel::OnDisable() { engine::StopAllCoroutines(*this); }

engine::Routine custom_ad_panel::Switch() {
    for (;;) {
        const int shown = engine::Random::Index(static_cast<int>(panels.size()));
        for (size_t i = 0; i < panels.size(); ++i) {
            // An unassigned panel still takes part in the draw, and on its turn nothing is shown.
            if (engine::GameObject* p = panels[i].get()) p->SetActive(static_cast<int>(i) == shown);
        }
        co_await engine::WaitForSeconds{kSwitchSeconds};
    }
}

void custom_ad_panel::open_link(const std::string& pkg_id) {
    // An empty id would otherwise open the bare store prefix.
    if (!pkg_id.empty()) HouseAdSlots::Open(PromotionConfig::Get().androidStoreDetails + pkg_id);
}
