/*
 * Parses XML into a pugixml document owned by the wrapper. Both loaders end in one parse, and
 * error_ alone records failure: root checks it through ok, while partialRoot skips the check.
 */
#include "engine/text/XmlDocument.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Line and column start at 1, and the column counts bytes, not characters. For a, newline, b, c,
// offset 3 gives 2:2. Offsets outside the text are clamped to its ends.
std::string Where(std::string_view text, ptrdiff_t offset) {
    int line = 1;
    int column = 1;
    const size_t end = offset < 0 ? 0 : std::min(static_cast<size_t>(offset), text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace

XmlDocument::XmlDocument() : document_(std::make_unique<pugi::xml_document>()) {}

XmlDocument XmlDocument::FromString(std::string_view text) { return FromString(text, "xml"); }

XmlDocument XmlDocument::FromString(std::string_view text, const std::string& origin) {
    XmlDocument doc;
    // load_buffer parses a private copy, so text may go away once this returns; FromFile relies on
    // that for its temporary string.
    const pugi::xml_parse_result result = doc.document_->load_buffer(text.data(), text.size());
    if (!result) doc.error_ = origin + ":" + Where(text, result.offset) + ": " + result.description();
    return doc;
}

XmlDocument XmlDocument::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        XmlDocument doc;
        doc.error_ = path + ": cannot open";
        return doc;
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    return FromString(contents.str(), path);
}

pugi::xml_node XmlDocument::root() const { return ok() ? document_->document_element() : pugi::xml_node(); }

pugi::xml_node XmlDocument::partialRoot() const { return document_->document_element(); }

}  // namespace engine
