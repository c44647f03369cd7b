#pragma once
// The Russian word table: one text per word key, at the key's number.
#include "game/localisation/WordTable.h"

class Russia : public WordTable {
public:
    // The one shared table.
    static Russia& Instance();

private:
    Russia();
};
