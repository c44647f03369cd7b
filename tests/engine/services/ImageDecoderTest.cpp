/*
 * Encodes small pictures in memory, damages some of them at fixed byte offsets, and checks what
 * ImageDecoder makes of the bytes. Good input must come back as four bytes per pixel, top row
 * first. Bad input must come back as an empty picture with an error text. The offsets rely on the
 * chunk and segment order that the encoders in TestPictures write.
 */
#include "engine/services/ImageDecoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/engine/services/TestPictures.h"

namespace engine {
namespace {

// Data and size are passed separately, so zero bytes inside the picture do not cut it short.
PixelImage Decode(const std::string& bytes, std::string* error = nullptr) {
    return ImageDecoder::Decode(bytes.data(), bytes.size(), error);
}

TEST(ImageDecoderTest, PngOfAnyChannelCountBecomesRgba) {
    struct Case {
        int channels;
        std::vector<uint8_t> firstPixel;
    };
    // Gradient starts with 11, 48, 85, 122. One channel is repeated into red, green and blue, one
    // or three channels get alpha 255, and four channels keep 122 as their alpha.
    const std::vector<Case> cases = {{1, {11, 11, 11, 255}}, {3, {11, 48, 85, 255}}, {4, {11, 48, 85, 122}}};
    for (const Case& c : cases) {
        const PixelImage image = Decode(test::EncodePng(5, 4, c.channels, test::Gradient(5, 4, c.channels)));
        ASSERT_EQ(image.width, 5) << c.channels;
        ASSERT_EQ(image.height, 4) << c.channels;
        ASSERT_EQ(image.pixels.size(), 5u * 4u * 4u) << c.channels;
        EXPECT_EQ(std::vector<uint8_t>(image.pixels.begin(), image.pixels.begin() + 4), c.firstPixel) << c.channels;
    }
}

TEST(ImageDecoderTest, JpegDecodesTopRowFirst) {
    std::vector<uint8_t> pixels(16 * 16 * 3, 0);
    // The first 384 bytes are the top eight rows in white; the rest stays black. JPEG is lossy, so
    // the checks below allow a margin instead of asking for exactly 255 and 0.
    for (size_t i = 0; i < 16 * 8 * 3; ++i) pixels[i] = 255;
    const PixelImage image = Decode(test::EncodeJpeg(16, 16, 3, pixels));
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 16);
    EXPECT_GT(image.pixels[0], 240);
    // Row 15 starts at pixel 240, which is byte 960 of the RGBA data.
    EXPECT_LT(image.pixels[(15 * 16) * 4], 15);
    EXPECT_EQ(image.pixels[3], 255);
}

TEST(ImageDecoderTest, AnythingElseIsAnEmptyPictureWithAReason) {
    const std::string png = test::EncodePng(4, 4, 4, test::Gradient(4, 4, 4));
    // Offset 16 is 8 signature bytes plus 4 for the chunk length and 4 for its type. 0x1388 is
    // 5000. The explicit length of 8 is needed because the literal begins with a zero byte.
    std::string huge = test::EncodePng(1, 1, 4, test::Gradient(1, 1, 4));
    // IHDR width and height, big-endian, right after the signature and chunk header.
    huge.replace(16, 8, std::string("\x00\x00\x13\x88\x00\x00\x13\x88", 8));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"text", "<html>not found</html>"},
        {"jpeg header then noise", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00garbage", 17)},
        {"truncated png", png.substr(0, png.size() / 2)},
        {"png signature only", png.substr(0, 8)},
        {"bmp", test::EncodeBmp(2, 2, 3, test::Gradient(2, 2, 3))},
        {"5000 x 5000 png", huge},
    };
    for (const auto& [name, bytes] : cases) {
        std::string error;
        const PixelImage image = Decode(bytes, &error);
        EXPECT_TRUE(image.empty()) << name;
        EXPECT_EQ(image.width, 0) << name;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        EXPECT_EQ(error.rfind("IMAGE: ", 0), 0u) << name << ": " << error;
    }
}

TEST(ImageDecoderTest, DataClaimingHugeBuffersIsRefusedNotAllocated) {
    // The picture stays tiny and only its claimed length grows, so the refusal must come from the
    // claim and not from the real size.
    std::string png = test::EncodePng(1, 1, 4, test::Gradient(1, 1, 4));
    // The IDAT length field, after the signature and the 25-byte IHDR chunk: 1 GiB.
    png.replace(33, 4, std::string("\x40\x00\x00\x00", 4));
    std::string error;
    EXPECT_TRUE(Decode(png, &error).empty());
    EXPECT_NE(error.find("needs more than 64 MiB"), std::string::npos) << error;
}

TEST(ImageDecoderTest, JpegHuffmanTableWithTooManyCodesIsRefusedBeforeDecoding) {
    std::string jpeg = test::EncodeJpeg(8, 8, 3, test::Gradient(8, 8, 3));
    const size_t dht = jpeg.find("\xFF\xC4");
    // Without this stop, npos + 5 would wrap round to 4 and the patch would land in the file
    // header.
    ASSERT_NE(dht, std::string::npos);
    // Marker, length, class and id, then the 16 code counts: 16 x 32 = 512 codes.
    jpeg.replace(dht + 5, 16, std::string(16, '\x20'));
    // The decoder also accepts fill bytes before the start marker.
    for (const std::string& bytes : {jpeg, "\xFF\xFF\xFF" + jpeg}) {
        std::string error;
        EXPECT_TRUE(Decode(bytes, &error).empty());
        EXPECT_NE(error.find("Huffman table too large"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
