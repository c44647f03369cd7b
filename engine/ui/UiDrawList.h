#pragma once
// The order the UI is drawn in, which is also the order presses are tested in, reversed:
// root canvases bottom first (camera canvases, then overlays; by sorting order), and in
// each canvas its graphics in hierarchy order, parents before children and earlier
// siblings before later ones. Later entries are drawn over earlier ones.
#include <vector>

namespace engine {

class Canvas;
class Graphic;

struct UiDrawEntry {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the root canvas
};

class UiDrawList {
public:
    // Active, enabled graphics under enabled canvases; out is cleared first.
    static void Collect(std::vector<UiDrawEntry>& out);
};

}  // namespace engine
