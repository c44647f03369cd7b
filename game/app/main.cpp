/*
 * Parses the command line and starts one of the program's modes: promotion server, balance run,
 * single scene or the game. Each mode branches off as soon as what it needs is ready, so the order
 * of the steps below decides what a mode can rely on.
 */
#include <cstdio>

#include "engine/core/Content.h"
#include "engine/core/ContentError.h"
#include "engine/services/Reachability.h"
#include "game/app/BalanceRun.h"
#include "game/app/ContentDirectory.h"
#include "game/app/GameMain.h"
#include "game/app/Options.h"
#include "game/app/PromoServer.h"
#include "game/app/Registration.h"
#include "game/app/RuntimeDirectory.h"
#include "game/app/SceneRunner.h"
#include "game/promotion/PromotionConfig.h"

int main(int argc, char** argv) {
    Options options;
    // A value here means the program should end now with that status; an empty result means carry
    // on with the filled options.
    if (auto exitCode = ParseOptions(argc, argv, options)) return *exitCode;
    // The server starts before the content search, so it works without any game content.
    if (options.promoServe) return RunPromoServer(options);
    const ContentSearch content = FindContentDirectory(options.contentDir, ExecutablePath(argv[0]));
    if (content.directory.empty()) {
        std::fprintf(stderr, "error: no game content found (looked in");
        for (const std::string& dir : content.tried) std::fprintf(stderr, " %s", dir.c_str());
        std::fprintf(stderr, "); name it with --content-dir DIR\n");
        return 1;
    }
    // The balance run gets the content directory as an argument, because it leaves before the
    // content root is set and the types are registered.
    if (options.balance) return RunBalance(options, ExecutablePath(argv[0]).string(), content.directory);
    engine::Content::SetRoot(content.directory);
    EnsureRuntimeDirectory();
    RegisterAllTypes();
    if (!options.promoUrl.empty()) {
        PromotionConfig::SetBaseOverride(options.promoUrl);
        // A run pointed at a promotion server is online, headless runs included.
        engine::Reachability::SetOverride(true);
    }
    // Only content errors are turned into status 2, which keeps them apart from the 1 returned
    // when no content directory is found.
    try {
        return options.runScene ? RunScene(options) : RunGame(options);
    } catch (const engine::ContentError& e) {
        // Our own content failed to load: a bug, reported with file and path, and the same
        // status run-scene gives.
        std::fprintf(stderr, "error: %s\n", e.what());
        return 2;
    }
}
