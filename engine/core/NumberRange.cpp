/*
 * Puts a range into words, testing the infinite ends first so that they are left out; a range
 * above 0 with maximum 5 reads "above 0 and up to 5".
 */
#include "engine/core/NumberRange.h"

#include <cmath>
#include <cstdio>

namespace engine {
namespace {
std::string Text(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}
}  // namespace

std::string NumberRange::Words() const {
    if (std::isinf(max)) return minExcluded ? "above " + Text(min) : Text(min) + " or more";
    if (std::isinf(min)) return Text(max) + " or less";
    return (minExcluded ? "above " + Text(min) + " and up to " : "from " + Text(min) + " to ") + Text(max);
}

}  // namespace engine
