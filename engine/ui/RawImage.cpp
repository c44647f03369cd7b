/*
 * Describes uvRect to the schema as a plain field without limits.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/Schema.h"

namespace engine {

ALLEY_TYPE(RawImage)

void RawImage::Describe(Schema<RawImage>& s) {
    s.field("uvRect", &RawImage::uvRect);
}

}  // namespace engine
