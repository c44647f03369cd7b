/*
 * Sends one custom event on each call, named after the account held by the server component; it
 * keeps no record of levels, so a second call for the same level sends a second event.
 */
#include "game/promotion/level_complete_analytics.h"

#include "engine/core/Schema.h"
#include "engine/services/Analytics.h"
#include "game/promotion/Get_Data_From_Server.h"

ALLEY_TYPE(level_complete_analytics)
void level_complete_analytics::Describe(engine::Schema<level_complete_analytics>& s) {
    s.field("server_script", &level_complete_analytics::server_script);
    s.method("push_level_complete_data", &level_complete_analytics::push_level_complete_data);
}

void level_complete_analytics::push_level_complete_data(int level_no) {
    // The lookup is repeated on later calls for as long as it finds nothing.
    if (!server_script) server_script = Get_Data_From_Server::Find();
    if (!server_script) return;
    // An account name of "abc" gives the event "abc_Level_Complete".
    engine::Analytics::CustomEvent(server_script->account_name_is + "_Level_Complete", {{"level_number", level_no}});
}
