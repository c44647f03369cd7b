/*
 * Builds the bindings in use by applying the player's file over the shipped set, and writes chosen
 * controls back to that file.
 */
#include "game/progression/PlayerBindings.h"

#include "engine/core/Content.h"
#include "engine/input/BindingFile.h"
#include "engine/input/Input.h"
#include "engine/prefs/ConfigFiles.h"

std::shared_ptr<engine::InputBindings> PlayerBindings::Shipped() {
    return engine::InputBindings::Load(engine::Content::Path("config/bindings.json"));
}

void PlayerBindings::Load() {
    std::shared_ptr<engine::InputBindings> bindings = Shipped();
    // Without a player's file the shipped set goes into use unchanged.
    if (const auto text = engine::ConfigFiles::Read(kFile))
        engine::BindingFile::Apply(*bindings, *text, engine::ConfigFiles::PathOf(kFile));
    engine::Input::UseBindings(std::move(bindings));
}

bool PlayerBindings::Save(const std::vector<std::string>& controls) {
    const engine::InputBindings* b = engine::Input::bindings();
    // False when no bindings are in use, as well as when the write fails.
    return b && engine::ConfigFiles::Write(kFile, engine::BindingFile::Write(*b, controls));
}
