/*
 * Resolves content names under one root folder and reads files as text or JSON. Path builds a file
 * name and rejects one that would leave the root; the read calls take a finished file name and do
 * not repeat that check, so names found in content have to go through Path first. ReadJson reads,
 * parses, then checks depth, so its callers can walk the result by recursion. The root is shared
 * static state: SetRoot affects only paths built afterwards.
 */
#include "engine/core/Content.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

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

// Whether relative, taken below root, stays below it once links are followed.
bool Inside(const std::string& root, std::string_view relative) {
    namespace fs = std::filesystem;
    const fs::path rel(relative);
    if (rel.empty() || rel.is_absolute() || rel.has_root_name()) return false;
    for (const fs::path& part : rel) {
        // "a/../b" is refused too, although it would end up inside the root.
        if (part == "..") return false;
    }
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(fs::path(root), ec);
    if (ec) return true;  // no root to escape from: reading will fail on its own
    // weakly_canonical follows links in the part that exists and accepts a missing tail, so a file
    // that is not there still gets a path.
    const fs::path full = fs::weakly_canonical(base / rel, ec);
    if (ec) return false;
    // Compared part by part, not as text: with root /x/content, /x/content2/a differs at the last
    // root part and fails.
    const auto [b, f] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    return b == base.end();
}
}  // namespace

const std::string& Content::Root() { return RootValue(); }
void Content::SetRoot(std::string root) { RootValue() = std::move(root); }

std::string Content::Path(std::string_view relative) {
    std::string path = RootValue() + "/" + std::string(relative);
    if (!Inside(RootValue(), relative)) throw ContentError(path, "", "the name leads outside the content folder");
    return path;
}

bool Content::Exists(const std::string& file) { return std::filesystem::exists(file); }

void Content::CheckDepth(const Json& document, const std::string& file) {
    // An explicit stack, since the point is to stop a document too deep to recurse into;
    // each frame is a container and the child being visited in it.
    struct Frame {
        const Json* value;
        Json::const_iterator child;
        size_t index;
    };
    if (!document.is_structured()) return;
    std::vector<Frame> stack{{&document, document.cbegin(), 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.child == top.value->cend()) {
            stack.pop_back();
            // The parent moves on only once its child container is done; until then the child of
            // each frame spells the path down to here.
            if (!stack.empty()) ++stack.back().child, ++stack.back().index;
            continue;
        }
        const Json& child = *top.child;
        if (!child.is_structured()) {
            ++top.child, ++top.index;
            continue;
        }
        // The stack holds the containers now open, so 128 nested ones pass and a 129th throws;
        // plain values do not count. In {"a": [5, [1]]} the inner array would be reported as /a/1.
        if (stack.size() >= static_cast<size_t>(kMaxDepth)) {
            std::string path;
            for (const Frame& f : stack) path += "/" + (f.value->is_object() ? f.child.key() : std::to_string(f.index));
            throw ContentError(file, path, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        }
        stack.push_back({&child, child.cbegin(), 0});
    }
}

std::string Content::ReadText(const std::string& file, std::string_view missing) {
    // Binary mode keeps the bytes as stored, with no line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file, "", std::string(missing));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Json Content::ReadJson(const std::string& file) {
    const std::string text = ReadText(file, "cannot open the file");
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::exception& e) {  // parse_error, or out_of_range for 1e999
        throw ContentError(file, "", std::string("malformed JSON: ") + e.what());
    }
    CheckDepth(document, file);
    return document;
}

}  // namespace engine
