// Controller files: content/anim/<name>.controller.json, loaded as the asset
// "anim/<name>.controller".
//
//   {
//     "parameters": {
//       "Punch": "trigger",
//       "Run": "bool",                               starts false
//       "MovementSpeed": "float",                    starts 0
//       "Combo": {"type": "int", "default": 2}       any kind may give a default
//     },
//     "defaultState": "Idle",
//     "states": {
//       "Idle": {"clip": "@anim/idle.clip"},
//       "Walk": {"clip": "@anim/walk.clip", "speed": 1.2},
//       "Jab":  {"clip": "@anim/jab.clip", "loop": false}    loop overrides the clip's
//     },
//     "transitions": [
//       {"from": "any", "to": "Jab", "conditions": ["Punch"], "duration": 0.05},
//       {"from": "Idle", "to": "Walk", "conditions": [["MovementSpeed", "greater", 0.1]],
//        "duration": 0.2},
//       {"from": "Jab", "to": "Idle", "exitTime": 0.9, "duration": 0.1}
//     ]
//   }
//
// A state without a clip holds the rest pose and counts one second as its length.
// "any" is the any-state, so no state may be called that.
//
// Conditions (all must hold): "Name" - the trigger is set or the bool is true;
// ["Name", false] / ["Name", true] - a bool's value; ["Name", "greater" | "less" |
// "equals" | "notEqual", number] - a float or int against the number (an int wants an
// integer). A transition that fires resets the triggers of its conditions; a trigger that
// no transition uses stays set.
//
// exitTime (normalized time of the source state; present = the transition has one) holds
// the transition back until the state has played that far: on a looping state below 1 it
// opens on each cycle's crossing only, otherwise it stays open once reached. duration is
// the cross-fade in seconds (0 cuts). An any-state transition needs conditions, has no
// exitTime, and leaves a state for itself only with "canTransitionToSelf": true. Any-state
// transitions are tried first, then the current state's, each list in file order; the
// first that holds is taken, at most one a frame.
//
// An override file plays another controller's states, parameters and transitions with some
// of its clips swapped, so a variant never drifts from its base:
//
//   {"base": "@anim/player.controller", "clips": {"Idle": "@anim/player_gun_aim.clip"}}
#include "engine/anim/AnimControllerParser.h"

#include "engine/anim/AnimFileReader.h"
#include "engine/core/Content.h"
#include "engine/core/ContentError.h"

namespace engine {
namespace {
using Kind = AnimController::ParameterKind;
using Test = AnimController::Test;

constexpr const char* kAnyState = "any";

void ReadParameter(const AnimFileReader& in, const std::string& name, const Json& j, const std::string& path,
                   AnimController::Parameter& p) {
    const Json* type = &j;
    const Json* fallback = nullptr;
    if (j.is_object()) {
        in.ExpectObject(j, path, {"type", "default"});
        type = &in.Require(j, "type", path);
        if (j.contains("default")) fallback = &j["default"];
    }
    const std::string kind = in.String(*type, j.is_object() ? path + "/type" : path);
    p.name = name;
    const std::string at = path + "/default";
    if (kind == "trigger" || kind == "bool") {
        p.kind = kind == "trigger" ? Kind::Trigger : Kind::Bool;
        if (fallback) p.defaultBool = in.Bool(*fallback, at);
    } else if (kind == "float") {
        p.kind = Kind::Float;
        if (fallback) p.defaultFloat = in.Number(*fallback, at);
    } else if (kind == "int") {
        p.kind = Kind::Int;
        if (fallback) p.defaultInt = in.Integer(*fallback, at);
    } else {
        in.Fail(j.is_object() ? path + "/type" : path, "expected \"trigger\", \"bool\", \"float\" or \"int\"");
    }
}

AnimController::Condition ReadCondition(const AnimFileReader& in, const AnimController& c, const Json& j,
                                        const std::string& path) {
    AnimController::Condition cond;
    const Json& nameJson = j.is_array() && !j.empty() ? j[0] : j;
    const std::string namePath = j.is_array() ? path + "/0" : path;
    if (!nameJson.is_string()) in.Fail(path, "expected \"Name\", [\"Name\", bool] or [\"Name\", test, number]");
    const std::string name = nameJson.get<std::string>();
    cond.parameter = c.FindParameter(name);
    if (cond.parameter < 0) in.Fail(namePath, "unknown parameter '" + name + "'");
    const Kind kind = c.parameters[cond.parameter].kind;

    if (j.is_string() || j.size() == 1) {
        if (kind != Kind::Trigger && kind != Kind::Bool) in.Fail(path, "'" + name + "' is not a trigger or bool");
        cond.test = Test::IsTrue;
    } else if (j.size() == 2) {
        if (kind != Kind::Bool) in.Fail(path, "'" + name + "' is not a bool");
        cond.test = in.Bool(j[1], path + "/1") ? Test::IsTrue : Test::IsFalse;
    } else if (j.size() == 3) {
        if (kind != Kind::Float && kind != Kind::Int) in.Fail(path, "'" + name + "' is not a float or int");
        const std::string op = in.String(j[1], path + "/1");
        if (op == "greater") cond.test = Test::Greater;
        else if (op == "less") cond.test = Test::Less;
        else if (op == "equals") cond.test = Test::Equals;
        else if (op == "notEqual") cond.test = Test::NotEqual;
        else in.Fail(path + "/1", "expected \"greater\", \"less\", \"equals\" or \"notEqual\"");
        if (kind == Kind::Int) cond.integer = in.Integer(j[2], path + "/2");
        else cond.number = in.Number(j[2], path + "/2");
    } else {
        in.Fail(path, "expected \"Name\", [\"Name\", bool] or [\"Name\", test, number]");
    }
    return cond;
}

int StateIndex(const AnimFileReader& in, const AnimController& c, const Json& j, const std::string& path) {
    const std::string name = in.String(j, path);
    const int index = c.FindState(name);
    if (index < 0) in.Fail(path, "unknown state '" + name + "'");
    return index;
}

std::shared_ptr<AnimClip> LoadClip(const AnimFileReader& in, const Json& j, const std::string& path) {
    const std::string ref = in.String(j, path);
    if (ref.rfind('@', 0) != 0) in.Fail(path, "expected an asset reference \"@anim/name.clip\"");
    try {
        return Assets::Load<AnimClip>(ref.substr(1));
    } catch (const ContentError& e) {
        in.Fail(path, "clip " + ref + " did not load: " + e.what());
    }
    return nullptr;
}
}  // namespace

std::shared_ptr<AnimController> AnimControllerParser::ParseOverride(const AnimFileReader& in, const Json& doc) {
    in.ExpectObject(doc, "", {"base", "clips"});
    const std::string ref = in.String(doc["base"], "/base");
    if (ref.rfind('@', 0) != 0) in.Fail("/base", "expected an asset reference \"@anim/name.controller\"");
    std::shared_ptr<AnimController> base;
    try {
        base = Assets::Load<AnimController>(ref.substr(1));
    } catch (const ContentError& e) {
        in.Fail("/base", "controller " + ref + " did not load: " + e.what());
    }
    auto c = std::make_shared<AnimController>(*base);
    const Json& clips = in.Require(doc, "clips", "");
    if (!clips.is_object()) in.Fail("/clips", "expected an object of state name -> clip");
    for (auto it = clips.begin(); it != clips.end(); ++it) {
        const std::string path = "/clips/" + it.key();
        const int index = c->FindState(it.key());
        if (index < 0) in.Fail(path, "the base has no state '" + it.key() + "'");
        AnimController::State& state = c->states[index];
        state.clip = LoadClip(in, it.value(), path);
        state.loop = state.clip->loop;
    }
    return c;
}

std::shared_ptr<AnimController> AnimControllerParser::Parse(const Json& doc, const std::string& file) {
    const AnimFileReader in(file);
    if (doc.is_object() && doc.contains("base")) return ParseOverride(in, doc);
    in.ExpectObject(doc, "", {"parameters", "defaultState", "states", "transitions"});
    auto c = std::make_shared<AnimController>();

    if (doc.contains("parameters")) {
        const Json& params = doc["parameters"];
        if (!params.is_object()) in.Fail("/parameters", "expected an object of name -> kind");
        for (auto it = params.begin(); it != params.end(); ++it) {
            AnimController::Parameter p;
            ReadParameter(in, it.key(), it.value(), "/parameters/" + it.key(), p);
            c->parameters.push_back(std::move(p));
        }
    }

    const Json& states = in.Require(doc, "states", "");
    if (!states.is_object() || states.empty()) in.Fail("/states", "expected an object of state name -> state");
    for (auto it = states.begin(); it != states.end(); ++it) {
        const std::string path = "/states/" + it.key();
        if (it.key() == kAnyState) in.Fail(path, "\"any\" names the any-state");
        in.ExpectObject(it.value(), path, {"clip", "speed", "loop"});
        AnimController::State s;
        s.name = it.key();
        if (it.value().contains("clip")) {
            s.clip = LoadClip(in, it.value()["clip"], path + "/clip");
            s.loop = s.clip->loop;
        }
        if (it.value().contains("speed")) {
            s.speed = in.Number(it.value()["speed"], path + "/speed");
            if (s.speed < 0.0f) in.Fail(path + "/speed", "must not be negative");
        }
        if (it.value().contains("loop")) s.loop = in.Bool(it.value()["loop"], path + "/loop");
        c->states.push_back(std::move(s));
    }
    c->defaultState = StateIndex(in, *c, in.Require(doc, "defaultState", ""), "/defaultState");

    if (doc.contains("transitions")) {
        const Json& list = doc["transitions"];
        if (!list.is_array()) in.Fail("/transitions", "expected a list of transitions");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string path = "/transitions/" + std::to_string(i);
            const Json& j = list[i];
            in.ExpectObject(j, path, {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"});
            const Json& from = in.Require(j, "from", path);
            const bool fromAny = from.is_string() && from.get<std::string>() == kAnyState;
            const int fromState = fromAny ? -1 : StateIndex(in, *c, from, path + "/from");
            AnimController::Transition t;
            t.to = StateIndex(in, *c, in.Require(j, "to", path), path + "/to");
            if (j.contains("conditions")) {
                const Json& conds = j["conditions"];
                if (!conds.is_array()) in.Fail(path + "/conditions", "expected a list of conditions");
                for (size_t k = 0; k < conds.size(); ++k) {
                    t.conditions.push_back(ReadCondition(in, *c, conds[k], path + "/conditions/" + std::to_string(k)));
                }
            }
            if (j.contains("exitTime")) {
                if (fromAny) in.Fail(path + "/exitTime", "an any-state transition has no exit time");
                t.hasExitTime = true;
                t.exitTime = in.Number(j["exitTime"], path + "/exitTime");
                if (t.exitTime < 0.0f) in.Fail(path + "/exitTime", "must not be negative");
            }
            if (j.contains("duration")) {
                t.duration = in.Number(j["duration"], path + "/duration");
                if (t.duration < 0.0f) in.Fail(path + "/duration", "must not be negative");
            }
            if (j.contains("canTransitionToSelf")) {
                if (!fromAny) in.Fail(path + "/canTransitionToSelf", "only any-state transitions have this");
                t.canTransitionToSelf = in.Bool(j["canTransitionToSelf"], path + "/canTransitionToSelf");
            }
            if (t.conditions.empty() && !t.hasExitTime) {
                in.Fail(path, fromAny ? "an any-state transition needs conditions" : "needs conditions or an exitTime");
            }
            (fromAny ? c->anyStateTransitions : c->states[fromState].transitions).push_back(std::move(t));
        }
    }
    return c;
}

std::shared_ptr<AnimController> AnimControllerParser::Load(const std::string& key) {
    const std::string file = Content::Path(key + ".json");
    return Parse(Content::ReadJson(file), file);
}

}  // namespace engine
