/*
 * Holds one language's texts in memory and answers key lookups from labels and code. Awake claims
 * the shared instance and loads the file at the saved language number; GetText and Format then go
 * through Find, which rereads that number on each call. A lookup succeeds only if the loaded
 * file's ID equals the saved number, so language_has_been_changed must follow a change of the
 * preference. Stored texts stay unshaped and pass through ForDisplay on the way out.
 */
#include "game/localisation/Language_Changer_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Application.h"
#include "game/localisation/LabelText.h"
#include "game/localisation/Langauge_Changer_UI_Text.h"
#include "game/localisation/Language_Changer.h"

ALLEY_TYPE(Language_Changer_Manager)

void Language_Changer_Manager::Describe(engine::Schema<Language_Changer_Manager>& s) {
    s.field("languageFiles", &Language_Changer_Manager::languageFiles)
        .field("Current_Language_Number", &Language_Changer_Manager::Current_Language_Number);
    s.method("language_has_been_changed", &Language_Changer_Manager::language_has_been_changed);
}

Language_Changer_Manager* Language_Changer_Manager::Instance() { return instance.get(); }

std::string Language_Changer_Manager::Translate(const std::string& key) {
    Language_Changer_Manager* manager = Instance();
    return manager ? manager->GetText(key) : key;
}

// Starts from Find's stored text instead of GetText's, which has already been through ForDisplay.
// Only the first "{0}" is replaced: "{0} of {0}" with "5" becomes "5 of {0}". The fallback for a
// missing key takes the value too, but skips ForDisplay.
std::string Language_Changer_Manager::Format(const std::string& key, const std::string& value) {
    Language_Changer_Manager* manager = Instance();
    const std::string* stored = manager ? manager->Find(key) : nullptr;
    std::string text = stored ? *stored : manager ? manager->Missing(key) : key;
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return stored ? localisation::ForDisplay(text, manager->Current_Language_Number) : text;
}

void Language_Changer_Manager::Awake() {
    // The flag alone would outlive a manager destroyed with its world; the live instance decides.
    if (objCreated && instance) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    // Keeps the manager across scene loads, so a copy in a later scene finds the instance taken
    // and removes itself.
    engine::DontDestroyOnLoad(gameObject());
    objCreated = true;
    LoadLanguage();
}

void Language_Changer_Manager::OnDestroy() {
    // Only the registered manager may clear these. A duplicate removed in Awake has to leave the
    // live one in place.
    if (instance.get() == this) {
        instance = nullptr;
        objCreated = false;
    }
}

// Both dictionaries are cleared first, so without a usable file the previous language's texts are
// gone and lookups take the Missing path. An empty slot breaks out to the final warning; a file
// that was read returns before it, with at most one warning of its own.
void Language_Changer_Manager::LoadLanguage() {
    Current_Language_Number = engine::PlayerPrefs::GetInt("language_selected", 0);
    lang_dictionary.clear();
    key_text_dictionary.clear();
    for (size_t position = 0; position < languageFiles.size(); ++position) {
        if (static_cast<int>(position) != Current_Language_Number) continue;
        const LanguageFile* file = languageFiles[position].get();
        if (file == nullptr) break;
        std::string problem = LanguageFile::Read(file->text, file->key, lang_dictionary, key_text_dictionary);
        // A file can parse well and still answer nothing, because Find looks for the saved number
        // among the loaded IDs. A file at position 2 with ID="3" ends up here when language 2 is
        // chosen.
        if (problem.empty() && !lang_dictionary.contains(Current_Language_Number)) {
            problem = file->key + ": its ID is not " + std::to_string(Current_Language_Number);
        }
        if (!problem.empty()) engine::Log::Warning("LANG: " + problem);
        return;
    }
    engine::Log::Warning("LANG: no language file for language " + std::to_string(Current_Language_Number));
}

// The texts are not split by language; the ID match alone ties them to the saved number. The
// returned pointer refers into key_text_dictionary and holds only until LoadLanguage next clears
// it.
const std::string* Language_Changer_Manager::Find(const std::string& key) {
    Current_Language_Number = engine::PlayerPrefs::GetInt("language_selected", 0);
    for (const auto& [id, name] : lang_dictionary) {
        if (id != Current_Language_Number) continue;
        if (const auto found = key_text_dictionary.find(key); found != key_text_dictionary.end()) return &found->second;
    }
    return nullptr;
}

std::string Language_Changer_Manager::Missing(const std::string& key) const {
    return engine::Application::isDevelopmentBuild() ? "Undefined" : key;
}

std::string Language_Changer_Manager::GetText(const std::string& key) {
    const std::string* text = Find(key);
    return text ? localisation::ForDisplay(*text, Current_Language_Number) : Missing(key);
}

// The new number must already be saved in the preference. Reloading comes first because Apply
// reads the dictionaries, while check_ur_lang reads the preference and the word tables itself.
void Language_Changer_Manager::language_has_been_changed() {
    LoadLanguage();
    engine::World& world = engine::World::Current();
    for (Language_Changer* label : world.FindObjectsOfType<Language_Changer>()) label->check_ur_lang();
    for (Langauge_Changer_UI_Text* label : world.FindObjectsOfType<Langauge_Changer_UI_Text>()) label->Apply();
}
