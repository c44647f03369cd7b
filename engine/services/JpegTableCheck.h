#pragma once
// stb_image 2.27 builds a Huffman table from a DHT segment without checking that its code
// counts add up to at most 256, and a larger sum writes past the table. This walks the
// markers the way stb_image reads them (garbage between segments skipped, fill bytes,
// entropy-coded data up to the next real marker) so such a table is refused first.
#include <cstddef>
#include <cstdint>

namespace engine {

class JpegTableCheck {
public:
    // False for a JPEG with a Huffman table of more than 256 codes; true for all else,
    // including data that is no JPEG at all.
    static bool TablesFit(const void* data, size_t size);

private:
    JpegTableCheck(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Walk();
    bool AtEnd() const { return pos_ >= size_; }
    int Get8() { return AtEnd() ? 0 : data_[pos_++]; }
    int Get16();
    void Skip(int count);
    // The code after a run of FF bytes, or 0xFF at the end of the data.
    int CodeAfterFill();
    // The next marker code, or -1 at the end of the data.
    int NextMarker();
    int MarkerAfterEntropyData();
    bool HuffmanSegmentFits();

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace engine
