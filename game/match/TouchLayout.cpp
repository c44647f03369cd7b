/*
 * Collects the touch controls below this object, puts the player's saved places and sizes on them
 * and writes changes back. Awake fills items_ by walking the tree, then applies the file to what
 * it found. From then on the live transforms hold the current layout: items_ keeps only paths,
 * references and shipped values, and Save reads the transforms. edit_layout and end_editing
 * bracket an editing session, sharing hidden_ so that the second can bring back what the first put
 * away.
 */
#include "game/match/TouchLayout.h"

#include <cmath>

#include "engine/core/Content.h"
#include "engine/core/JsonTextPosition.h"
#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/prefs/ConfigFiles.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/match/SwitchControls.h"
#include "game/match/UIButton.h"
#include "game/match/UIJoystick.h"

ALLEY_TYPE(TouchLayout)

void TouchLayout::Describe(engine::Schema<TouchLayout>& s) {
    s.field("editor", &TouchLayout::editor);
    s.method("edit_layout", &TouchLayout::edit_layout);
    s.method("end_editing", &TouchLayout::end_editing);
    s.method("reset_layout", &TouchLayout::reset_layout);
}

void TouchLayout::Awake() {
    // Paths start at the child's name, so this object's own name is not part of a key. The walk
    // has to come before Apply, which looks entries up in items_ and overwrites the places that
    // reset_layout needs recorded.
    for (engine::Transform* child : transform().children()) FindItems(*child, child->gameObject().name);
    if (const auto text = engine::ConfigFiles::Read(kFile)) Apply(*text);
}

void TouchLayout::FindItems(engine::Transform& t, const std::string& path) {
    engine::GameObject& o = t.gameObject();
    // The overlay's whole subtree is skipped, so its own buttons never become movable controls.
    if (editor && &o == editor.get()) return;
    if (o.GetComponent<UIButton>() || o.GetComponent<UIJoystick>() || o.GetComponent<SwitchControls>()) {
        if (engine::RectTransform* r = o.GetComponent<engine::RectTransform>()) {
            items_.push_back({path, r, r->anchoredPosition(), t.localScale().x});
            // The walk stops at a recorded control, so anything nested in it gets no entry of its
            // own and moves along with it.
            return;
        }
    }
    for (engine::Transform* child : t.children()) FindItems(*child, path + "/" + child->gameObject().name);
}

void TouchLayout::Apply(const std::string& text) {
    const std::string file = engine::ConfigFiles::PathOf(kFile);
    auto report = [&](size_t offset, const std::string& reason) {
        engine::Log::Warning("TOUCH: " + file + ":" + std::to_string(engine::JsonTextPosition::LineAt(text, offset)) + ": " + reason);
    };
    engine::Json doc;
    try {
        doc = engine::Json::parse(text);
    } catch (const engine::Json::parse_error& e) {
        // The parser counts bytes from 1, or gives 0 when it has no place; the line lookup wants
        // an offset from 0.
        report(e.byte > 0 ? e.byte - 1 : 0, "not readable JSON; the shipped layout is used");
        return;
    }
    if (!doc.is_object()) {
        report(0, "expected one entry per control; the shipped layout is used");
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const size_t at = engine::JsonTextPosition::KeyOffset(text, it.key());
        Item* item = nullptr;
        for (Item& i : items_) {
            if (i.path == it.key()) item = &i;
        }
        if (!item) {
            report(at, "no control named '" + it.key() + "'; ignored");
            continue;
        }
        const engine::Json& e = it.value();
        // The type and size tests come first in the chain, so a number is read only once it is
        // known to be there.
        const bool position = e.is_object() && e.contains("position") && e["position"].is_array() && e["position"].size() == 2 &&
                              e["position"][0].is_number() && e["position"][1].is_number();
        const bool scale = e.is_object() && e.contains("scale") && e["scale"].is_number() && e["scale"].get<float>() >= kMinScale &&
                           e["scale"].get<float>() <= kMaxScale;
        // Position and scale stand or fall together: a good position with a scale of 2.5 changes
        // nothing.
        if (!position || !scale) {
            report(at, it.key() + ": expected {\"position\": [x, y], \"scale\": " + std::to_string(kMinScale).substr(0, 3) + " to " +
                           std::to_string(kMaxScale).substr(0, 3) + "}; its shipped place is kept");
            continue;
        }
        if (!item->rect) continue;
        item->rect->SetAnchoredPosition({e["position"][0].get<float>(), e["position"][1].get<float>()});
        const float s = e["scale"].get<float>();
        item->rect->transform().SetLocalScale(glm::vec3(s, s, 1.0f));
    }
}

namespace {
// A number as a person writes it, to 1/parts: finer than a finger places things.
std::string Number(float v, double parts) { return engine::Json(std::round(double(v) * parts) / parts).dump(); }
}  // namespace

bool TouchLayout::Save() const {
    std::string out = "{\n";
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (!item.rect) continue;
        const glm::vec2 p = item.rect->anchoredPosition();
        // Positions are rounded to tenths and scales to hundredths, so 12.34 is written as 12.3
        // and 1.254 as 1.25.
        out += "  " + engine::Json(item.path).dump() + ": {\"position\": [" + Number(p.x, 10) + ", " + Number(p.y, 10) +
               "], \"scale\": " + Number(item.rect->transform().localScale().x, 100) + "}" + (i + 1 < items_.size() ? ",\n" : "\n");
    }
    return engine::ConfigFiles::Write(kFile, out + "}\n");
}

void TouchLayout::edit_layout(engine::GameObject* hidden) {
    hidden_ = hidden;
    if (hidden) hidden->SetActive(false);
    // The controls may be hidden while a keyboard is in use; the editor shows them.
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetEnabled(true);
    if (editor) editor->SetActive(true);
}

void TouchLayout::end_editing() {
    Save();
    if (editor) editor->SetActive(false);
    if (hidden_) hidden_->SetActive(true);
    // Forgotten here, so a second call does not show the same object again.
    hidden_ = nullptr;
}

void TouchLayout::reset_layout() {
    for (Item& item : items_) {
        if (!item.rect) continue;
        item.rect->SetAnchoredPosition(item.shippedPosition);
        item.rect->transform().SetLocalScale(glm::vec3(item.shippedScale, item.shippedScale, 1.0f));
    }
    // Resetting keeps the file and fills it with the shipped values.
    Save();
}
