#pragma once
// The numbers a schema field takes, declared where the field is registered:
//   s.field("size", &BoxCollider::size, NumberRange::Above(0));
// Every number of the field's value (each component of a vector, each entry of a list)
// must lie in it; a number outside is a content error naming the field.
#include <limits>
#include <string>

namespace engine {

struct NumberRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minExcluded = false;

    static constexpr NumberRange AtLeast(double least) { return {least, std::numeric_limits<double>::infinity(), false}; }
    static constexpr NumberRange Above(double bound) { return {bound, std::numeric_limits<double>::infinity(), true}; }
    static constexpr NumberRange Between(double least, double most) { return {least, most, false}; }

    bool Contains(double v) const { return (minExcluded ? v > min : v >= min) && v <= max; }
    // "above 0", "0 or more", "from 0 to 1": words for an error message.
    std::string Words() const;
};

}  // namespace engine
