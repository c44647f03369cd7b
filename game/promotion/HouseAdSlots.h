#pragma once
// What the house-ad widgets share: copying the promoted games of the promotion lists into
// their own slots, leaving out this game itself, and showing one slot. A slot without a
// picture shows nothing: its picture and name are hidden rather than drawn empty.
#include <string>
#include <string_view>
#include <vector>

#include "game/promotion/Get_Data_From_Server.h"

namespace engine {
class RawImage;
class Text;
}  // namespace engine

namespace HouseAdSlots {

// Whether a promoted store link is this application's own page.
bool IsOwnGame(std::string_view link);

// Slots 1.. of the native lists whose picture has arrived and whose link is another game;
// the widget's arrays grow to the lists' length when they are shorter.
void CopyNativeEntries(const Get_Data_From_Server& server, std::vector<PromoPicture>& images,
                       std::vector<std::string>& links, std::vector<std::string>& names);

// Entry i, or an empty value.
PromoPicture PictureAt(const std::vector<PromoPicture>& images, int i);
std::string TextAt(const std::vector<std::string>& texts, int i);

// Puts the picture and name on the widget; both are hidden when there is no picture.
// Returns whether there was one.
bool Show(engine::RawImage* icon, engine::Text* name, const PromoPicture& picture, const std::string& title);

// Opens a promoted address through the safe opener; an empty slot opens nothing.
void Open(const std::string& url);

}  // namespace HouseAdSlots
