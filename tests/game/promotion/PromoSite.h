#pragma once
// A promotion server on loopback for one test: the sample answers by path, a record of the
// paths asked for, and an optional fault that answers instead (for every path, or for the
// paths it picks). Also the persistent advert object booted against it.
#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PixelImage.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Reachability.h"
#include "game/app/PromoServer.h"
#include "game/promotion/Get_Data_From_Server.h"
#include "game/promotion/PromotionConfig.h"
#include "tests/engine/services/LoopbackServer.h"

namespace promo_test {

inline std::string StoreLink(const std::string& id) { return "https://play.google.com/store/apps/details?id=" + id; }

// A small picture whose first red value is `mark`, so a test can tell pictures apart.
inline engine::PixelImage Marked(int mark, int w = 8, int h = 6) {
    engine::PixelImage image{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 255)};
    image.pixels[0] = static_cast<uint8_t>(mark);
    return image;
}

struct Answer {
    int status = 200;
    std::string body;
    std::string type = "text/plain";
};

// Answers instead of the sample when it returns true.
using Fault = std::function<bool(const httplib::Request&, httplib::Response&)>;

class PromoSite {
public:
    explicit PromoSite(std::string ownNativeAt3 = "") {
        std::string inst;
        for (int n = 1; n <= 8; ++n) {
            inst += StoreLink("com.other.inst" + std::to_string(n)) + (n < 8 ? ",\n" : "\n");
            answers["/global/inst/" + std::to_string(n) + ".jpg"] = {200, EncodePromoPng(Marked(10 * n)), "image/png"};
        }
        answers["/global/inst/inst_links.html"] = {200, inst};
        std::string native, names;
        for (int n = 1; n <= 5; ++n) {
            const std::string id = n == 3 && !ownNativeAt3.empty() ? ownNativeAt3 : "com.other.native" + std::to_string(n);
            native += StoreLink(id) + ",\n";
            names += "GAME " + std::to_string(n) + (n < 5 ? "," : "");
            answers["/global/abrawl/native/" + std::to_string(n) + ".jpg"] = {200, EncodePromoPng(Marked(100 + n)), "image/png"};
        }
        answers["/global/abrawl/native/native_links_abrawl.html"] = {200, native + names};
        answers["/geo/json/"] = {200, R"({"country_code":"DE","country_name":"Germany","city":"Berlin"})", "application/json"};
    }

    void Start() {
        loopback.server().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                asked_.push_back(req.path);
            }
            if (fault && fault(req, res)) return;
            const auto it = answers.find(req.path);
            if (it == answers.end()) {
                res.status = 404;
                return;
            }
            res.status = it->second.status;
            res.set_content(it->second.body, it->second.type);
        });
        // One request a connection: a kept-alive idle connection would hold one of the
        // server's few threads while the client opens new ones.
        loopback.server().set_keep_alive_max_count(1);
        loopback.Start();
    }

    std::string Base() const { return loopback.Url("/"); }
    std::vector<std::string> Asked() {
        std::lock_guard<std::mutex> lock(mutex_);
        return asked_;
    }

    std::map<std::string, Answer> answers;  // set before Start
    Fault fault;                            // set before Start
    engine::test::LoopbackServer loopback;

private:
    std::mutex mutex_;
    std::vector<std::string> asked_;
};

// Points the game's promotion downloads at a server and puts everything back afterwards.
class PromoServerScope {
public:
    explicit PromoServerScope(const std::string& base, double timeoutSeconds = 0.0) {
        PromotionConfig::SetBaseOverride(base);
        PromotionConfig::SetTimeoutOverride(timeoutSeconds);
        engine::Reachability::SetOverride(true);
    }
    ~PromoServerScope() {
        PromotionConfig::SetBaseOverride("");
        PromotionConfig::SetTimeoutOverride(0.0);
        engine::Reachability::SetOverride(std::nullopt);
    }
};

// Frames of 1/60 s with a short real pause each, until done or 15 s of real time.
inline void StepUntil(engine::World& world, const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done() && std::chrono::steady_clock::now() < limit) {
        world.Step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The boot scene's persistent advert object, with every download of its boot finished.
inline Get_Data_From_Server& BootPromotion(engine::World& world) {
    auto& server = world.CreateGameObject("AdsObject").AddComponent<Get_Data_From_Server>();
    StepUntil(world, [] {
        return engine::HttpClient::Shared().activeCount() == 0 && engine::PlayerPrefs::HasKey(Get_Data_From_Server::kCountryKey);
    });
    return server;
}

// Every download that check_more_inst_images started has landed or failed.
inline void FinishDownloads(engine::World& world) {
    StepUntil(world, [] { return engine::HttpClient::Shared().activeCount() == 0; });
    world.Step(1.0 / 60.0);
}

}  // namespace promo_test
