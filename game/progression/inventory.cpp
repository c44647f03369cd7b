/*
 * Sells upgrade steps one at a time and shows the saved step as a bar. Awake builds the save key
 * that the later reads and writes use, so it must run before Fill. Fill derives the bar,
 * next_invent_no and the price label from the saved step; upgrade_pressed takes the price from
 * that label, saves next_invent_no and calls Fill again.
 */
#include "game/progression/inventory.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localisation/Language_Changer_Manager.h"
#include "game/progression/SavedValues.h"
#include "game/progression/SelectionCards.h"

using engine::PlayerPrefs;

namespace {

// Each step fills a fifth of the bar.
constexpr float kFillPerStep = 0.2f;

}  // namespace

ALLEY_TYPE(inventory)
void inventory::Describe(engine::Schema<inventory>& s) {
    using I = inventory;
    s.field("inventory_name", &I::inventory_name)
        .field("weapon_number", &I::weapon_number)
        .field("initial_value", &I::initial_value)
        .field("final_value", &I::final_value)
        .field("upgrade_price_text", &I::upgrade_price_text)
        .field("upgrade_btn", &I::upgrade_btn)
        .field("not_enough_coinobj", &I::not_enough_coinobj)
        .field("bar_image", &I::bar_image)
        .field("upgrade_prices", &I::upgrade_prices)
        .field("weapon_name", &I::weapon_name)
        .field("next_invent_no", &I::next_invent_no)
        .method("upgrade_pressed", &I::upgrade_pressed);
}

void inventory::Awake() {
    weapon_name = saved::UpgradeKey(weapon_number, inventory_name);
    saved::DefaultInt(weapon_name, initial_value);
}

void inventory::OnEnable() { Fill(); }

void inventory::Fill() {
    const int step = PlayerPrefs::GetInt(weapon_name);
    // Step 3 fills 0.6 of the bar, and step 5 fills it completely.
    if (bar_image) bar_image->SetFillAmount(static_cast<float>(step) * kFillPerStep);
    if (step < final_value) {
        // Prices are indexed by the step being bought, not the one owned: with step 2 saved, the
        // label shows upgrade_prices[3].
        next_invent_no = step + 1;
        if (!upgrade_price_text) return;
        if (next_invent_no >= 0 && next_invent_no < static_cast<int>(upgrade_prices.size())) {
            upgrade_price_text->text = std::to_string(upgrade_prices[next_invent_no]);
        } else {
            // An empty label is no price, so the button cannot sell a step nobody priced.
            engine::Log::Info("inventory: no price for step " + std::to_string(next_invent_no) + " of " + weapon_name);
            upgrade_price_text->text.clear();
        }
    } else {
        // At the last step there is nothing to move on to, so the number stays put and the label
        // carries a word instead of a price.
        next_invent_no = step;
        if (upgrade_btn) upgrade_btn->SetActive(false);
        if (upgrade_price_text) upgrade_price_text->text = Language_Changer_Manager::Translate("UPGRADED");
    }
}

void inventory::upgrade_pressed() {
    menu::Click();
    if (PlayerPrefs::GetInt(weapon_name) >= final_value) return;  // fully upgraded: nothing left to sell
    const menu::Quote quote = menu::QuotePrice(upgrade_price_text.get(), "inventory " + weapon_name);
    if (quote.verdict == menu::Verdict::Affordable) {
        PlayerPrefs::SetInt(weapon_name, next_invent_no);
        // Fill already puts the following step's price on the label, but the charge uses the quote
        // taken before it. With steps priced 100 and 200, buying the first costs 100 although the
        // label now reads 200.
        Fill();
        menu::Charge(quote);
    } else if (quote.verdict == menu::Verdict::TooFewCoins && not_enough_coinobj) {
        not_enough_coinobj->SetActive(true);
    }
}
