#pragma once

namespace engine {

// Makes "@config/bindings" (and any bindings file under content/) loadable as an
// InputBindings asset: Input::UseBindings(Assets::Load<InputBindings>("config/bindings")).
void RegisterInputTypes();

}  // namespace engine
