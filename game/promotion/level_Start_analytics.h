#pragma once
// Reports a level's first start to the analytics service, once per level and in order:
// the saved count names the next level still to be reported.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Get_Data_From_Server;

class level_Start_analytics : public engine::Behaviour {
    ALLEY_COMPONENT(level_Start_analytics, Behaviour)

public:
    engine::Ref<Get_Data_From_Server> server_script;

    void Start() override;
};
