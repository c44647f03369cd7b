#pragma once
// The Spanish word table: one text per word key, at the key's number.
#include "game/localisation/WordTable.h"

class Spanish : public WordTable {
public:
    // The one shared table.
    static Spanish& Instance();

private:
    Spanish();
};
