/*
 * Checks TextureData and Screenshot at their limits: a picture survives being written as PNG and
 * decoded again, while broken data, impossible sizes and unwritable paths give an empty picture or
 * false instead of an exception. Failures are also looked for in the log, which is shared by all
 * tests and therefore cleared before each check that reads it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextureData.h"

namespace engine {
namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// vector.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A PNG signature and header chunk announcing a picture of the given size, no data.
std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height) {
    // After the eight signature bytes comes the chunk length, 13, as a big-endian number, then the
    // chunk's name.
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {width, height}) {
        // Most significant byte first, as PNG stores numbers: 16 becomes 0, 0, 0, 16.
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(v >> shift));
    }
    // Eight bits per channel, colour type 6 for RGBA, and three zero bytes for compression, filter
    // and interlace complete the 13. The last four zeros take the place of the chunk's checksum.
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

TEST(TextureData, PngRoundTripKeepsEveryPixel) {
    // Unequal sides would reveal swapped width and height, and the half-transparent colour would
    // reveal alpha that was dropped or multiplied in.
    const TextureData original = ProceduralTexture::Checker(16, 8, 4, 2, {1, 0, 0, 1}, {0, 0, 1, 0.5f});
    const auto path = std::filesystem::temp_directory_path() / "render_roundtrip.png";
    ASSERT_TRUE(Screenshot::WritePng(path.string(), original));
    const std::vector<uint8_t> bytes = ReadFile(path);
    // Removed before the checks, so a failing one leaves no file behind.
    std::filesystem::remove(path);
    const TextureData decoded = TextureData::Decode(bytes.data(), bytes.size());
    ASSERT_FALSE(decoded.empty());
    EXPECT_EQ(decoded.width, 16);
    EXPECT_EQ(decoded.height, 8);
    EXPECT_EQ(decoded.pixels, original.pixels);
}

TEST(TextureData, BadPictureDataDecodesToAnEmptyPictureWithALogLine) {
    const std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
    std::vector<uint8_t> truncated = PngHeader(4, 4);
    // Cuts 33 bytes to 27: the four checksum bytes and the last two of the header's own data go.
    truncated.resize(truncated.size() - 6);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The sizes that are too large sit just over the cap and at the top of the signed 32-bit
    // range, where width times height no longer fits in 32 bits.
    const Case cases[] = {
        {"nothing", {}},
        {"not a picture", garbage},
        {"truncated header", truncated},
        {"header without pixel data", PngHeader(4, 4)},
        {"larger than the cap", PngHeader(TextureData::kMaxSide + 1, 16)},
        {"absurd size", PngHeader(0x7FFFFFFF, 0x7FFFFFFF)},
        {"zero size", PngHeader(0, 0)},
    };
    for (const Case& c : cases) {
        Log::Clear();
        // The case without bytes passes a real null pointer, because data() of an empty vector may
        // be something else.
        const TextureData decoded = TextureData::Decode(c.bytes.empty() ? nullptr : c.bytes.data(), c.bytes.size());
        EXPECT_TRUE(decoded.empty()) << c.name;
        EXPECT_TRUE(decoded.pixels.empty()) << c.name;
        EXPECT_TRUE(Log::Contains("TEXTURE:")) << c.name;
    }
}

TEST(TextureData, SizeOutsideTheCapGivesAnEmptyPicture) {
    EXPECT_TRUE(TextureData(0, 4).empty());
    EXPECT_TRUE(TextureData(-3, 4).empty());
    EXPECT_TRUE(TextureData(TextureData::kMaxSide + 1, 1).empty());
    TextureData inconsistent(2, 2);
    // A 2 by 2 picture needs 16 bytes and now has 15. empty() therefore compares the pixel count
    // with the size and does not just look for zero.
    inconsistent.pixels.pop_back();
    EXPECT_TRUE(inconsistent.empty());
}

TEST(TextureData, PixelAccessOutsideThePictureIsIgnored) {
    TextureData t(2, 2, {0, 0, 0, 1});
    t.SetPixel(-1, 0, {1, 1, 1, 1});
    t.SetPixel(2, 1, {1, 1, 1, 1});
    // The first byte of each of the four pixels; a write that wrapped to a neighbouring row would
    // show up here.
    for (uint8_t v : {t.pixels[0], t.pixels[4], t.pixels[8], t.pixels[12]}) EXPECT_EQ(v, 0);
    // Reading outside gives zero in alpha too, unlike the picture's own fill, which has alpha 1.
    EXPECT_EQ(t.GetPixel(5, 5), glm::vec4(0.0f));
}

TEST(Screenshot, WritingToAnUnwritablePlaceFailsWithALogLine) {
    Log::Clear();
    EXPECT_FALSE(Screenshot::WritePng("/nonexistent-dir/shot.png", TextureData(4, 4)));
    EXPECT_TRUE(Log::Contains("cannot write screenshot"));
    // An empty picture is refused whatever the path.
    EXPECT_FALSE(Screenshot::WritePng("/tmp/never.png", TextureData{}));
}

}  // namespace
}  // namespace engine
