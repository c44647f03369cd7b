/*
 * Turns a JSON list into time-ordered events and hands them out as the run's clock advances. Load
 * reads the file and passes it to Parse, which checks each entry, throws on the first malformed
 * one and sorts the rest by time. Deliver then walks that list with an index that only moves
 * forward, so an event goes out once and the times passed in should not run backwards.
 */
#include "game/app/InputScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Content.h"
#include "engine/core/ContentError.h"

using engine::ContentError;
using engine::Json;

namespace {
// The path is the event's zero-based index: an error in the fourth event is reported at "/3".
[[noreturn]] void Fail(const std::string& file, size_t i, const std::string& reason) {
    throw ContentError(file, "/" + std::to_string(i), reason);
}

glm::vec2 Vec2(const Json& j, const std::string& file, size_t i, const char* what) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
        Fail(file, i, std::string("expected ") + what + " as [x, y]");
    }
    // A number can be valid JSON and still not fit a float: 1e39 becomes infinity here, so the
    // check has to follow the conversion.
    const glm::vec2 v{j[0].get<float>(), j[1].get<float>()};
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) Fail(file, i, std::string(what) + " is too large");
    return v;
}
}  // namespace

InputScript InputScript::Load(const std::string& file) { return Parse(engine::Content::ReadJson(file), file); }

InputScript InputScript::Parse(const Json& events, const std::string& file) {
    if (!events.is_array()) throw ContentError(file, "", "expected a list of events");
    InputScript script;
    for (size_t i = 0; i < events.size(); ++i) {
        const Json& e = events[i];
        if (!e.is_object() || !e.contains("t") || !e["t"].is_number() || e["t"].get<double>() < 0.0) {
            Fail(file, i, "expected an event with a time \"t\" of zero or more seconds");
        }
        ScriptEvent ev;
        ev.t = e["t"].get<double>();
        // The first key found in the order action, stick, key, tap, send decides the kind; an
        // entry with both "action" and "key" becomes an Action and its "key" is ignored.
        if (e.contains("action")) {
            ev.kind = ScriptEvent::Kind::Action;
            // A missing or non-text state matches neither word, so the test below rejects it with
            // the same message.
            const std::string state = e.contains("state") && e["state"].is_string() ? e["state"].get<std::string>() : "";
            if (!e["action"].is_string() || (state != "PRESS" && state != "RELEASE")) {
                Fail(file, i, "an action needs a name and \"state\": \"PRESS\" or \"RELEASE\"");
            }
            ev.name = e["action"].get<std::string>();
            ev.pressed = state == "PRESS";
        } else if (e.contains("stick")) {
            ev.kind = ScriptEvent::Kind::Stick;
            ev.vector = Vec2(e["stick"], file, i, "a stick direction");
        } else if (e.contains("key")) {
            ev.kind = ScriptEvent::Kind::Key;
            if (!e["key"].is_string() || !e.contains("down") || !e["down"].is_boolean()) {
                Fail(file, i, "a key event needs \"key\": name and \"down\": true or false");
            }
            ev.name = e["key"].get<std::string>();
            ev.pressed = e["down"].get<bool>();
        } else if (e.contains("tap")) {
            ev.kind = ScriptEvent::Kind::Tap;
            ev.vector = Vec2(e["tap"], file, i, "a tap position");
        } else if (e.contains("send")) {
            ev.kind = ScriptEvent::Kind::Send;
            if (!e["send"].is_string() || !e.contains("to") || !e["to"].is_string()) {
                Fail(file, i, "a message needs \"send\": method and \"to\": object name");
            }
            ev.name = e["send"].get<std::string>();
            ev.target = e["to"].get<std::string>();
            if (e.contains("arg")) {
                const Json& a = e["arg"];
                // Integers are tested before numbers in general because is_number also accepts
                // them: 3 stays an int, 3.0 becomes a float.
                if (a.is_boolean()) ev.arg = a.get<bool>();
                else if (a.is_number_integer()) ev.arg = a.get<int>();
                else if (a.is_number()) ev.arg = a.get<float>();
                else if (a.is_string()) ev.arg = a.get<std::string>();
                else Fail(file, i, "\"arg\" must be a bool, number or string");
            }
        } else {
            Fail(file, i, "unknown event: expected action, stick, key, tap or send");
        }
        script.events_.push_back(std::move(ev));
    }
    // Deliver stops at the first event that is not due, so the list must be in time order. The
    // stable sort keeps file order for equal times.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.t < b.t; });
    return script;
}

// The small tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to just
// under 1.0, yet an event at 1.0 still goes out on that frame. The index moves on before deliver
// runs.
void InputScript::Deliver(double unscaledTime, const std::function<void(const ScriptEvent&)>& deliver) {
    while (next_ < events_.size() && events_[next_].t <= unscaledTime + 1e-9) deliver(events_[next_++]);
}
