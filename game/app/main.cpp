#include <cstdio>

#include "engine/core/ContentError.h"
#include "game/app/GameMain.h"
#include "game/app/Options.h"
#include "game/app/Registration.h"
#include "game/app/SceneRunner.h"

int main(int argc, char** argv) {
    Options options;
    if (auto exitCode = ParseOptions(argc, argv, options)) return *exitCode;
    RegisterAllTypes();
    try {
        return options.runScene ? RunScene(options) : RunGame(options);
    } catch (const engine::ContentError& e) {
        // Our own content failed to load: a bug, reported with file and path.
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
}
