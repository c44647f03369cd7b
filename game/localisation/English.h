#pragma once
// The English word table: one text per word key, at the key's number.
#include "game/localisation/WordTable.h"

class English : public WordTable {
public:
    // The one shared table.
    static English& Instance();

private:
    English();
};
