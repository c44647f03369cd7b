#pragma once
// Animator: runs an animator controller on its object. Game code sets parameters; the
// animation system advances every animator once a frame by the scaled frame time
// (transitions, clip events, root motion), so a time scale of 0 freezes them all.
//
// Clip events call their method by name on every component of this object that has it
// (SendMessage), once each time the playhead crosses the event: a long frame that crosses
// several fires each, a loop that wraps fires again. While a cross-fade runs, the state
// being left keeps playing and firing its events until the fade ends; a transition that
// interrupts a fade drops the state that was being left. An event at time 0 fires when
// its state is entered, on the state's first frame.
//
// Disabling the animator (or its object) or swapping its controller keeps nothing: it
// starts again at the default state with the parameters at their defaults.
#include <glm/glm.hpp>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimController.h"
#include "engine/anim/Pose.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AnimatorSystem;

class Animator : public Behaviour {
    ALLEY_COMPONENT(Animator, Behaviour)

public:
    // The root curve's change moves this object's local position (in its own frame,
    // scaled by its local scale); a parent may fold that offset into its own position.
    bool applyRootMotion = false;
    // Playback rate of everything; 0 pauses this animator.
    float speed = 1.0f;

    const std::shared_ptr<AnimController>& controller() const { return controller_; }
    // A different controller restarts at its default state; the same one changes nothing.
    void SetController(std::shared_ptr<AnimController> controller);

    // Parameters by name. A name the controller lacks, or a setter of the wrong kind, is
    // logged once per animator and name and otherwise ignored; getters then read false/0.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    bool GetBool(const std::string& name) const;  // also reads whether a trigger is set
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    // The state playing (during a cross-fade, the one being entered); "" without a controller.
    const std::string& currentStateName() const;
    bool IsInState(const std::string& name) const { return currentStateName() == name; }
    // Seconds played in the current state over its clip length; keeps counting past 1
    // (2.5 = two and a half loops).
    float normalizedTime() const;
    bool IsInTransition() const { return fading_; }
    // The root-motion change of the last frame in this object's frame, whether or not it
    // was applied.
    const glm::vec3& deltaPosition() const { return deltaPosition_; }

    // The pose to draw: the current state's clip, cross-faded with the state being left.
    Pose pose() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;

    struct Playhead {
        int state = -1;
        double time = 0.0;  // seconds into the clip, unwrapped
        bool fresh = true;  // not yet advanced: an event at the start is still ahead
    };
    struct ParameterValue {
        bool flag = false;  // triggers and bools
        float number = 0.0f;
        int integer = 0;
    };

    // Called by the animation system once a frame with the scaled frame time.
    void Advance(float deltaTime);
    void Restart();
    // False when an event handler restarted, swapped or switched off this animator.
    bool FireEvents(Playhead& head, double from, double to, uint64_t epoch);
    bool ExitTimeReached(const AnimController::Transition& t, double from, double to) const;
    bool ConditionsHold(const AnimController::Transition& t) const;
    void Begin(const AnimController::Transition& t);
    void SamplePlayhead(const Playhead& head, Pose& out) const;
    // The parameter's index when it exists with one of the kinds, else logs once and -1.
    int Lookup(const std::string& name, std::initializer_list<AnimController::ParameterKind> kinds) const;

    std::shared_ptr<AnimController> controller_;
    std::vector<ParameterValue> values_;
    Playhead current_;
    Playhead leaving_;
    bool fading_ = false;
    float fadeElapsed_ = 0.0f;
    float fadeDuration_ = 0.0f;
    glm::vec3 deltaPosition_{0.0f};
    uint64_t epoch_ = 0;  // bumped by every restart
    bool restartOnEnable_ = false;
    mutable std::vector<std::string> warned_;
};

}  // namespace engine
