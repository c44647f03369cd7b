#pragma once
// The price tag of one store offer, on its buy button: how many items it gives for how
// many coins. The store reads both when the button is clicked.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class purchase_meta : public engine::Behaviour {
    ALLEY_COMPONENT(purchase_meta, Behaviour)

public:
    engine::Ref<engine::Text> text_label;  // the price label
    int number_of_items = 0;
    int price = 0;

    // Writes the price on the label, when there is one.
    void Start() override;
};
