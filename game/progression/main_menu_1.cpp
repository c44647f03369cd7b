#include "game/progression/main_menu_1.h"

#include "engine/core/Schema.h"

ALLEY_TYPE(main_menu_1)
void main_menu_1::Describe(engine::Schema<main_menu_1>&) {}
