#pragma once
// A panel or message that buttons open and close by name (an OK on a message, a button
// that opens a panel over another).
#include "engine/core/Behaviour.h"

class ClosablePanel : public engine::Behaviour {
    ALLEY_COMPONENT(ClosablePanel, Behaviour)

public:
    void Open();
    void Close();
};
