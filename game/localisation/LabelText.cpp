/*
 * Sends Arabic through ArabicShaper with both options switched on, and returns any other language
 * as an unchanged copy.
 */
#include "game/localisation/LabelText.h"

#include "engine/text/ArabicShaper.h"

namespace localisation {

std::string ForDisplay(std::string_view text, int language) {
    if (language != kArabic) return std::string(text);
    engine::ArabicShaper::Options options;
    options.dropHarakat = true;
    options.easternDigits = true;
    return engine::ArabicShaper::Shape(text, options);
}

}  // namespace localisation
