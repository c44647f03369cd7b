#pragma once
// A language file: XML text shipped with the scenes ("@lang/1" reads content/lang/1.xml),
// and the reader that turns it into the text manager's two dictionaries.
//
// <Language ID="1" LANG="English"><Text key="BACK">BACK</Text>...</Language>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Asset.h"

class LanguageFile : public engine::Asset {
public:
    std::string text;

    // A text longer than this is not a label's: it is left out, as a broken one is.
    static constexpr size_t kMaxTextBytes = 4096;

    // Reads a file into the dictionaries: (ID, LANG) into langs, then each child's key and
    // text into texts. A file that is not well-formed, lacks the Language root or its ID,
    // or repeats a key stops at that point and keeps what it read before; an entry with no
    // key, an empty or oversized text, or text that is not UTF-8 is skipped. Returns the
    // first problem met ("" when there was none), for one log line per file.
    static std::string Read(std::string_view xml, const std::string& origin, std::map<int, std::string>& langs,
                            std::unordered_map<std::string, std::string>& texts);

    // Throws a ContentError when the file is missing or unreadable.
    static std::shared_ptr<LanguageFile> Load(const std::string& key);
    // Lets fields name language files; called with the type registration at start.
    static void RegisterLoader();
};
