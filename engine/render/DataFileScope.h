#pragma once
// Reading a data file that stands alone (a texture recipe, a mannequin look): it refers
// to no objects or components, and every failure names the file and the JSON path.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeInfo.h"

namespace engine {

class DataFileScope : public LoadContext {
public:
    explicit DataFileScope(std::string file) : file_(std::move(file)) {}

    GameObject* ResolveObject(const std::string& text) override;
    Component* ResolveComponent(const std::string& text, const TypeInfo& wanted) override;
    [[noreturn]] void Fail(const std::string& reason) override;
    void PushPath(std::string_view segment) override { path_.emplace_back(segment); }
    void PopPath() override { path_.pop_back(); }

private:
    std::string file_;
    std::vector<std::string> path_;
};

}  // namespace engine
