/*
 * Adds up unpaused frame time in init_time and passes it to the HUD each frame. The HUD is looked
 * up once, in Start; without it the clock still counts.
 */
#include "game/opponents/time_controller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/time/Time.h"
#include "game/opponents/LevelHud.h"
#include "game/opponents/MatchRecord.h"

ALLEY_TYPE(time_controller)
void time_controller::Describe(engine::Schema<time_controller>& s) {
    s.field("init_time", &time_controller::init_time, engine::NumberRange::AtLeast(0));
    s.field("gui_script", &time_controller::gui_script);
}

void time_controller::Start() {
    // Replaces any value loaded through the schema, so the clock includes the time between the
    // level load and this Start.
    init_time = engine::Time::timeSinceLevelLoad();
    engine::GameObject* hud = engine::GameObject::FindWithTag("ingamegui");
    gui_script = hud ? hud->GetComponent<LevelHud>() : nullptr;
}

void time_controller::Update() {
    if (MatchRecord::is_game_ended || engine::Time::timeScale() == 0.0f) return;
    // Shown before this frame's time is added, so the display trails init_time by one frame.
    if (LevelHud* gui = gui_script.get()) gui->ShowPlayTime(init_time);
    init_time += engine::Time::deltaTime();
}
