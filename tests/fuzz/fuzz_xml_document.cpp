// Any text as an XML document: loading must never throw or crash; a failed load gives an
// empty root and an error, a good one a root element and no error. Every node read before
// the error is walked.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/text/XmlDocument.h"

namespace {
size_t Walk(pugi::xml_node node) {
    size_t seen = 0;
    for (pugi::xml_node child : node.children()) {
        seen += std::string_view(child.name()).size() + std::string_view(child.child_value()).size();
        for (pugi::xml_attribute a : child.attributes()) seen += std::string_view(a.value()).size();
        seen += Walk(child);
    }
    return seen;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::XmlDocument document = engine::XmlDocument::FromString(text, "fuzz.xml");
    if (document.ok() != static_cast<bool>(document.root())) std::abort();
    Walk(document.partialRoot());
    return 0;
}
