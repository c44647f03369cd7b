// The shipped level scene's screen layout at phone and desktop aspects: no two HUD
// widgets cover each other, on the tap-to-play panel and during play.
//
// Widgets are found, not listed. Walking down from each screen canvas, an element that
// fills its parent (anchors at the corners, no size of its own) is a layer — a panel, a
// group, a backdrop — and its children are looked at in turn; any other element is one
// widget, and its footprint is every graphic below it, children included (a count badge
// on a button is part of the button). So a new element added anywhere in the HUD is
// checked against all others without touching this file. An invisible surface stretched
// over part of the screen (the stick's side) is a layer too: it lies under every button,
// which takes its own touches first, and only what it draws is a widget.
//
// On the tap panel the check takes what is drawn at that moment. During play it takes
// everything the HUD can switch on (hidden bars, power buttons, the reload button, empty
// counters), since any of them may show at the same time; layers that are off (the pause
// panel, the instant-power flash) cover the HUD on purpose and are left out.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/EngineSystems.h"
#include "game/app/Registration.h"
#include "game/match/game_starter.h"
#include "game/progression/game_data.h"
#include "tests/support/ShippedSceneSetup.h"

using engine::GameObject;
using engine::UiRect;

namespace {

struct ScreenSize {
    int width, height;
};
// 16:9, 4:3 and 21:9.
constexpr ScreenSize kScreens[] = {{1280, 720}, {1920, 1080}, {800, 600}, {1024, 768}, {2560, 1080}};

struct Widget {
    std::string path;
    UiRect rect;  // screen pixels
};

std::string PathOf(const GameObject& go) {
    std::string path = go.name;
    for (const engine::Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

bool FillsItsParent(const engine::RectTransform& r) {
    return r.anchorMin() == glm::vec2(0, 0) && r.anchorMax() == glm::vec2(1, 1) && glm::length(r.sizeDelta()) < 1.0f &&
           glm::length(r.anchoredPosition()) < 1.0f;
}

bool DrawnNow(const engine::Graphic& g) {
    if (!g.gameObject().activeInHierarchy() || !g.enabled()) return false;
    if (const auto* text = dynamic_cast<const engine::Text*>(&g); text && text->text.empty()) return false;
    return g.color.a > 0.0f || g.raycastTarget;
}

bool InvisibleSurface(const GameObject& go, const engine::RectTransform& r) {
    const auto* own = go.GetComponent<engine::Graphic>();
    return r.anchorMin() != r.anchorMax() && own != nullptr && own->color.a == 0.0f;
}

UiRect Union(const UiRect& a, const UiRect& b) {
    const glm::vec2 lo = glm::min(a.min(), b.min());
    return {lo, glm::max(a.max(), b.max()) - lo};
}

void Collect(const engine::Transform& parent, bool everythingItCanShow, std::vector<Widget>& out) {
    for (const engine::Transform* child : parent.children()) {
        const GameObject& go = child->gameObject();
        const auto* rect = go.GetComponent<engine::RectTransform>();
        if (rect == nullptr) continue;
        if (FillsItsParent(*rect) || InvisibleSurface(go, *rect)) {
            if (go.activeSelf()) Collect(*child, everythingItCanShow, out);
            continue;
        }
        if (!everythingItCanShow && !go.activeInHierarchy()) continue;
        std::optional<UiRect> footprint;
        for (const engine::Graphic* g : go.GetComponentsInChildren<engine::Graphic>(true)) {
            if (!everythingItCanShow && !DrawnNow(*g)) continue;
            const UiRect r = g->rectTransform()->worldRect();
            footprint = footprint ? Union(*footprint, r) : r;
        }
        if (footprint) out.push_back({PathOf(go), *footprint});
    }
}

std::vector<Widget> Widgets(bool everythingItCanShow) {
    std::vector<Widget> widgets;
    for (const engine::Canvas* canvas : engine::Canvas::RootCanvases()) {
        Collect(canvas->transform(), everythingItCanShow, widgets);
    }
    return widgets;
}

std::string Describe(const UiRect& r) {
    std::ostringstream s;
    s << "[" << r.min().x << ".." << r.max().x << " x " << r.min().y << ".." << r.max().y << "]";
    return s.str();
}

// Half a pixel of shared edge is not an overlap.
bool Overlap(const UiRect& a, const UiRect& b) {
    const glm::vec2 lo = glm::max(a.min(), b.min());
    const glm::vec2 hi = glm::min(a.max(), b.max());
    return hi.x - lo.x > 0.5f && hi.y - lo.y > 0.5f;
}

void ExpectNoOverlapAtEveryAspect(bool everythingItCanShow) {
    for (const ScreenSize s : kScreens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        engine::Screen::SetSize(s.width, s.height);
        engine::Canvas::UpdateAll();
        const std::vector<Widget> widgets = Widgets(everythingItCanShow);
        ASSERT_GT(widgets.size(), 10u) << "the HUD was not found";
        const UiRect screen{{0, 0}, {static_cast<float>(s.width), static_cast<float>(s.height)}};
        for (size_t i = 0; i < widgets.size(); ++i) {
            const Widget& a = widgets[i];
            EXPECT_TRUE(Union(screen, a.rect) == screen) << a.path << " " << Describe(a.rect) << " leaves the screen";
            for (size_t j = i + 1; j < widgets.size(); ++j) {
                const Widget& b = widgets[j];
                EXPECT_FALSE(Overlap(a.rect, b.rect))
                    << a.path << " " << Describe(a.rect) << " overlaps " << b.path << " " << Describe(b.rect);
            }
        }
    }
}

class HudLayout : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareShippedSceneWorld(world);
        // Level 3 with no health upgrade: the tap panel also shows its can't-win hint.
        game_data::Instance()->ModeNo = 1;
        game_data::Instance()->level_no = 3;
        world.scenes().LoadSceneNow("1");
        world.Step(1.0 / 60.0);
    }
    void TearDown() override {
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        ClearEnemyRegistry();
    }

    engine::World world;
};

TEST_F(HudLayout, NothingOnTheTapPanelOrTheHudBehindItOverlaps) {
    const GameObject* hint = GameObject::Find("CanNotWinText");
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->activeInHierarchy()) << "the check should see the hint too";
    ExpectNoOverlapAtEveryAspect(false);
}

TEST_F(HudLayout, NothingTheHudCanShowDuringPlayOverlaps) {
    GameObject* starter = GameObject::Find("GameStarter");
    ASSERT_NE(starter, nullptr);
    starter->GetComponent<game_starter>()->start_the_game();
    world.Step(1.0 / 60.0);
    ASSERT_EQ(engine::Time::timeScale(), 1.0f) << "the tap starts play";
    ExpectNoOverlapAtEveryAspect(true);
}

}  // namespace
