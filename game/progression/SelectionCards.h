#pragma once
// What the selection panels share: the click sound, refreshing the count labels, showing
// one card of an array numbered by item (element 0 is never selected), and paying for an item with the coins that its price label asks for.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace menu {

using Objects = std::vector<engine::Ref<engine::GameObject>>;

// Sends "Click" to the main camera, whose sound player answers it.
void Click();
// Runs show() on every count label of the scene.
void RefreshCountLabels();

// Item n has an element in the array (1 to the last; element 0 is never an item).
bool HasItem(const Objects& items, int n);
// Shows or hides item n when it exists and is set.
void SetItemActive(const Objects& items, int n, bool on);
// Shows or hides items 1 to the last.
void SetAllActive(const Objects& items, bool on);
// Shows item n and hides the others; a number without a card leaves them all hidden, and
// the log says which panel (who) holds no card for that item (what, "fighter 4").
void ShowOnly(const Objects& items, int n, std::string_view who, std::string_view what);
// The neighbours of item n among 1 to total, wrapping at either end (a number outside
// the range steps back in at the end it leaves towards).
int NextItem(int n, int total);
int PrevItem(int n, int total);

// The answer to a buy press. Refused: the price label or the coin balance cannot be trusted
// (one log line names who asked), so nothing may be bought or charged.
enum class Verdict { Affordable, TooFewCoins, Refused };
struct Quote {
    Verdict verdict = Verdict::Refused;
    int coins = 0;
    int price = 0;
};

// Reads "total_coins" (0 if absent) and the price label's text as a decimal integer.
Quote QuotePrice(const engine::Text* priceLabel, std::string_view who);
// The same for item n of a panel selling items 1 to total; any other number is refused.
Quote QuoteItem(int n, int total, const engine::GameObject* priceLabel, std::string_view who);
// Writes the balance left after an affordable quote and refreshes the count labels.
void Charge(const Quote& quote);

}  // namespace menu
