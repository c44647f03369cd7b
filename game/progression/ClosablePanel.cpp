/*
 * Switches the panel's own object on or off, then calls menu::Click; both methods are registered
 * so that buttons can call them by name.
 */
#include "game/progression/ClosablePanel.h"

#include "engine/core/Schema.h"
#include "game/progression/SelectionCards.h"

ALLEY_TYPE(ClosablePanel)
void ClosablePanel::Describe(engine::Schema<ClosablePanel>& s) {
    s.method("Open", &ClosablePanel::Open).method("Close", &ClosablePanel::Close);
}

void ClosablePanel::Open() {
    gameObject().SetActive(true);
    menu::Click();
}

void ClosablePanel::Close() {
    gameObject().SetActive(false);
    menu::Click();
}
