#pragma once
// A plain text file of content/ used as a resource ("@text/enemy_names" reads
// content/text/enemy_names.txt), such as the list of enemy names, one per line.
#include <memory>
#include <string>

#include "engine/core/Asset.h"

class TextAsset : public engine::Asset {
public:
    std::string text;

    // Throws a ContentError when the file is missing or unreadable.
    static std::shared_ptr<TextAsset> Load(const std::string& key);
    // Lets fields name text resources; called with the type registration at start.
    static void RegisterLoader();
};
