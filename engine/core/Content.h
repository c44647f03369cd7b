#pragma once
// Where content files live (content/ of the source tree unless set) and reading them.
#include <string>
#include <string_view>

#include "engine/core/TypeInfo.h"

namespace engine {

class Content {
public:
    // How deep a content document may nest arrays and objects: eight times the deepest
    // shipped file (a HUD panel, 15 levels), so about 60 levels of child objects, while
    // code that walks a document by recursion (the loaders, copies, dumps) stays a few
    // hundred frames deep, which any stack holds even under AddressSanitizer.
    static constexpr int kMaxDepth = 128;

    static const std::string& Root();
    static void SetRoot(std::string root);
    // Root + "/" + relative. A name that leads outside the root (an absolute path, "..",
    // or a link out of the tree) throws ContentError: content names only content.
    static std::string Path(std::string_view relative);
    // The whole file as bytes; a file that cannot be read throws ContentError with the
    // file and the reason given.
    static std::string ReadText(const std::string& file, std::string_view missing);
    // Parses a JSON file; a missing, malformed or too deeply nested file throws
    // ContentError with the file.
    static Json ReadJson(const std::string& file);
    // Throws ContentError with the JSON path of the first value nested past kMaxDepth.
    static void CheckDepth(const Json& document, const std::string& file);
    static bool Exists(const std::string& file);
};

}  // namespace engine
