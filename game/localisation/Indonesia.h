#pragma once
// The Indonesian word table: one text per word key, at the key's number.
#include "game/localisation/WordTable.h"

class Indonesia : public WordTable {
public:
    // The one shared table.
    static Indonesia& Instance();

private:
    Indonesia();
};
