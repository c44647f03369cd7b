#pragma once
// The Japanese word table: one text per word key, at the key's number.
#include "game/localisation/WordTable.h"

class Japanese : public WordTable {
public:
    // The one shared table.
    static Japanese& Instance();

private:
    Japanese();
};
