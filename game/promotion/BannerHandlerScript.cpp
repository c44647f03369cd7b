/*
 * Decides, each time its panel is enabled, whether the shared banner starts or closes.
 */
#include "game/promotion/BannerHandlerScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/services/AdMediator.h"
#include "engine/services/Application.h"
#include "engine/services/Reachability.h"
#include "game/promotion/custom_banner_timer.h"

ALLEY_TYPE(BannerHandlerScript)
void BannerHandlerScript::Describe(engine::Schema<BannerHandlerScript>& s) {
    s.field("hideOnThisPanel", &BannerHandlerScript::hideOnThisPanel)
        .field("banner_script", &BannerHandlerScript::banner_script);
}

void BannerHandlerScript::OnEnable() {
    // The component found by tag is kept in banner_script, so later openings skip the search while
    // that reference holds.
    if (!banner_script) {
        if (engine::Application::isDevelopmentBuild()) {
            engine::Log::Info("Banner Script has not been assigned to " + gameObject().name + ", trying to get it from tag");
        }
        if (engine::GameObject* holder = engine::GameObject::FindWithTag("custom_banner_timer")) {
            banner_script = holder->GetComponent<custom_banner_timer>();
        }
    }
    custom_banner_timer* banner = banner_script.get();
    if (!banner || !engine::Reachability::isInternetReachable()) return;
    // A panel that would show the house banner still closes it while a network banner is on
    // screen, so the two are not up together.
    if (!engine::AdMediator::Instance().IsBannerOnScreen() && !hideOnThisPanel) {
        banner->on_btn_banner();
    } else {
        banner->close_btn_banner();
    }
}
