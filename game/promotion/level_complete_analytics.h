#pragma once
// Reports a level's first clear to the analytics service; the result screen calls it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Get_Data_From_Server;

class level_complete_analytics : public engine::Behaviour {
    ALLEY_COMPONENT(level_complete_analytics, Behaviour)

public:
    engine::Ref<Get_Data_From_Server> server_script;

    void push_level_complete_data(int level_no);
};
