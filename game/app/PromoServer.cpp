/*
 * Serves a sample directory over HTTP on the loopback address, drawing its pictures from short
 * descriptions. The descriptions are read once at start-up, so editing them needs a restart, while
 * plain files are read again for each request. A request is first matched against the
 * descriptions; a match is drawn, encoded as PNG and kept in memory. Otherwise the path is mapped
 * to a file in the directory, and a 404 follows when there is none.
 */
#include "game/app/PromoServer.h"

#include <httplib.h>
// Kept private to this file, as the engine's own copies are.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <glm/glm.hpp>

#include "game/app/Options.h"

namespace fs = std::filesystem;

namespace {

// "#rrggbb".
std::optional<glm::vec4> ReadColour(const engine::Json& j) {
    // "#ff8000" gives red 1.0, green 128/255 (about 0.502), blue 0.0 and alpha 1.0. The digits are
    // checked first because std::stoi throws on text it cannot read and would accept a sign or
    // leading space.
    if (!j.is_string()) return std::nullopt;
    const std::string hex = j.get<std::string>();
    if (hex.size() != 7 || hex[0] != '#' || hex.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        return std::nullopt;
    }
    const auto channel = [&](size_t at) { return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f; };
    return glm::vec4(channel(1), channel(3), channel(5), 1.0f);
}

// The comparison is case-sensitive, and an unlisted extension is sent as plain text.
std::string ContentType(const fs::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".json") return "application/json";
    if (ext == ".html") return "text/html";
    return "text/plain";
}

// An empty file gives an empty text, which differs from the empty result for a file that cannot be
// opened.
std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string EncodePromoPng(const engine::PixelImage& image) {
    std::string out;
    // The PNG writer hands over its bytes through this callback, with out passed as the context.
    // It captures nothing, so it can convert to the plain function pointer the C library takes.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<char*>(data), static_cast<size_t>(size));
    };
    stbi_write_png_to_func(append, &out, image.width, image.height, 4, image.pixels.data(), image.width * 4);
    return out;
}

std::optional<engine::PixelImage> DrawPromoPicture(const engine::Json& d) {
    if (!d.is_object()) return std::nullopt;
    const auto size = d.find("size");
    if (size == d.end() || !size->is_array() || size->size() != 2 || !(*size)[0].is_number_integer() ||
        !(*size)[1].is_number_integer()) {
        return std::nullopt;
    }
    const int w = (*size)[0].get<int>();
    const int h = (*size)[1].get<int>();
    // A missing colour is looked up as a JSON null, which ReadColour refuses, so absent and
    // malformed colours end the same way.
    const auto top = ReadColour(d.value("top", engine::Json()));
    const auto bottom = ReadColour(d.value("bottom", engine::Json()));
    const auto mark = ReadColour(d.value("mark", engine::Json()));
    // The size limit is applied before the pixel buffer is allocated, which caps it at 2048 x 2048
    // x 4 bytes, or 16 MiB.
    if (w < 1 || h < 1 || w > 2048 || h > 2048 || !top || !bottom || !mark) return std::nullopt;
    engine::PixelImage image{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u)};
    // A 200 x 100 picture gets a disc centred on (60, 50) with a radius of 30. Using the shorter
    // side for the radius keeps it within the height of a wide picture.
    const float cx = 0.3f * static_cast<float>(w);
    const float cy = 0.5f * static_cast<float>(h);
    const float radius = 0.3f * static_cast<float>(std::min(w, h));
    for (int y = 0; y < h; ++y) {
        // The first row is exactly the top colour and the last exactly the bottom one. The max
        // avoids dividing by zero in a picture one row high.
        const float t = static_cast<float>(y) / static_cast<float>(std::max(h - 1, 1));
        for (int x = 0; x < w; ++x) {
            glm::vec4 c = glm::mix(*top, *bottom, t);
            const float dx = static_cast<float>(x) - cx;
            const float dy = static_cast<float>(y) - cy;
            const bool disc = dx * dx + dy * dy < radius * radius;
            // Horizontal distance from a slanted line. At 200 x 100 the line crosses x = 124 at
            // mid-height and x = 149 in the top row, and pixels less than 8 away from it take the
            // mark colour.
            const float band = static_cast<float>(x) - static_cast<float>(w) * 0.62f + 0.5f * (static_cast<float>(y) - cy);
            if (disc || std::abs(band) < 0.04f * static_cast<float>(w)) c = *mark;
            uint8_t* px = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4u];
            // Adding 0.5 before the cast rounds to the nearest value: 0.5 becomes 128, not 127.
            for (int i = 0; i < 3; ++i) px[i] = static_cast<uint8_t>(std::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f);
            px[3] = 255;
        }
    }
    return image;
}

// Only names a file. weakly_canonical accepts a path whose end does not exist, so the request
// handler still has to test for a regular file.
std::optional<std::string> PromoFileFor(const std::string& dir, const std::string& path) {
    if (path.empty() || path.front() != '/') return std::nullopt;
    std::string relative = path.substr(1);
    if (relative.empty() || relative.back() == '/') relative += "index.json";
    const fs::path rel(relative);
    for (const fs::path& part : rel) {
        if (part == ".." || part == "." || part.empty()) return std::nullopt;
    }
    std::error_code ec;
    const fs::path root = fs::canonical(dir, ec);
    if (ec) return std::nullopt;
    const fs::path file = fs::weakly_canonical(root / rel, ec);
    if (ec) return std::nullopt;
    // The resolved path must begin with every component of the root. Comparing components keeps
    // /srv/promo2 from passing as /srv/promo, and resolving first exposes links that lead
    // elsewhere. It also catches "//etc/x", whose remainder is absolute and replaces the root when
    // joined.
    const auto [rootEnd, fileIt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (rootEnd != root.end()) return std::nullopt;
    return file.string();
}

int RunPromoServer(const Options& o) {
    const std::string dir = o.promoDir;
    const std::optional<std::string> described = ReadFile(fs::path(dir) / "pictures.json");
    if (!fs::is_directory(dir) || !described) {
        std::fprintf(stderr, "error: %s is no promotion sample (it needs pictures.json)\n", dir.c_str());
        return 1;
    }
    // With exceptions off, malformed text yields a discarded value that is no object, so it takes
    // the same error path as valid JSON of the wrong type.
    const engine::Json pictures = engine::Json::parse(*described, nullptr, false);
    if (!pictures.is_object()) {
        std::fprintf(stderr, "error: %s/pictures.json: expected an object of picture descriptions\n", dir.c_str());
        return 1;
    }
    // The server runs handlers on several threads, so the cache needs a lock. It is held while
    // drawing, so two simultaneous requests for a picture draw it once.
    std::mutex cacheMutex;
    std::map<std::string, std::string> drawn;

    httplib::Server server;
    server.Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
        const std::string key = req.path.empty() ? "" : req.path.substr(1);
        if (const auto it = pictures.find(key); it != pictures.end()) {
            std::lock_guard<std::mutex> lock(cacheMutex);
            auto cached = drawn.find(key);
            if (cached == drawn.end()) {
                const auto picture = DrawPromoPicture(*it);
                // A description that cannot be drawn is cached as empty bytes: it is not tried
                // again, and the request falls through to the file lookup.
                cached = drawn.emplace(key, picture ? EncodePromoPng(*picture) : std::string()).first;
            }
            if (!cached->second.empty()) {
                res.set_content(cached->second, "image/png");
                return;
            }
        }
        const std::optional<std::string> file = PromoFileFor(dir, req.path);
        const std::optional<std::string> body = file && fs::is_regular_file(*file) ? ReadFile(*file) : std::nullopt;
        if (!body) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        res.set_content(*body, ContentType(*file));
    });
    // One request a connection, so an idle kept-alive connection never holds a server thread.
    server.set_keep_alive_max_count(1);
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        std::printf("%d %s\n", res.status, req.path.c_str());
        std::fflush(stdout);
    });
    // Binding is separate from listening so that a port in use is reported as an error and the
    // address is printed only once the port is held. listen_after_bind then blocks until the
    // server stops.
    if (!server.bind_to_port("127.0.0.1", o.promoPort)) {
        std::fprintf(stderr, "error: cannot listen on 127.0.0.1:%d\n", o.promoPort);
        return 1;
    }
    std::printf("promotion server on http://127.0.0.1:%d/ serving %s\n", o.promoPort, dir.c_str());
    std::fflush(stdout);
    server.listen_after_bind();
    return 0;
}
