// Services inside the frame: Poll runs every frame whether or not downloads are in flight,
// and a downloaded promotion picture is decoded in the frame its last byte arrives.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/HttpClient.h"
#include "engine/services/ImageDecoder.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

// No request is ever made, so this is the bare cost of calling Poll with nothing in flight.
void BM_PollIdle(benchmark::State& state) {
    engine::HttpClient client;
    for (auto _ : state) client.Poll();
}
BENCHMARK(BM_PollIdle);

// Transfers to a loopback socket that accepts connections and never answers.
void BM_PollStalledTransfers(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // sin_port stays 0 from the zeroed struct, which makes bind pick a free port. getsockname
    // below then writes the chosen port back into address for the URL.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(listener, reinterpret_cast<sockaddr*>(&address), length);
    // Nothing here calls accept: the kernel completes the connections by itself and keeps them in
    // this queue, which has ample room for the largest run of 8.
    listen(listener, 64);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/inst/1.jpg";

    engine::HttpClient client;
    std::vector<engine::HttpRequest> requests;
    for (int i = 0; i < state.range(0); ++i) requests.push_back(client.Get(url));
    // Untimed polls give the transfers a chance to get under way, so the loop measures waiting on
    // them and not starting them.
    for (int i = 0; i < 50; ++i) client.Poll();
    for (auto _ : state) client.Poll();
    // The request handles live through the whole timed loop and are dropped before the listener
    // closes.
    requests.clear();
    close(listener);
}
BENCHMARK(BM_PollStalledTransfers)->Arg(1)->Arg(8);

// The stb writer hands over its output in pieces. context is the std::string given as &out, and it
// grows by each piece in order.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

// Pixels are packed RGB rows without padding, hence the PNG stride of width * 3. Red and green are
// ramps that stop just short of 255 (x = 1279 of 1280 gives 254), while blue is an x ^ y pattern
// that varies from pixel to pixel.
std::string Picture(int width, int height, bool jpeg) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 3));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &pixels[static_cast<size_t>((y * width + x) * 3)];
            p[0] = static_cast<unsigned char>(x * 255 / width);
            p[1] = static_cast<unsigned char>(y * 255 / height);
            p[2] = static_cast<unsigned char>((x ^ y) & 0xFF);
        }
    }
    std::string out;
    if (jpeg) {
        stbi_write_jpg_to_func(Append, &out, width, height, 3, pixels.data(), 90);
    } else {
        stbi_write_png_to_func(Append, &out, width, height, 3, pixels.data(), width * 3);
    }
    return out;
}

// An interstitial picture (landscape) and a native icon.
void BM_DecodeJpeg1280x720(benchmark::State& state) {
    // The picture is encoded once, outside the loop, so only decoding is timed.
    const std::string bytes = Picture(1280, 720, true);
    for (auto _ : state) benchmark::DoNotOptimize(engine::ImageDecoder::Decode(bytes.data(), bytes.size()));
}
BENCHMARK(BM_DecodeJpeg1280x720)->Unit(benchmark::kMillisecond);

void BM_DecodePng256x256(benchmark::State& state) {
    const std::string bytes = Picture(256, 256, false);
    for (auto _ : state) benchmark::DoNotOptimize(engine::ImageDecoder::Decode(bytes.data(), bytes.size()));
}
BENCHMARK(BM_DecodePng256x256)->Unit(benchmark::kMillisecond);

}  // namespace
