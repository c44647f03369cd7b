#pragma once
// The text manager: loads the chosen language's file and answers text-file labels. The
// first one awake serves the whole run; one that wakes in a later scene removes itself.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/localisation/LanguageFile.h"

class Language_Changer_Manager : public engine::Behaviour {
    ALLEY_COMPONENT(Language_Changer_Manager, Behaviour)

public:
    // Position = language number; position 0 serves while no language is chosen.
    std::vector<std::shared_ptr<LanguageFile>> languageFiles;
    int Current_Language_Number = 0;
    std::map<int, std::string> lang_dictionary;
    std::unordered_map<std::string, std::string> key_text_dictionary;

    static inline bool objCreated = false;
    static inline engine::Ref<Language_Changer_Manager> instance;

    static Language_Changer_Manager* Instance();
    // GetText of the live manager, for texts code puts on labels; the key itself without one.
    static std::string Translate(const std::string& key);
    // The same for a format: "{0}" becomes value before Arabic is shaped, so the number
    // takes its place in the right-to-left line and its Eastern Arabic digits.
    static std::string Format(const std::string& key, const std::string& value);

    void Awake() override;
    void OnDestroy() override;
    // The text for a lookup key in the current language; the key itself when the file has
    // none ("Undefined" in a development build, so gaps show while testing).
    std::string GetText(const std::string& key);
    // Reloads the chosen language and puts it on every label shown now; hidden labels take
    // it when they are next enabled.
    void language_has_been_changed();

private:
    void LoadLanguage();
    // The current language's stored (unshaped) text for a key; null when the file has none.
    const std::string* Find(const std::string& key);
    std::string Missing(const std::string& key) const;
};
