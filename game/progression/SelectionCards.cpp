/*
 * Holds what the selection screens share: stepping through items, showing one card, reading a
 * price label and charging coins. Items count from 1, so slot 0 of a list is left alone. A
 * purchase takes two steps: QuoteItem or QuotePrice reads the balance and the price and gives a
 * verdict without changing either, then Charge stores what is left of the quoted balance.
 */
#include "game/progression/SelectionCards.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/progression/show_values.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace menu {

namespace {

// A price is a whole number of coins written in decimal; blanks around it are allowed,
// anything else (an empty label, "12 coins", "-5") is not a price.
bool ParsePrice(std::string_view text, int& price) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return false;
    const size_t last = text.find_last_not_of(" \t\r\n");
    const std::string_view digits = text.substr(first, last - first + 1);
    // The parse stops at the first character that is not part of the number, so the test of end
    // turns down "12 coins"; a number too large for int comes back as an error.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), price);
    return error == std::errc{} && end == digits.data() + digits.size() && price >= 0;
}

}  // namespace

void Click() {
    if (GameObject* camera = GameObject::FindWithTag("MainCamera")) camera->SendMessage("Click");
}

void RefreshCountLabels() {
    for (show_values* label : engine::World::Current().FindObjectsOfType<show_values>()) label->show();
}

bool HasItem(const Objects& items, int n) { return n >= 1 && n < static_cast<int>(items.size()); }

void SetItemActive(const Objects& items, int n, bool on) {
    if (HasItem(items, n) && items[n]) items[n]->SetActive(on);
}

void SetAllActive(const Objects& items, bool on) {
    for (int n = 1; n < static_cast<int>(items.size()); ++n) SetItemActive(items, n, on);
}

// A number without a card leaves every card hidden, with only the log line to tell why.
void ShowOnly(const Objects& items, int n, std::string_view who, std::string_view what) {
    for (int i = 1; i < static_cast<int>(items.size()); ++i) SetItemActive(items, i, i == n);
    if (!HasItem(items, n)) engine::Log::Info(std::string(who) + ": the stored " + std::string(what) + " has no card");
}

// Of 5 items, 5 leads to 1, and so does a stray number such as 9 or -3.
int NextItem(int n, int total) { return n + 1 > total || n + 1 < 1 ? 1 : n + 1; }

// Of 5 items, 1 leads to 5, and so does a stray number such as 9 or 0.
int PrevItem(int n, int total) { return n == 1 || n - 1 < 1 || n - 1 > total ? total : n - 1; }

// Only the last branch sets a verdict; the others log the reason and leave the one that Quote
// starts with. A price equal to the balance is affordable.
Quote QuotePrice(const engine::Text* priceLabel, std::string_view who) {
    Quote quote;
    quote.coins = PlayerPrefs::GetInt("total_coins");
    if (!priceLabel) {
        engine::Log::Info(std::string(who) + ": no price label; nothing bought");
    } else if (!ParsePrice(priceLabel->text, quote.price)) {
        engine::Log::Info(std::string(who) + ": the price \"" + priceLabel->text + "\" is not a number of coins; nothing bought");
    } else if (quote.coins < 0) {
        engine::Log::Info(std::string(who) + ": the coin balance " + std::to_string(quote.coins) + " is negative; nothing bought");
    } else {
        quote.verdict = quote.coins >= quote.price ? Verdict::Affordable : Verdict::TooFewCoins;
    }
    return quote;
}

Quote QuoteItem(int n, int total, const GameObject* priceLabel, std::string_view who) {
    if (n < 1 || n > total) {
        engine::Log::Info(std::string(who) + ": item " + std::to_string(n) + " is not on sale; nothing bought");
        return Quote{};
    }
    return QuotePrice(priceLabel ? priceLabel->GetComponent<engine::Text>() : nullptr, who);
}

// Works from the balance in the quote, not a fresh read, so it must follow the quote directly or
// coins gained in between are lost. The caller checks the verdict first. Labels are refreshed
// after the write so that they show the new balance.
void Charge(const Quote& quote) {
    PlayerPrefs::SetInt("total_coins", quote.coins - quote.price);
    RefreshCountLabels();
}

}  // namespace menu
