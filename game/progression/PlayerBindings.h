#pragma once
// The keys and buttons in play: the game's own (content/config/bindings.json) with the
// player's changes from bindings.json in the player's settings directory on top.
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputBindings.h"

class PlayerBindings {
public:
    static constexpr const char* kFile = "bindings.json";

    // The game's own bindings, as shipped.
    static std::shared_ptr<engine::InputBindings> Shipped();
    // Shipped bindings with the player's file applied, put in use.
    static void Load();
    // Writes the listed controls of the bindings in use to the player's file.
    static bool Save(const std::vector<std::string>& controls);
};
