/*
 * Registers the hurricane count-down as a component type; its behaviour comes from PowerCountDown.
 */
#include "game/opponents/time_controller_for_freez.h"

#include "engine/core/Schema.h"

ALLEY_TYPE(time_controller_for_freez)
void time_controller_for_freez::Describe(engine::Schema<time_controller_for_freez>&) {}
