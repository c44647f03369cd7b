#pragma once

namespace engine {

// Makes the UI component types known to scene files and "@ui/..." sprite references loadable.
void RegisterUiTypes();

}  // namespace engine
