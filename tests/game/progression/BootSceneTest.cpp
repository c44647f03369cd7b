// The shipped boot scene and the advert layer: the consent question is asked until an
// answer is on record, the answer outlives the run, and the layer starts only after it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/services/AdMediator.h"
#include "engine/services/HouseOnlyMediator.h"
#include "engine/ui/Button.h"
#include "tests/support/ChildPath.h"
#include "tests/support/ShippedSceneSetup.h"

using engine::AdMediator;
using engine::AdRequest;
using engine::GameObject;

namespace {
namespace fs = std::filesystem;

// Gives each test a consent file of its own on disk and lets it start the game several times
// against that file.
class BootScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's directory.
        dir = fs::temp_directory_path() / ("alley-boot-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        consentFile = dir / "ad_consent";
    }
    void TearDown() override {
        // Replaces the shared mediator before the directory is deleted, so the one tied to the
        // consent file is not left in place for later tests.
        AdMediator::Install(std::make_unique<engine::HouseOnlyMediator>());
        fs::remove_all(dir);
    }

    // One run of the game up to its boot scene's first frames.
    struct Run {
        explicit Run(const fs::path& consentFile) {
            PrepareShippedSceneWorld(world);
            // Installed before the boot scene loads, so the scene finds this run's mediator. Each
            // run gets a new one, which leaves the file as the sole carrier of an earlier answer.
            AdMediator::Install(std::make_unique<engine::HouseOnlyMediator>(consentFile));
            world.scenes().LoadSceneNow("boot");
            for (int i = 0; i < 3; ++i) world.Step(1.0 / 60.0);
        }
        GameObject& Canvas() const { return *GameObject::Find("BootCanvas"); }
        bool Asked() const { return FindChildPath(Canvas(), "ConsentDialog")->activeSelf(); }
        bool Loading() const { return FindChildPath(Canvas(), "LoadingPanel")->activeSelf(); }
        void Answer(const char* button) const {
            FindChildPath(Canvas(), std::string("ConsentDialog/Window/") + button)->GetComponent<engine::Button>()->onClick.Invoke(button);
        }
        engine::World world;
    };

    fs::path dir;
    fs::path consentFile;
};

TEST_F(BootScene, TheConsentQuestionComesUntilAnsweredAndTheAnswerIsKeptForLaterRuns) {
    struct Case {
        const char* button;
        bool accepted;
    };
    for (const Case c : {Case{"Accept", true}, Case{"Decline", false}}) {
        SCOPED_TRACE(c.button);
        // Removes the answer left by the previous case, so that Decline starts unanswered too.
        fs::remove(consentFile);
        {
            // The inner scope destroys the first run's world before the second run is built, as
            // quitting the game would.
            Run first(consentFile);
            EXPECT_TRUE(first.Asked());
            EXPECT_FALSE(first.Loading());
            EXPECT_TRUE(AdMediator::Instance().requests().empty()) << "nothing starts before the answer";
            first.Answer(c.button);
            EXPECT_FALSE(first.Asked());
            EXPECT_TRUE(first.Loading());
            // The order matters: consent is passed on before the layer is initialised.
            EXPECT_EQ(AdMediator::Instance().requests(), (std::vector<AdRequest>{{"SetUserConsent", ""}, {"Initialize", ""}}));
        }
        Run second(consentFile);
        EXPECT_FALSE(second.Asked());
        EXPECT_TRUE(second.Loading());
        // Declining is an answer as well: the second run goes straight to loading, with consent
        // read back as false. Its request list holds Initialize alone, since the stored answer is
        // not set again.
        EXPECT_EQ(AdMediator::Instance().HasUserConsent(), c.accepted);
        EXPECT_EQ(AdMediator::Instance().requests(), (std::vector<AdRequest>{{"Initialize", ""}}));
    }
}

TEST_F(BootScene, AConsentRecordThatIsNotAnAnswerIsAskedAgain) {
    // Covers an empty file, a word, a wrong digit, two unprintable bytes and an overlong record.
    // The 100000 ones show that a record is not accepted for its first character.
    for (const std::string& contents : {std::string(""), std::string("yes"), std::string("2"), std::string("\x01\xff", 2),
                                       std::string(100000, '1')}) {
        SCOPED_TRACE(contents.substr(0, 8));
        // The temporary stream is closed at the end of the statement, so the contents are on disk
        // before the run reads them.
        std::ofstream(consentFile, std::ios::trunc) << contents;
        Run boot(consentFile);
        EXPECT_TRUE(boot.Asked());
        boot.Answer("Accept");
        // Asks a new mediator built on the same file, so the answer must have been written and not
        // just kept in memory.
        EXPECT_TRUE(engine::HouseOnlyMediator(consentFile).HasUserConsent()) << "the answer replaces the bad record";
    }
}

}  // namespace
