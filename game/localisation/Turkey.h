#pragma once
// The Turkish word table: one text per word key, at the key's number.
#include "game/localisation/WordTable.h"

class Turkey : public WordTable {
public:
    // The one shared table.
    static Turkey& Instance();

private:
    Turkey();
};
