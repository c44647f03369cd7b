/*
 * Opens a promoted link drawn from the server object found at start, falling back to the shared
 * more-games link. The choice is made at each press, so lists that arrive late still count.
 */
#include "game/promotion/Top_new_games.h"

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/services/Reachability.h"
#include "game/progression/links.h"
#include "game/promotion/Get_Data_From_Server.h"
#include "game/promotion/HouseAdSlots.h"

ALLEY_TYPE(Top_new_games)
void Top_new_games::Describe(engine::Schema<Top_new_games>& s) {
    s.field("server_script", &Top_new_games::server_script).method("open_top_new_game", &Top_new_games::open_top_new_game);
}

void Top_new_games::Start() {
    if (!engine::Reachability::isInternetReachable()) gameObject().SetActive(false);
    server_script = Get_Data_From_Server::Find();
}

void Top_new_games::open_top_new_game() {
    const Get_Data_From_Server* server = server_script.get();
    const std::string link = server ? server->get_me_random_inst_link() : "";
    // A missing server object gives an empty link and so takes the same fallback.
    HouseAdSlots::Open(link.empty() || HouseAdSlots::IsOwnGame(link) ? links::more_games_link1() : link);
}
