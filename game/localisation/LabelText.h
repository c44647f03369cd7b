#pragma once
// The last step of every path that puts a translation on a label: Arabic is stored in
// typing order and becomes display form (joined, right to left, harakat dropped, Eastern
// Arabic digits) here; every other language is shown as stored.
#include <string>
#include <string_view>

namespace localisation {

inline constexpr int kArabic = 5;
inline constexpr int kLanguageCount = 9;

std::string ForDisplay(std::string_view text, int language);

}  // namespace localisation
