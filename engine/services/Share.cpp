/*
 * Records each share request, then tries to put its text on the clipboard. The record is made
 * before either failure can return, so Recorded() also holds shares that returned false.
 */
#include "engine/services/Share.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/services/PrintableText.h"

namespace engine {
namespace {
std::vector<ShareRequest>& Requests() {
    static std::vector<ShareRequest> requests;
    return requests;
}
}  // namespace

bool Share::ShareText(std::string_view title, std::string_view subject, std::string_view text) {
    Requests().push_back({std::string(title), std::string(subject), std::string(text)});
    // Escaped and cut for the log only; the clipboard gets the text as given.
    const std::string shown = PrintableText(text);
    // The clipboard belongs to SDL's video subsystem; a headless run never starts it.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::Info("SHARE: no clipboard without a display; share text: '" + shown + "'");
        return false;
    }
    if (SDL_SetClipboardText(Requests().back().text.c_str()) != 0) {
        Log::Warning(std::string("SHARE: the clipboard refused the share text (") + SDL_GetError() + ")");
        return false;
    }
    Log::Info("SHARE: share text copied to the clipboard: '" + shown + "'");
    return true;
}

// A reference to the live list: later shares add to it and ClearRecorded() empties it.
const std::vector<ShareRequest>& Share::Recorded() { return Requests(); }
void Share::ClearRecorded() { Requests().clear(); }

}  // namespace engine
