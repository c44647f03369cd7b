/*
 * Turns the configured price into label text once, at Start; a later change of price does not
 * reach the label from here.
 */
#include "game/progression/purchase_meta.h"

#include <string>

#include "engine/core/Schema.h"
#include "engine/ui/Text.h"

ALLEY_TYPE(purchase_meta)

void purchase_meta::Describe(engine::Schema<purchase_meta>& s) {
    s.field("text_label", &purchase_meta::text_label);
    // store_selection checks both numbers for negatives again before it sells.
    s.field("number_of_items", &purchase_meta::number_of_items, engine::NumberRange::AtLeast(0));
    s.field("price", &purchase_meta::price, engine::NumberRange::AtLeast(0));
}

void purchase_meta::Start() {
    if (text_label) text_label->text = std::to_string(price);
}
