/*
 * Fetches language XML as plain text and parses it in a separate step, into dictionaries the
 * caller owns. Load does no parsing, so a malformed file shows up when Read runs on it, not when
 * the asset loads. Read adds to the dictionaries without clearing them, so a key left from an
 * earlier read counts as a repeat.
 */
#include "game/localisation/LanguageFile.h"

#include <charconv>

#include "engine/core/Content.h"
#include "engine/text/Utf8.h"
#include "engine/text/XmlDocument.h"

namespace {

// from_chars accepts no leading space or plus sign and reports overflow; requiring it to stop at
// the end also refuses trailing characters. So "1" passes, while "1a", " 1" and "" fail.
bool ParseId(std::string_view digits, int& id) {
    if (digits.empty()) return false;
    const char* end = digits.data() + digits.size();
    const auto [at, error] = std::from_chars(digits.data(), end, id);
    return error == std::errc() && at == end;
}

}  // namespace

std::string LanguageFile::Read(std::string_view xml, const std::string& origin, std::map<int, std::string>& langs,
                               std::unordered_map<std::string, std::string>& texts) {
    const engine::XmlDocument document = engine::XmlDocument::FromString(xml, origin);
    // A broken file keeps the entries read before the break.
    const pugi::xml_node root = document.ok() ? document.root() : document.partialRoot();
    std::string problem = document.error();
    // Keeps the first problem only: a parse error already in problem wins over whatever is noted
    // in the part that could be read.
    auto note = [&problem](std::string what) {
        if (problem.empty()) problem = std::move(what);
    };
    if (std::string_view(root.name()) != "Language") {
        note(origin + ": no Language root");
        return problem;
    }
    int id = 0;
    if (!ParseId(root.attribute("ID").value(), id)) {
        note(origin + ": no decimal ID");
        return problem;
    }
    // Stored ahead of the entries, so the language counts as present even if no text follows. The
    // manager's Find needs this ID before it looks up a key.
    langs[id] = root.attribute("LANG").value();
    for (const pugi::xml_node child : root.children()) {
        // The element's name is not checked: a child element with a key attribute is treated as an
        // entry whatever it is called.
        if (child.type() != pugi::node_element) continue;
        const pugi::xml_attribute key = child.attribute("key");
        if (!key) {
            note(origin + ": an entry has no key");
            continue;
        }
        if (texts.contains(key.value())) {
            note(origin + ": key '" + key.value() + "' repeats");
            break;
        }
        const std::string_view value = child.text().get();
        if (value.empty() || value.size() > kMaxTextBytes || !engine::Utf8::IsValid(value) ||
            !engine::Utf8::IsValid(key.value())) {
            note(origin + ": a text is empty, oversized or not UTF-8");
            continue;
        }
        // The map takes its own copy, which matters because value points into document, and
        // document ends with this call.
        texts.emplace(key.value(), value);
    }
    return problem;
}

std::shared_ptr<LanguageFile> LanguageFile::Load(const std::string& key) {
    auto asset = std::make_shared<LanguageFile>();
    asset->text = engine::Content::ReadText(engine::Content::Path(key + ".xml"), "language file not found");
    return asset;
}

void LanguageFile::RegisterLoader() { engine::Assets::RegisterLoader<LanguageFile>(&LanguageFile::Load); }
