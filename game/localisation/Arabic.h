#pragma once
// The Arabic word table: one text per word key, at the key's number.
#include "game/localisation/WordTable.h"

class Arabic : public WordTable {
public:
    // The one shared table.
    static Arabic& Instance();

private:
    Arabic();
};
