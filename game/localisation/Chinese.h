#pragma once
// The Chinese word table: one text per word key, at the key's number.
#include "game/localisation/WordTable.h"

class Chinese : public WordTable {
public:
    // The one shared table.
    static Chinese& Instance();

private:
    Chinese();
};
