/*
 * Copies a table's fixed words into Texts, sends single entries to asking objects and maps
 * language numbers to the shared tables. A caller gets its table from ForLanguage, fills it with
 * save_words, then asks through what_is_translataion.
 */
#include "game/localisation/WordTable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/localisation/Arabic.h"
#include "game/localisation/Chinese.h"
#include "game/localisation/English.h"
#include "game/localisation/Indonesia.h"
#include "game/localisation/Japanese.h"
#include "game/localisation/Russia.h"
#include "game/localisation/Spanish.h"
#include "game/localisation/Turkey.h"
#include "game/localisation/Vietniem.h"

void WordTable::set__words(int temp) {
    // A negative count gives an empty Texts. Assigning instead of resizing also drops old
    // contents, so each refill starts from blanks.
    Texts.assign(static_cast<size_t>(std::max(temp, 0)), std::string());
    // Bounds the copy on both sides: a small temp takes just the first temp words, and a large one
    // never reads past words_.
    const size_t filled = std::min(Texts.size(), words_.size());
    for (size_t i = 0; i < filled; ++i) Texts[i] = words_[i];
}

void WordTable::what_is_translataion(int temp, engine::GameObject* reciever) const {
    if (reciever == nullptr || temp < 0 || temp >= static_cast<int>(Texts.size())) return;
    reciever->SendMessage("translated_text_is", engine::Value(Texts[static_cast<size_t>(temp)]));
}

// Language_Changer passes the saved "language_selected" number here, so renumbering a case would
// change the language of existing saves.
WordTable* WordTable::ForLanguage(int language) {
    switch (language) {
        case 1: return &English::Instance();
        case 2: return &Chinese::Instance();
        case 3: return &Turkey::Instance();
        case 4: return &Russia::Instance();
        case 5: return &Arabic::Instance();
        case 6: return &Spanish::Instance();
        case 7: return &Vietniem::Instance();
        case 8: return &Indonesia::Instance();
        case 9: return &Japanese::Instance();
        default: return nullptr;
    }
}
