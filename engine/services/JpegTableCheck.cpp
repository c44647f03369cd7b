/*
 * Walks a JPEG's markers in order and stops at the first Huffman table that is too large. Walk()
 * picks the step for each marker code, and the helpers advance one shared position, so the order
 * of reads matters. Reads past the end give zero and skips stop there, so data that runs out ends
 * the walk.
 */
#include "engine/services/JpegTableCheck.h"

#include <algorithm>

namespace engine {

bool JpegTableCheck::TablesFit(const void* data, size_t size) {
    return JpegTableCheck(static_cast<const uint8_t*>(data), size).Walk();
}

bool JpegTableCheck::Walk() {
    // Like stb_image, fill bytes may come before the start-of-image marker.
    if (Get8() != 0xFF || CodeAfterFill() != 0xD8) return true;
    int marker = NextMarker();
    while (marker >= 0 && marker != 0xD9) {
        if (marker == 0xC4) {
            if (!HuffmanSegmentFits()) return false;
            marker = NextMarker();
        } else if (marker == 0xDA) {
            // The length counts its own two bytes: 12 leaves 10 to skip, and 0 or 1 gives a
            // negative count that Skip() ignores.
            Skip(Get16() - 2);
            marker = MarkerAfterEntropyData();
        } else if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            // These markers carry no length; reading one would swallow the bytes that follow.
            marker = NextMarker();
        } else {
            Skip(Get16() - 2);
            marker = NextMarker();
        }
    }
    return true;
}

int JpegTableCheck::Get16() {
    const int high = Get8();
    return (high << 8) | Get8();
}

void JpegTableCheck::Skip(int count) {
    if (count > 0) pos_ = std::min(size_, pos_ + static_cast<size_t>(count));
}

int JpegTableCheck::CodeAfterFill() {
    int code = 0xFF;
    while (code == 0xFF && !AtEnd()) code = Get8();
    return code;
}

int JpegTableCheck::NextMarker() {
    while (!AtEnd()) {
        if (Get8() != 0xFF) continue;
        const int code = CodeAfterFill();
        if (code != 0xFF) return code;
    }
    return -1;
}

// In entropy-coded data FF 00 is a data byte and restart markers belong to the scan.
int JpegTableCheck::MarkerAfterEntropyData() {
    while (!AtEnd()) {
        if (Get8() != 0xFF) continue;
        const int code = CodeAfterFill();
        if (code == 0xFF || code == 0x00 || (code >= 0xD0 && code <= 0xD7)) continue;
        return code;
    }
    return -1;
}

bool JpegTableCheck::HuffmanSegmentFits() {
    int remaining = Get16() - 2;
    while (remaining > 0 && !AtEnd()) {
        Get8();
        int codes = 0;
        for (int i = 0; i < 16; ++i) codes += Get8();
        if (codes > 256) return false;
        Skip(codes);
        // A table is one leading byte, 16 counts and its codes: a segment length of 31 leaves 29,
        // and 12 codes use 17 + 12, which ends the loop.
        remaining -= 17 + codes;
    }
    return true;
}

}  // namespace engine
