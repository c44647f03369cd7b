/*
 * Remembers a label's first text as its lookup key, then replaces the visible text with the
 * manager's answer, both on enabling and when the manager reapplies the language.
 */
#include "game/localisation/Langauge_Changer_UI_Text.h"

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/ui/Text.h"
#include "game/localisation/Language_Changer_Manager.h"

ALLEY_TYPE(Langauge_Changer_UI_Text)

void Langauge_Changer_UI_Text::Describe(engine::Schema<Langauge_Changer_UI_Text>& s) {
    s.field("temp", &Langauge_Changer_UI_Text::temp).field("save_orignal_word", &Langauge_Changer_UI_Text::save_orignal_word);
}

void Langauge_Changer_UI_Text::OnEnable() { Apply(); }

void Langauge_Changer_UI_Text::Apply() {
    Language_Changer_Manager* manager = Language_Changer_Manager::Instance();
    engine::Text* label = GetComponent<engine::Text>();
    if (!manager || !label) return;
    // The key is taken once. After the first pass the label shows translated text, which would no
    // longer serve as the key.
    if (!save_orignal_word) {
        temp = label->text;
        save_orignal_word = true;
    }
    label->text = manager->GetText(temp);
}
