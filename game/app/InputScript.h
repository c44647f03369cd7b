#pragma once
// A script of time-stamped input events for headless runs: a JSON list of events, each
// with "t" (unscaled seconds since start) and one of "action"+"state", "stick", "key"+"down",
// "tap", or "send"+"to" (+"arg"). Events are delivered at the first frame whose unscaled
// time has reached them, in file order.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/core/Value.h"

struct ScriptEvent {
    enum class Kind { Action, Stick, Key, Tap, Send };
    double t = 0.0;
    Kind kind = Kind::Send;
    std::string name;    // action, key or method
    bool pressed = false;  // action PRESS / key down
    glm::vec2 vector{0.0f};  // stick direction or tap position (reference pixels)
    std::string target;  // object name for "send"
    engine::Value arg;
};

class InputScript {
public:
    // Throws ContentError with the file and the event's path when malformed.
    static InputScript Load(const std::string& file);
    static InputScript Parse(const engine::Json& events, const std::string& file);

    // Calls deliver for every event due by unscaledTime that has not been delivered yet.
    void Deliver(double unscaledTime, const std::function<void(const ScriptEvent&)>& deliver);
    bool finished() const { return next_ >= events_.size(); }
    const std::vector<ScriptEvent>& events() const { return events_; }

private:
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
};
