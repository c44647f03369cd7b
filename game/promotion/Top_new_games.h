#pragma once
// A button that opens a random one of the maker's promoted games, or the maker's catalogue
// when the lists have none.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Get_Data_From_Server;

class Top_new_games : public engine::Behaviour {
    ALLEY_COMPONENT(Top_new_games, Behaviour)

public:
    engine::Ref<Get_Data_From_Server> server_script;

    // Hides the button when offline.
    void Start() override;
    void open_top_new_game();
};
