#include "engine/core/Content.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/ContentError.h"

namespace engine {
namespace {
std::string& RootValue() {
#ifdef ALLEY_CONTENT_DIR
    static std::string root = ALLEY_CONTENT_DIR;
#else
    static std::string root = "content";
#endif
    return root;
}
}  // namespace

const std::string& Content::Root() { return RootValue(); }
void Content::SetRoot(std::string root) { RootValue() = std::move(root); }

std::string Content::Path(std::string_view relative) { return RootValue() + "/" + std::string(relative); }

bool Content::Exists(const std::string& file) { return std::filesystem::exists(file); }

Json Content::ReadJson(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw ContentError(file, "", "cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return Json::parse(text.str());
    } catch (const Json::exception& e) {  // parse_error, or out_of_range for 1e999
        throw ContentError(file, "", std::string("malformed JSON: ") + e.what());
    }
}

}  // namespace engine
