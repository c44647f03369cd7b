/*
 * Ties a button to the ad service: the press asks for a video, and CompleteMethod pays when the
 * service reports back. is_double_coins chooses between having IngameGui double the level's coins
 * and adding a reward straight to the saved "total_coins". After a direct reward, open stores and
 * balance labels are told to read the saved total again.
 */
#include "game/match/reward_video_interface.h"

#include "engine/core/Random.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/services/AdMediator.h"
#include "engine/services/Application.h"
#include "engine/ui/Text.h"
#include "game/match/IngameGui.h"
#include "game/progression/SavedValues.h"
#include "game/progression/show_values.h"
#include "game/progression/store_selection.h"

ALLEY_TYPE(reward_video_interface)

void reward_video_interface::Describe(engine::Schema<reward_video_interface>& s) {
    s.field("is_double_coins", &reward_video_interface::is_double_coins);
    s.field("is_any_panel_to_enable", &reward_video_interface::is_any_panel_to_enable);
    s.field("random_coins_or_not", &reward_video_interface::random_coins_or_not);
    s.field("how_much_coins_to_give", &reward_video_interface::how_much_coins_to_give, engine::NumberRange::AtLeast(0));
    s.field("random_range_start", &reward_video_interface::random_range_start, engine::NumberRange::AtLeast(0));
    s.field("random_range_end", &reward_video_interface::random_range_end, engine::NumberRange::AtLeast(0));
    s.field("panel_to_enable_for_reward", &reward_video_interface::panel_to_enable_for_reward);
    s.field("coins_text", &reward_video_interface::coins_text);
    s.field("ingameGUI_script", &reward_video_interface::ingameGUI_script);
    s.method("double_coins_pressed", &reward_video_interface::double_coins_pressed);
    s.method("panel_close_button", &reward_video_interface::panel_close_button);
}

// The check runs on each enable as well as in Start, so a button shown again later is judged by
// whether a video is ready at that moment.
void reward_video_interface::OnEnable() { HideUnlessVideoReady(); }

void reward_video_interface::Start() { HideUnlessVideoReady(); }

void reward_video_interface::HideUnlessVideoReady() {
    const engine::RuntimePlatform platform = engine::Application::platform();
    // On other platforms the button stays visible whether or not a video is ready.
    if (platform != engine::RuntimePlatform::Android && platform != engine::RuntimePlatform::IOS) return;
    if (!engine::AdMediator::Instance().IsRewardVideoAvailable()) gameObject().SetActive(false);
}

void reward_video_interface::double_coins_pressed() {
    // The video may close after this button is gone; the handle then reads null.
    engine::Ref<reward_video_interface> self = this;
    engine::AdMediator::Instance().ShowRewardedVideo([self](bool completed, const std::string& network) {
        if (self) self->CompleteMethod(completed, network);
    });
    // Hiding the doubling button at once keeps it from being pressed again while its result is
    // pending. The object is only inactive, not destroyed, so the callback's handle still finds
    // it.
    if (is_double_coins) gameObject().SetActive(false);
}

void reward_video_interface::panel_close_button() { gameObject().SetActive(false); }

void reward_video_interface::CompleteMethod(bool completed, const std::string&) {
    if (!completed) return;
    // Doubling takes precedence when both flags are set; with neither set, a completed video
    // changes nothing here.
    if (is_double_coins) {
        // The lookup replaces whatever the field held, so the coins go to the IngameGui present
        // when the video ends.
        ingameGUI_script = engine::World::Current().FindObjectOfType<IngameGui>();
        if (ingameGUI_script) ingameGUI_script->reward_video_add_coins();
        gameObject().SetActive(false);
    } else if (is_any_panel_to_enable) {
        if (panel_to_enable_for_reward) panel_to_enable_for_reward->SetActive(true);
        // The upper bound is left out: a range of 0 to 10 pays 0 to 9 coins.
        const int reward = random_coins_or_not ? engine::Random::IntExclusive(random_range_start, random_range_end)
                                               : how_much_coins_to_give;
        if (coins_text) coins_text->text = std::to_string(reward);
        // The balance is saved before the stores and labels are refreshed, because they would
        // otherwise pick up the total without the reward.
        saved::AddInt("total_coins", reward);
        // An open store keeps its own copy of the balance; without a re-read its next
        // purchase would write the old balance back and lose the reward.
        for (store_selection* store : engine::World::Current().FindObjectsOfType<store_selection>()) store->get_count_of_items();
        for (show_values* label : engine::World::Current().FindObjectsOfType<show_values>()) label->show();
    }
}
