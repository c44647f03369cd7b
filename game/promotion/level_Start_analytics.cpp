#include "game/promotion/level_Start_analytics.h"

#include "engine/core/Schema.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Analytics.h"
#include "game/progression/game_data.h"
#include "game/promotion/Get_Data_From_Server.h"

using engine::PlayerPrefs;

ALLEY_TYPE(level_Start_analytics)
void level_Start_analytics::Describe(engine::Schema<level_Start_analytics>& s) {
    s.field("server_script", &level_Start_analytics::server_script);
}

void level_Start_analytics::Start() {
    server_script = Get_Data_From_Server::Find();
    // Without the promotion object there is no account to report under; the count stays,
    // so a later run with it reports this level.
    if (!server_script) return;
    game_data* selection = game_data::Instance();
    int level = selection->level_no;
    if (level <= 0) selection->level_no = level = level + 1;
    if (PlayerPrefs::GetInt("level_start_count") != level) return;
    engine::Analytics::CustomEvent(server_script->account_name_is + "_Level_Start", {{"level_number", level}});
    PlayerPrefs::SetInt("level_start_count", level + 1);
}
