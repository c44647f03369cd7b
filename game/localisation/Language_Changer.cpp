/*
 * Picks a label's text by the saved language number, from the label's own list or from a built-in
 * word table. Own texts are written straight to the label, while the table answers by message:
 * check_ur_lang hands it this object and it calls back translated_text_is. That callback uses
 * my_text and language_number, so both must be set before the table is asked.
 */
#include "game/localisation/Language_Changer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/localisation/LabelText.h"
#include "game/localisation/WordTable.h"

ALLEY_TYPE(Language_Changer)

void Language_Changer::Describe(engine::Schema<Language_Changer>& s) {
    s.field("is_own_text", &Language_Changer::is_own_text)
        .field("extra_text", &Language_Changer::extra_text)
        .field("word_text_is", &Language_Changer::word_text_is)
        .field("my_text", &Language_Changer::my_text)
        .field("selected_text_count_is", &Language_Changer::selected_text_count_is);
    // The word table reaches translated_text_is through SendMessage with this exact name, so the
    // string here and the one in WordTable must match.
    s.method("check_ur_lang", &Language_Changer::check_ur_lang)
        .method("translated_text_is", &Language_Changer::translated_text_is);
}

void Language_Changer::OnEnable() { check_ur_lang(); }

void Language_Changer::check_ur_lang() {
    // A list with no empty entry switches the label to its own texts even when the flag is off,
    // and the flag then stays on. One empty entry keeps it on the word table.
    if (!is_own_text && !extra_text.empty() &&
        std::none_of(extra_text.begin(), extra_text.end(), [](const std::string& t) { return t.empty(); })) {
        is_own_text = true;
    }
    language_number = engine::PlayerPrefs::GetInt("language_selected", 0);
    my_text = GetComponent<engine::Text>();
    if (is_own_text) {
        engine::Text* label = my_text.get();
        // With three entries, numbers 0 to 2 are shown; number 3 leaves the label unchanged and
        // does not fall back to the word table.
        if (label && language_number >= 0 && language_number < static_cast<int>(extra_text.size())) {
            label->text = localisation::ForDisplay(extra_text[static_cast<size_t>(language_number)], language_number);
        }
        return;
    }
    if (WordTable* table = WordTable::ForLanguage(language_number)) {
        // Texts has to be filled before the question, since an empty Texts has no valid index and
        // nothing would be sent.
        table->save_words(kWordCount);
        table->what_is_translataion(static_cast<int>(word_text_is), &gameObject());
    }
}

void Language_Changer::translated_text_is(std::string text) {
    if (engine::Text* label = my_text.get()) label->text = localisation::ForDisplay(text, language_number);
}
