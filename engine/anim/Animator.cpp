/*
 * Plays a controller's state machine. Advance moves the playheads, derives root motion, fires clip
 * events and then takes at most one transition; pose samples the result and blends two states
 * during a fade. The setters only write values_, which runs parallel to the controller's
 * parameters and is read when transitions are tested. Restart resets all of this and raises
 * epoch_, which is how Advance notices that an event handler restarted the animator under it.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"

namespace engine {
namespace {
using Kind = AnimController::ParameterKind;
using Test = AnimController::Test;

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Trigger: return "trigger";
        case Kind::Bool: return "bool";
        case Kind::Float: return "float";
        case Kind::Int: return "int";
    }
    return "";
}

// Gives currentStateName something to return by reference when there is no state.
const std::string kNoState;
}  // namespace

ALLEY_TYPE(Animator)
void Animator::Describe(Schema<Animator>& s) {
    // Goes through SetController, so assigning a controller also restarts playback.
    s.property("controller", &Animator::controller, &Animator::SetController);
    s.field("applyRootMotion", &Animator::applyRootMotion);
    s.field("speed", &Animator::speed, NumberRange::AtLeast(0));
}

// Assigning the controller already in use changes nothing, so playback and parameters carry on.
void Animator::SetController(std::shared_ptr<AnimController> controller) {
    if (controller == controller_) return;
    controller_ = std::move(controller);
    Restart();
}

void Animator::Restart() {
    ++epoch_;
    values_.clear();
    current_ = Playhead{};
    leaving_ = Playhead{};
    fading_ = false;
    fadeElapsed_ = 0.0f;
    fadeDuration_ = 0.0f;
    deltaPosition_ = glm::vec3(0.0f);
    if (!controller_) return;
    for (const AnimController::Parameter& p : controller_->parameters) {
        ParameterValue v;
        v.flag = p.defaultBool;
        v.number = p.defaultFloat;
        v.integer = p.defaultInt;
        values_.push_back(v);
    }
    current_.state = controller_->defaultState;
}

// Enabling after a disable starts over in the default state, and parameters set while disabled
// fall back to their defaults.
void Animator::OnEnable() {
    if (restartOnEnable_) {
        restartOnEnable_ = false;
        Restart();
    }
    AnimatorSystem::Of(gameObject().world()).Add(*this);
}

void Animator::OnDisable() {
    AnimatorSystem::Of(gameObject().world()).Remove(*this);
    restartOnEnable_ = true;
}

// Returns the parameter's index, or -1 if it is missing or of another kind; setters then do
// nothing and getters return false or 0. Each name warns once per animator, even across controller
// changes, so calls made every frame don't flood the log.
int Animator::Lookup(const std::string& name, std::initializer_list<Kind> kinds) const {
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    std::string problem;
    if (index < 0) {
        problem = "has no animator parameter '" + name + "'";
    } else {
        const Kind kind = controller_->parameters[index].kind;
        if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) return index;
        problem = "has animator parameter '" + name + "' as a " + KindName(kind) + ", not a " + KindName(*kinds.begin());
    }
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.push_back(name);
        Log::Warning("ANIM: '" + gameObject().name + "' " + problem);
    }
    return -1;
}

void Animator::SetTrigger(const std::string& name) {
    if (const int i = Lookup(name, {Kind::Trigger}); i >= 0) values_[i].flag = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (const int i = Lookup(name, {Kind::Trigger}); i >= 0) values_[i].flag = false;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (const int i = Lookup(name, {Kind::Bool}); i >= 0) values_[i].flag = value;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (const int i = Lookup(name, {Kind::Float}); i >= 0) values_[i].number = value;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (const int i = Lookup(name, {Kind::Int}); i >= 0) values_[i].integer = value;
}

bool Animator::GetBool(const std::string& name) const {
    const int i = Lookup(name, {Kind::Bool, Kind::Trigger});
    return i >= 0 && values_[i].flag;
}

float Animator::GetFloat(const std::string& name) const {
    const int i = Lookup(name, {Kind::Float});
    return i >= 0 ? values_[i].number : 0.0f;
}

int Animator::GetInteger(const std::string& name) const {
    const int i = Lookup(name, {Kind::Int});
    return i >= 0 ? values_[i].integer : 0;
}

bool Animator::HasParameter(const std::string& name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

const std::string& Animator::currentStateName() const {
    if (!controller_ || current_.state < 0) return kNoState;
    return controller_->states[current_.state].name;
}

// Keeps growing past 1: 2.5 means halfway through the third cycle of a loop. Time isn't clamped
// for a state that doesn't loop either.
float Animator::normalizedTime() const {
    if (!controller_ || current_.state < 0) return 0.0f;
    return static_cast<float>(current_.time / controller_->states[current_.state].length());
}

// Order matters: root motion needs the times before and after the step, events run before
// transitions so that a handler's parameter changes count in the same frame, and transitions come
// last because Begin replaces the playheads.
void Animator::Advance(float deltaTime) {
    deltaPosition_ = glm::vec3(0.0f);
    if (!controller_ || current_.state < 0) return;
    const double step = static_cast<double>(deltaTime) * std::max(speed, 0.0f);
    // A step of zero, from a pause or a speed of 0 or less, also skips events and transitions, so
    // set triggers stay pending.
    if (step <= 0.0) return;
    // Handlers of the events below may swap the controller; this keeps its states alive.
    const std::shared_ptr<AnimController> controller = controller_;
    const uint64_t epoch = epoch_;
    const auto& states = controller->states;

    const double currentFrom = current_.time;
    current_.time += step * states[current_.state].speed;
    double leavingFrom = 0.0;
    float weight = 1.0f;
    if (fading_) {
        leavingFrom = leaving_.time;
        leaving_.time += step * states[leaving_.state].speed;
        fadeElapsed_ += static_cast<float>(step);
        // Begin starts a fade only for a duration above 0, so this never divides by zero. After
        // 0.05 s of a 0.2 s fade the new state weighs 0.25 and the old one 0.75.
        weight = std::min(fadeElapsed_ / fadeDuration_, 1.0f);
    }

    auto rootDelta = [&](const Playhead& head, double from) {
        const AnimController::State& s = states[head.state];
        return s.clip ? s.clip->RootDelta(from, head.time, s.loop) : glm::vec3(0.0f);
    };
    deltaPosition_ = rootDelta(current_, currentFrom) * weight;
    if (fading_) deltaPosition_ += rootDelta(leaving_, leavingFrom) * (1.0f - weight);
    if (applyRootMotion && deltaPosition_ != glm::vec3(0.0f)) {
        Transform& t = transform();
        // The delta is in the object's own space, so it is scaled and then rotated before being
        // added to the local position.
        t.SetLocalPosition(t.localPosition() + t.localRotation() * (t.localScale() * deltaPosition_));
    }

    // False means a handler restarted or disabled the animator, so the playheads and times held
    // here no longer apply.
    if (fading_ && !FireEvents(leaving_, leavingFrom, leaving_.time, epoch)) return;
    if (!FireEvents(current_, currentFrom, current_.time, epoch)) return;
    if (fading_ && fadeElapsed_ >= fadeDuration_) {
        fading_ = false;
        leaving_ = Playhead{};
    }

    // These are tried even during a fade; the state being faded in then becomes the one left, and
    // the older one is dropped.
    for (const AnimController::Transition& t : controller->anyStateTransitions) {
        if (t.to == current_.state && !t.canTransitionToSelf) continue;
        if (ConditionsHold(t)) {
            Begin(t);
            return;
        }
    }
    // The state's own transitions wait for the fade to end. One that ended above no longer blocks
    // them this frame.
    if (fading_) return;
    for (const AnimController::Transition& t : states[current_.state].transitions) {
        if (t.hasExitTime && !ExitTimeReached(t, currentFrom, current_.time)) continue;
        if (ConditionsHold(t)) {
            Begin(t);
            return;
        }
    }
}

// Returns false when a handler restarted or disabled the animator, which must stop the caller too.
// The fresh mark is cleared before any handler runs.
bool Animator::FireEvents(Playhead& head, double from, double to, uint64_t epoch) {
    const AnimController::State& s = controller_->states[head.state];
    const bool fresh = head.fresh;
    head.fresh = false;
    if (!s.clip || s.clip->events.empty()) return true;
    const AnimClip& clip = *s.clip;
    const double length = clip.length;
    // Each frame covers (from, to]; a state's first frame also covers its start.
    auto fire = [&](double at, const AnimClip::Event& e) {
        if (!(at > from || (fresh && at == from)) || at > to) return true;
        gameObject().SendMessage(e.method, e.arg);
        // Disabling doesn't raise epoch_, hence the second test; disabling and enabling again
        // within a handler does, through OnEnable.
        return epoch_ == epoch && isActiveAndEnabled();
    };
    // Clamping both ends to the length leaves an empty range once the clip has finished, so its
    // last event doesn't repeat.
    if (!s.loop) {
        from = std::min(from, length);
        to = std::min(to, length);
        for (const AnimClip::Event& e : clip.events) {
            if (!fire(e.time, e)) return false;
        }
        return true;
    }
    // Visits each cycle the step touches, so a long frame skips nothing: with length 1 and a step
    // from 0.9 to 2.1, an event at 0.5 fires once, at 1.5, and one at 0 fires twice, at 1 and 2.
    const double lastCycle = std::floor(to / length);
    for (double cycle = std::floor(from / length); cycle <= lastCycle; cycle += 1.0) {
        for (const AnimClip::Event& e : clip.events) {
            if (!fire(cycle * length + e.time, e)) return false;
        }
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimController::Transition& t, double from, double to) const {
    const AnimController::State& s = controller_->states[current_.state];
    const double length = s.length();
    const double n0 = from / length;
    const double n1 = to / length;
    // From 1 upwards the exit time counts total cycles: 2.5 opens after two and a half and stays
    // open.
    if (!s.loop || t.exitTime >= 1.0f) return n1 >= t.exitTime;
    // The first crossing of exitTime + k after n0.
    const double crossing = t.exitTime + std::max(0.0, std::floor(n0 - t.exitTime) + 1.0);
    return crossing <= n1;
}

// An empty list holds, which lets a transition depend on its exit time alone. Triggers are only
// read here; Begin resets them once a transition is chosen.
bool Animator::ConditionsHold(const AnimController::Transition& t) const {
    for (const AnimController::Condition& c : t.conditions) {
        const ParameterValue& v = values_[c.parameter];
        const bool isInt = controller_->parameters[c.parameter].kind == Kind::Int;
        bool holds = false;
        switch (c.test) {
            case Test::IsTrue: holds = v.flag; break;
            case Test::IsFalse: holds = !v.flag; break;
            case Test::Greater: holds = isInt ? v.integer > c.integer : v.number > c.number; break;
            case Test::Less: holds = isInt ? v.integer < c.integer : v.number < c.number; break;
            case Test::Equals: holds = isInt ? v.integer == c.integer : v.number == c.number; break;
            case Test::NotEqual: holds = isInt ? v.integer != c.integer : v.number != c.number; break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::Begin(const AnimController::Transition& t) {
    for (const AnimController::Condition& c : t.conditions) {
        if (controller_->parameters[c.parameter].kind == Kind::Trigger) values_[c.parameter].flag = false;
    }
    if (t.duration > 0.0f) {
        // The old state keeps its time and plays on while it fades out, so a transition to itself
        // blends two times of one clip.
        leaving_ = current_;
        fading_ = true;
        fadeElapsed_ = 0.0f;
        fadeDuration_ = t.duration;
    } else {
        fading_ = false;
        leaving_ = Playhead{};
    }
    // The fresh mark lets an event at time 0 fire in the next Advance.
    current_ = Playhead{t.to, 0.0, true};
}

void Animator::SamplePlayhead(const Playhead& head, Pose& out) const {
    const AnimController::State& s = controller_->states[head.state];
    if (!s.clip) {
        out = Pose();
        return;
    }
    const double length = s.clip->length;
    // A loop wraps, so 2.5 s into a 1 s clip samples 0.5; otherwise the last frame is held.
    const double t = s.loop ? std::fmod(head.time, length) : std::min(head.time, length);
    s.clip->Sample(static_cast<float>(t), out);
}

Pose Animator::pose() const {
    Pose out;
    if (!controller_ || current_.state < 0) return out;
    SamplePlayhead(current_, out);
    if (!fading_) return out;
    Pose from;
    SamplePlayhead(leaving_, from);
    // Blends from the old pose by the same fraction that weights root motion, so pose and movement
    // agree.
    from.BlendTowards(out, std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f));
    return from;
}

}  // namespace engine
