#pragma once
// Small pictures encoded on the fly, so no binary files live in the repository.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

// width * height * channels bytes, a different value for every byte.
std::vector<uint8_t> Gradient(int width, int height, int channels);

std::string EncodePng(int width, int height, int channels, const std::vector<uint8_t>& pixels);
std::string EncodeJpeg(int width, int height, int channels, const std::vector<uint8_t>& pixels);
std::string EncodeBmp(int width, int height, int channels, const std::vector<uint8_t>& pixels);

}  // namespace engine::test
