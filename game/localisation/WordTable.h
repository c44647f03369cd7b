#pragma once
// What the nine built-in word tables share: the texts array a word-key label reads, refilled
// from the table's fixed words, and the answer sent back to the asking label.
#include <array>
#include <string>
#include <vector>

#include "game/localisation/Word_is.h"

namespace engine {
class GameObject;
}

class WordTable {
public:
    using Words = std::array<const char*, kWordCount>;

    std::vector<std::string> Texts;

    // Texts becomes temp entries, the fixed words at their key's number (extra entries empty).
    void set__words(int temp);
    void save_words(int temp) { set__words(temp); }
    // Sends "translated_text_is" with entry temp to the receiver; an index outside Texts
    // sends nothing.
    void what_is_translataion(int temp, engine::GameObject* reciever) const;

    // The table of a language number 1 to 9; null for any other number.
    static WordTable* ForLanguage(int language);

protected:
    explicit WordTable(const Words& words) : words_(words) {}

private:
    const Words& words_;
};
