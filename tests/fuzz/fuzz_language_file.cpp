// Any bytes as a language file, then every text it yields through the Arabic label path:
// nothing may crash, every text kept must be non-empty well-formed UTF-8 within the size
// limit, and its display form must be well-formed UTF-8 too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"
#include "game/localisation/LabelText.h"
#include "game/localisation/LanguageFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    std::map<int, std::string> langs;
    std::unordered_map<std::string, std::string> texts;
    LanguageFile::Read(xml, "fuzz.xml", langs, texts);
    if (langs.size() > 1) std::abort();
    for (const auto& [key, text] : texts) {
        if (text.empty() || text.size() > LanguageFile::kMaxTextBytes || !engine::Utf8::IsValid(text)) std::abort();
        if (!engine::Utf8::IsValid(localisation::ForDisplay(text, localisation::kArabic))) std::abort();
    }
    return 0;
}
