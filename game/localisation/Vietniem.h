#pragma once
// The Vietnamese word table: one text per word key, at the key's number.
#include "game/localisation/WordTable.h"

class Vietniem : public WordTable {
public:
    // The one shared table.
    static Vietniem& Instance();

private:
    Vietniem();
};
