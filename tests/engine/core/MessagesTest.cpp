/*
 * Checks how messages sent by method name reach Probe's handlers, along one object, up its parents
 * or down its children. The handlers write to the shared journal, and Take() keeps only the
 * message lines, so lifecycle callbacks of the same probes stay out of the expectations. Refused
 * arguments are checked through the engine's log, which is also shared and is therefore cleared
 * before it is read.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using probe::Journal;
using probe::Probe;

namespace {

class Messages : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        Journal().clear();
    }
    Probe& Add(engine::GameObject& go, const std::string& label) {
        Probe& p = go.AddComponent<Probe>();
        // On an active object the probe has already woken with an empty label; Take() filters
        // those lines out.
        p.label = label;
        return p;
    }
    std::vector<std::string> Take() {
        std::vector<std::string> j;
        for (const auto& line : Journal()) {
            // The match runs over the whole line, label included, so a label containing "Add",
            // "Say" or "Ping" would let lifecycle lines through.
            if (line.find("Ping") != std::string::npos || line.find("Add") != std::string::npos ||
                line.find("Say") != std::string::npos) {
                j.push_back(line);
            }
        }
        Journal().clear();
        return j;
    }
    engine::World world;
};

using V = std::vector<std::string>;

TEST_F(Messages, SendMessageReachesEveryReceiverInComponentOrder) {
    auto& go = world.CreateGameObject("a");
    Add(go, "first");
    Add(go, "second");
    go.SendMessage("Ping");
    go.SendMessage("Add", 3);
    go.SendMessage("Say", std::string("hi"));
    EXPECT_EQ(Take(), (V{"first.Ping", "second.Ping", "first.Add(3)", "second.Add(3)", "first.Say(hi)", "second.Say(hi)"}));
}

TEST_F(Messages, ArgumentsConvertBetweenNumbers) {
    auto& go = world.CreateGameObject("a");
    Probe& p = Add(go, "p");
    go.SendMessage("Add", 2.0f);
    go.SendMessage("Add", true);
    // The handler adds up what it gets: 2.0f arrives as 2 and true as 1.
    EXPECT_EQ(p.count, 3);
}

struct WrongArgument {
    const char* method;
    engine::Value arg;
    const char* logged;
};

TEST_F(Messages, AnArgumentOfTheWrongKindIsLoggedAndNotDelivered) {
    auto& go = world.CreateGameObject("a");
    Add(go, "p");
    const WrongArgument cases[] = {
        {"Add", std::string("7"), "Probe.Add takes an int, was given a string; not called"},
        {"Add", engine::Ref<engine::GameObject>(&go), "Probe.Add takes an int, was given an object"},
        {"Say", 3, "Probe.Say takes a string, was given an int"},
    };
    for (const WrongArgument& c : cases) {
        SCOPED_TRACE(c.logged);
        // Without this, a line logged by an earlier case could satisfy the check for this one.
        engine::Log::Clear();
        go.SendMessage(c.method, c.arg);
        EXPECT_TRUE(Take().empty());
        EXPECT_TRUE(engine::Log::Contains(c.logged));
    }
}

TEST_F(Messages, UpwardsAndBroadcast) {
    auto& root = world.CreateGameObject("root");
    auto& mid = world.CreateGameObject("mid", &root.transform());
    auto& leafA = world.CreateGameObject("leafA", &mid.transform());
    auto& leafB = world.CreateGameObject("leafB", &mid.transform());
    Add(root, "root");
    Add(mid, "mid");
    Add(leafA, "leafA");
    Add(leafB, "leafB");
    leafA.SendMessageUpwards("Ping");
    // The sender's own object comes first, then its parents up to the root; the sibling leafB
    // hears nothing.
    EXPECT_EQ(Take(), (V{"leafA.Ping", "mid.Ping", "root.Ping"}));
    root.BroadcastMessage("Ping");
    EXPECT_EQ(Take(), (V{"root.Ping", "mid.Ping", "leafA.Ping", "leafB.Ping"}));
}

TEST_F(Messages, NoReceiverInactiveOrDisabledIsSilent) {
    auto& go = world.CreateGameObject("a");
    Probe& p = Add(go, "p");
    engine::Log::Clear();
    go.SendMessage("NobodyHasThis");
    EXPECT_TRUE(engine::Log::Lines().empty());
    p.SetEnabled(false);
    go.SendMessage("Ping");
    // Enabled again first, so that only the inactive object can hold back the next Ping.
    p.SetEnabled(true);
    go.SetActive(false);
    go.SendMessage("Ping");
    auto& parent = world.CreateGameObject("parent");
    auto& child = world.CreateGameObject("child", &parent.transform());
    Add(child, "child");
    child.SetActive(false);
    parent.BroadcastMessage("Ping");
    EXPECT_TRUE(Take().empty());
}

}  // namespace
