#pragma once
// An animator controller: parameters, states playing clips, and the transitions between
// them. Loaded from content/anim/*.controller.json (format in AnimControllerParser.cpp);
// Animator runs it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimClip.h"
#include "engine/core/Asset.h"

namespace engine {

class AnimController : public Asset {
public:
    enum class ParameterKind { Trigger, Bool, Float, Int };

    struct Parameter {
        std::string name;
        ParameterKind kind = ParameterKind::Trigger;
        bool defaultBool = false;
        float defaultFloat = 0.0f;
        int defaultInt = 0;
    };

    // IsTrue: a trigger is set or a bool is true. IsFalse: a bool is false.
    enum class Test { IsTrue, IsFalse, Greater, Less, Equals, NotEqual };

    struct Condition {
        int parameter = 0;
        Test test = Test::IsTrue;
        float number = 0.0f;  // threshold of a float parameter
        int integer = 0;      // threshold of an int parameter
    };

    struct Transition {
        int to = 0;
        std::vector<Condition> conditions;  // all must hold
        bool hasExitTime = false;
        float exitTime = 0.0f;     // normalized time of the source state
        float duration = 0.0f;     // cross-fade, seconds
        bool canTransitionToSelf = false;  // any-state transitions only
    };

    struct State {
        std::string name;
        std::shared_ptr<AnimClip> clip;  // none: holds the rest pose for one second
        float speed = 1.0f;
        bool loop = false;
        std::vector<Transition> transitions;

        float length() const { return clip ? clip->length : 1.0f; }
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> anyStateTransitions;  // tried before the current state's own
    int defaultState = 0;

    // Index of the named parameter or state, -1 when there is none.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
};

}  // namespace engine
