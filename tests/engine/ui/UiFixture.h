/*
 * Drives UI input in tests without a window: a test builds objects in the fixture's world, hands a
 * batch of pointer events to Route, then reads a probe's calls to see which handlers ran and in
 * what order. EventSystem, Input, Screen and Log are reached through static calls, so their state
 * outlives a test and SetUp has to put it back to a known start. The objects themselves belong to
 * the world member and go away with it.
 */
#pragma once
// A world with a 1920x1080 screen and helpers that build canvases and elements, plus a
// probe component that records the pointer callbacks it gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

namespace uitest {

// Records "down", "up", "click", "begin", "drag", "end" with the pointer id.
class PointerProbe : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
    ALLEY_COMPONENT(PointerProbe, Behaviour)

public:
    std::vector<std::string> calls;
    // Overwritten by each callback of whatever kind, and zero until the first, so check calls to
    // tell an untouched probe from one hit at the origin.
    glm::vec2 lastPosition{0.0f};

    void OnPointerDown(engine::PointerEventData& e) override { Record("down", e); }
    void OnPointerUp(engine::PointerEventData& e) override { Record("up", e); }
    void OnPointerClick(engine::PointerEventData& e) override { Record("click", e); }
    void OnBeginDrag(engine::PointerEventData& e) override { Record("begin", e); }
    void OnDrag(engine::PointerEventData& e) override { Record("drag", e); }
    void OnEndDrag(engine::PointerEventData& e) override { Record("end", e); }

private:
    // Joins name and id with a colon, so a press by pointer 2 is stored as "down:2".
    void Record(const char* what, const engine::PointerEventData& e) {
        calls.push_back(std::string(what) + ":" + std::to_string(e.pointerId));
        lastPosition = e.position;
    }
};

// Records the named calls UI events make.
class CallProbe : public engine::Behaviour {
    ALLEY_COMPONENT(CallProbe, Behaviour)

public:
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void Take(int n) { calls.push_back("Take " + std::to_string(n)); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
    // std::to_string prints six decimals, so 0.5 is recorded as "Volume 0.500000".
    void Volume(float v) { calls.push_back("Volume " + std::to_string(v)); }
    void Who(engine::GameObject* go) { calls.push_back(std::string("Who ") + (go ? go->name : "null")); }
};

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Log::Clear();
        engine::RegisterUiTypes();
        PointerProbe::StaticType();
        CallProbe::StaticType();
        engine::Screen::SetSize(1920, 1080);
        engine::Input::Reset();
        engine::EventSystem::Reset();
    }
    // Runs before the world member is destroyed, so the event system is reset while the test's
    // objects still exist.
    void TearDown() override {
        engine::EventSystem::Reset();
        engine::Input::Reset();
    }

    engine::GameObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        engine::GameObject& go = world.CreateGameObject(name);
        go.AddComponent<engine::RectTransform>();
        engine::Canvas& c = go.AddComponent<engine::Canvas>();
        c.sortingOrder = sortingOrder;
        // Lays the canvas out at once, after its order is set, so elements can be added and hit
        // without stepping the world first.
        c.UpdateLayout();
        return go;
    }
    // A size x size element centred at a canvas point given from the canvas's bottom-left.
    engine::GameObject& MakeElement(const std::string& name, engine::GameObject& parent, glm::vec2 center, glm::vec2 size,
                                    bool image = true) {
        engine::GameObject& go = world.CreateGameObject(name, &parent.transform());
        auto& r = go.AddComponent<engine::RectTransform>();
        // With both anchors on the parent's bottom-left corner, the size delta is the whole size
        // and the position counts from that corner: centre {100, 50} with size {40, 20} covers x
        // 80 to 120 and y 40 to 60. Under a nested parent the corner is that element's, not the
        // canvas's.
        r.SetAnchorMin({0, 0});
        r.SetAnchorMax({0, 0});
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(center);
        if (image) go.AddComponent<engine::Image>();
        return go;
    }
    // Taken by value so a test can pass a braced list, which reaches Process as one batch in the
    // order written.
    void Route(std::vector<engine::PointerEvent> events) { engine::EventSystem::Process(events); }
    static engine::PointerEvent Down(int id, glm::vec2 p) { return {id, engine::PointerEventKind::Down, p}; }
    static engine::PointerEvent Move(int id, glm::vec2 p) { return {id, engine::PointerEventKind::Move, p}; }
    static engine::PointerEvent Up(int id, glm::vec2 p) { return {id, engine::PointerEventKind::Up, p}; }
    static engine::PointerEvent Cancel(int id, glm::vec2 p) { return {id, engine::PointerEventKind::Cancel, p}; }

    // GoogleTest builds a new fixture object per test, so this starts empty each time; it is
    // constructed before SetUp runs.
    engine::World world;
};

}  // namespace uitest
