// The persistent advert object's downloads against a real server on loopback: a good
// server fills every list, picture and the country; each way a download can fail leaves
// its slots empty (and the country at its fallback) without stopping the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Reachability.h"
#include "tests/game/promotion/PromoSite.h"
#include "tests/support/ShippedSceneSetup.h"

namespace {

using namespace promo_test;
using engine::PlayerPrefs;

// Slot n (from 1) of the pictures holds the picture marked `mark`.
int MarkOf(const PromoPicture& picture) { return picture && !picture->empty() ? picture->pixels[0] : -1; }

// Counts the slots that hold text. Slot 0 is not skipped, so a full count of 5 or 8 also shows
// that it stayed empty.
int Filled(const std::vector<std::string>& slots) {
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const std::string& s) { return !s.empty(); }));
}
// A null picture and one without pixels both count as unfilled, which matches how MarkOf gives -1
// for either.
int Filled(const std::vector<PromoPicture>& slots) {
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const PromoPicture& p) { return p && !p->empty(); }));
}

// The opening of a baseline JPEG (start, JFIF header, the start of a quantisation
// table) that breaks off, as a download cut short does.
const char kJpegOpening[] = "\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xFF\xDB\x00\x43\x00\x08\x06";
// The length is passed because the bytes contain zeros: built from the bare pointer, the string
// would end at the first one, after four bytes. The minus one drops the terminator that the
// literal adds.
const std::string kTruncatedJpeg(kJpegOpening, sizeof kJpegOpening - 1);

// The world is a member of the fixture, so it outlives the site and the server scope that a test
// body declares.
class PromotionDownload : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareShippedSceneWorld(world);
        // A fixed seed makes the draws from engine::Random repeat from run to run. The tests still
        // read the drawn first picture from inst_random_no, so no expectation depends on this
        // seed.
        engine::Random::Seed(7);
    }

    engine::World world;
};

// Boots against the unfaulted sample and checks the result slot by slot. The marks tell the
// pictures apart: native picture n carries 100 + n and interstitial picture n carries 10 * n, so a
// picture that landed in the wrong slot shows up as a wrong number.
TEST_F(PromotionDownload, GoodServerFillsEveryListPictureAndTheCountry) {
    PromoSite site;
    site.Start();
    // The scope has to exist before the boot, since the downloads start there and take their base
    // address from it. Declared after the site, it is also destroyed first, so the overrides are
    // gone before the server is.
    PromoServerScope scope(site.Base());
    Get_Data_From_Server& ads = BootPromotion(world);

    EXPECT_EQ(ads.gameObject().tag(), "ads_obj");
    EXPECT_EQ(Get_Data_From_Server::Find(), &ads);
    EXPECT_EQ(PlayerPrefs::GetString("which_country"), "Germany");
    EXPECT_EQ(ads.account_name_is, "abrawl");
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(ads.native_links[n], StoreLink("com.other.native" + std::to_string(n)));
        EXPECT_EQ(ads.native_names[n], "GAME " + std::to_string(n));
        EXPECT_EQ(MarkOf(ads.native_images[n]), 100 + n) << n;
    }
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(ads.top_new_games_links[n], StoreLink("com.other.inst" + std::to_string(n)));
    // Slots are numbered from 1; slot 0 is there but stays unused in the lists and the pictures.
    EXPECT_TRUE(ads.native_links[0].empty() && !ads.native_images[0] && ads.top_new_games_links[0].empty());

    // The first picture is the drawn number; each later call fetches the next, wrapping
    // from 8 to 1, and the links of slots 1..4 belong to those pictures.
    const int first = Get_Data_From_Server::inst_random_no;
    // Five calls are two more than the three pictures still to fetch, so the surplus calls must
    // neither ask for a picture nor move the counter past 4.
    for (int call = 0; call < 5; ++call) ads.check_more_inst_images();
    FinishDownloads(world);
    EXPECT_EQ(Get_Data_From_Server::inst_counter, 4);
    // Asked for all at once, the pictures land in any order, each in its link's slot.
    for (int k = 1; k <= 4; ++k) {
        // Both numbers count from 1, so they are shifted to 0 for the remainder and back. With
        // first = 7 and k = 3: (7 - 1 + 3 - 1) % 8 + 1 = 1, the picture after 8.
        const int picture = (first - 1 + k - 1) % 8 + 1;
        EXPECT_EQ(MarkOf(ads.get_inst_image(k)), 10 * picture) << k;
        EXPECT_EQ(ads.get_inst_link(k), StoreLink("com.other.inst" + std::to_string(picture))) << k;
    }
    const std::vector<std::string> asked = site.Asked();
    // The prefix leaves out the native pictures and the ending leaves out inst_links.html, which
    // is in the same folder.
    EXPECT_EQ(std::count_if(asked.begin(), asked.end(), [](const std::string& p) { return p.rfind("/global/inst/", 0) == 0 && p.ends_with(".jpg"); }), 4)
        << "one picture at boot and three more: there are links for four";
    // Slot numbers outside the run, below or far above it, give no picture instead of reading past
    // the list.
    EXPECT_FALSE(ads.get_inst_image(0));
    EXPECT_FALSE(ads.get_inst_image(99));
}

// Runs one boot for each way of failing and compares what was filled with the flags of the case.
// The helpers below build the faults in two layers: an inner one writes a bad answer, and an outer
// one picks the requests that get it.
TEST_F(PromotionDownload, EveryFailedDownloadLeavesItsSlotsEmpty) {
    const std::string png = EncodePromoPng(Marked(9, 64, 64));
    // Returning true tells the site that the request is answered, so its sample is not used for
    // any path.
    const auto always = [](auto answer) {
        return [answer](const httplib::Request& req, httplib::Response& res) {
            answer(req, res);
            return true;
        };
    };
    // Returning false hands the request back to the sample, so the lists and the country still
    // arrive and the pictures alone are hit.
    const auto onPictures = [](auto answer) {
        return [answer](const httplib::Request& req, httplib::Response& res) {
            if (!req.path.ends_with(".jpg")) return false;
            answer(req, res);
            return true;
        };
    };
    const auto onCountry = [](auto answer) {
        return [answer](const httplib::Request& req, httplib::Response& res) {
            if (req.path != "/geo/json/") return false;
            answer(req, res);
            return true;
        };
    };
    // The error carries a readable body on purpose: "error page" would pass as a list entry if the
    // status were not looked at.
    const auto status = [](int code) { return [code](const httplib::Request&, httplib::Response& res) { res.status = code; res.set_content("error page", "text/html"); }; };
    const auto body = [](std::string text) { return [text](const httplib::Request&, httplib::Response& res) { res.set_content(text, "text/plain"); }; };
    // Promises 4096 bytes and sends 6. Those six form a complete entry, so empty lists show that
    // the part received before the break is not used.
    const auto truncated = [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(4096, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
            sink.write("com.a,", 6);
            return false;  // the connection drops with most of the promised body unsent
        });
    };
    // Sends the promised 104,857,600 bytes in pieces of at most 64 KiB, 1600 in all if the client
    // takes everything. The smaller of length and chunk size keeps a piece within what is left,
    // and is_writable ends the sending once the client has gone.
    const auto huge = [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(100u * 1024u * 1024u, "text/plain", [](size_t offset, size_t length, httplib::DataSink& sink) {
            static const std::string chunk(64 * 1024, 'a');
            return sink.is_writable() && sink.write(chunk.data(), std::min(length, chunk.size()));
        });
    };
    // Two bytes arrive every 100 ms and the end is never signalled, so data keeps coming and the
    // client has to be the one to give up. Within the one second allowed below, that is about ten
    // pieces.
    const auto drip = [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return sink.is_writable() && sink.write("a,", 2);
        });
    };
    // The targets use schemes other than http, so following them would leave the test server; the
    // lists are expected to stay empty.
    const auto redirect = [](std::string to) { return [to](const httplib::Request&, httplib::Response& res) { res.set_redirect(to); }; };

    struct Case {
        const char* name;
        Fault fault;
        bool refused;    // nothing listens at the address
        bool listsFill;  // the fault spares the lists
        bool countryFails;
    };
    // A null fault means the sample answers. The last case pads a readable country object with
    // 1,048,576 spaces, which JSON allows before a value, so its size is what makes it
    // unacceptable.
    const std::vector<Case> cases = {
        {"refused connection", nullptr, true, false, true},
        {"404", always(status(404)), false, false, true},
        {"500", always(status(500)), false, false, true},
        {"truncated body", always(truncated), false, false, true},
        {"100 MB body", always(huge), false, false, true},
        {"slow drip", always(drip), false, false, true},
        {"redirect to ftp", always(redirect("ftp://127.0.0.1/list")), false, false, true},
        {"redirect to a file", always(redirect("file:///etc/passwd")), false, false, true},
        {"pictures that are not pictures", onPictures(body("<html>not a picture</html>")), false, true, false},
        {"truncated PNG", onPictures(body(png.substr(0, png.size() / 2))), false, true, false},
        {"truncated JPEG", onPictures(body(kTruncatedJpeg)), false, true, false},
        {"country that is not JSON", onCountry(body("Germany")), false, true, true},
        {"country of 1 MB", onCountry(body(std::string(1024 * 1024, ' ') + R"({"a":"DE","b":"Germany"})")), false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world, site and scope, so slots filled in one case cannot be
        // counted in the next.
        engine::World caseWorld;
        PrepareShippedSceneWorld(caseWorld);
        PromoSite site;
        // Set before Start, because the server's threads read it without a lock.
        site.fault = c.fault;
        site.Start();
        std::string base = site.Base();
        if (c.refused) {
            httplib::Server idle;
            const int port = idle.bind_to_any_port("127.0.0.1");
            idle.stop();
            base = "http://127.0.0.1:" + std::to_string(port) + "/";
        }
        // One second keeps the slow cases well inside the 15 seconds after which BootPromotion
        // stops waiting.
        PromoServerScope scope(base, 1.0);
        Get_Data_From_Server& ads = BootPromotion(caseWorld);
        // The boot asks for the first picture and these three calls for the rest, which makes the
        // four that the links cover.
        for (int call = 0; call < 3; ++call) ads.check_more_inst_images();
        FinishDownloads(caseWorld);

        EXPECT_EQ(PlayerPrefs::GetString("which_country"), c.countryFails ? "Pakistan" : "Germany");
        EXPECT_EQ(Filled(ads.native_links), c.listsFill ? 5 : 0);
        EXPECT_EQ(Filled(ads.native_names), c.listsFill ? 5 : 0);
        EXPECT_EQ(Filled(ads.top_new_games_links), c.listsFill ? 8 : 0);
        EXPECT_EQ(Filled(ads.inst_links), c.listsFill ? 4 : 0);
        // Pictures fill when the fault hits the country alone. With the lists intact and the
        // country good, it was the pictures that were hit; with the lists lost, the pictures are
        // expected to be missing too.
        const bool picturesFill = c.listsFill && c.countryFails;
        EXPECT_EQ(Filled(ads.native_images), picturesFill ? 5 : 0);
        EXPECT_EQ(Filled(ads.Inst_images), picturesFill ? 4 : 0);
        EXPECT_EQ(Get_Data_From_Server::inst_counter, picturesFill ? 4 : 0);
    }
}

// The site runs although nothing should reach it: its record of asked paths is what proves that no
// request was sent.
TEST_F(PromotionDownload, OfflineAtBootAsksNoServerAndFallsBack) {
    PromoSite site;
    site.Start();
    PromoServerScope scope(site.Base());
    // Must follow the scope, whose constructor sets the override to reachable. The scope's
    // destructor clears this value as well.
    engine::Reachability::SetOverride(false);
    Get_Data_From_Server& ads = BootPromotion(world);
    ads.check_more_inst_images();
    FinishDownloads(world);
    EXPECT_TRUE(site.Asked().empty());
    EXPECT_EQ(PlayerPrefs::GetString("which_country"), "Pakistan");
    // No count can be negative, so a sum of 0 means that all four are 0.
    EXPECT_EQ(Filled(ads.native_links) + Filled(ads.native_images) + Filled(ads.inst_links) + Filled(ads.Inst_images), 0);
}

// Compares address strings and needs no server. The base is given without a closing slash, and the
// expected addresses have exactly one slash after it.
TEST_F(PromotionDownload, AddressesFollowOrientationServerAndAccount) {
    PromoServerScope scope("http://promo.invalid/base");
    engine::Reachability::SetOverride(false);
    auto& ads = world.CreateGameObject("AdsObject").AddComponent<Get_Data_From_Server>();
    ads.OnDisable();
    struct Case {
        screen_type screen;
        account_type server;
        int account;
        const char* instList;
        const char* nativeList;
        const char* name;
    };
    // Orientation changes the interstitial address but not the native one. The order of the rows
    // matters: the last expects the native address and name that the row before it left behind.
    const std::vector<Case> cases = {
        {screen_type::landscape, account_type::global_account, 0, "http://promo.invalid/base/global/inst/inst_links.html",
         "http://promo.invalid/base/global/abrawl/native/native_links_abrawl.html", "abrawl"},
        {screen_type::potrait, account_type::local_account, 1, "http://promo.invalid/base/local/potrait/inst/inst_links.html",
         "http://promo.invalid/base/local/abstudio/native/native_links_abstudio.html", "abstudio"},
        // An account outside the list keeps the native addresses and the name it had.
        {screen_type::landscape, account_type::local_account, 9, "http://promo.invalid/base/local/inst/inst_links.html",
         "http://promo.invalid/base/local/abstudio/native/native_links_abstudio.html", "abstudio"},
    };
    // All cases share one object, and reassign_string works from the three fields set just before
    // it.
    for (const Case& c : cases) {
        ads.screen_type_is = c.screen;
        ads.account_nature_is = c.server;
        ads.account_is = c.account;
        ads.reassign_string();
        EXPECT_EQ(ads.inst_links_account_string, c.instList) << c.account;
        EXPECT_EQ(ads.native_links_account_string, c.nativeList) << c.account;
        EXPECT_EQ(ads.account_name_is, c.name) << c.account;
    }
}

}  // namespace
