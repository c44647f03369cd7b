// Clip files: content/anim/<name>.clip.json, loaded as the asset "anim/<name>.clip".
//
//   {
//     "length": 0.8,               seconds, > 0
//     "loop": true,                optional, default false
//     "interpolation": "smooth",   optional: "smooth" (default; passes through every key,
//                                  easing in and out at the ends of a clip that does not loop)
//                                  or "linear"
//     "keys": {                    joint name -> [[time, [x, y, z]], ...], times increasing;
//       "leftThigh":  [[0, [-25, 0, 0]], [0.4, [20, 0, 0]]],      only joints that move
//       "rightThigh": [[0, [20, 0, 0]], [0.4, [-25, 0, 0]]]
//     },
//     "pelvisOffset": [[0, [0, 0, 0]], [0.2, [0, -0.03, 0]]],    optional, metres
//     "rootMotion": [[0, [0, 0, 0]], [0.8, [0, 0, 1.2]]],        optional, metres
//     "events": [{"time": 0.18, "method": "Check4Hit"},
//                {"time": 0.05, "method": "PlaySFX", "arg": "Whoosh"}]
//   }
//
// Joints: pelvis, spine, chest, neck, head, leftUpperArm, leftForearm, leftHand,
// rightUpperArm, rightForearm, rightHand, leftThigh, leftShin, leftFoot, rightThigh,
// rightShin, rightFoot. A joint without keys stays at rest: standing straight, arms hanging.
//
// Angles are Euler degrees of the joint's local rotation, applied z, then x, then y. The
// figure faces +z, up is +y, its left is +x. For a hanging limb (arms, legs) +x swings the
// far end backwards and -x forwards, so knees bend with +x and elbows with -x; +z swings a
// limb towards the figure's left (left arm out: +z, right arm out: -z). For the upright
// joints (pelvis, spine, chest, neck, head) +x leans forward, +y turns to the figure's left
// and +z tilts towards its right. Feet point forward: +x points the toes down.
//
// A looping clip wraps: after its last key each curve runs back to its first key, so keys
// lie in [0, length) and the first key is not repeated at the end. A clip that does not
// loop holds its first and last values outside its keys; keys lie in [0, length].
//
// rootMotion is the model's position in its own frame over the clip. It never wraps:
// a looping clip travels its last value minus its first value on every cycle, so give it
// a key at length. The animator moves its object by the change of this curve while
// applyRootMotion is on.
//
// Events call method on every component of the animator's object that has it, once each
// time the playhead crosses time (see Animator.h). arg is optional: true/false is a bool,
// 3 an int, 3.0 or 0.5 a float, "text" a string. Event times lie in [0, length], or in
// [0, length) on a looping clip.
#include "engine/anim/AnimClipParser.h"

#include <algorithm>

#include "engine/anim/AnimFileReader.h"
#include "engine/anim/Rig.h"
#include "engine/core/Content.h"

namespace engine {
namespace {
Value EventArg(const AnimFileReader& in, const Json& j, const std::string& path) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_number_float()) return j.get<float>();
    if (j.is_string()) return j.get<std::string>();
    in.Fail(path, "expected a bool, a number or a string");
}
}  // namespace

std::shared_ptr<AnimClip> AnimClipParser::Parse(const Json& doc, const std::string& file) {
    const AnimFileReader in(file);
    in.ExpectObject(doc, "", {"length", "loop", "interpolation", "keys", "pelvisOffset", "rootMotion", "events"});
    auto clip = std::make_shared<AnimClip>();

    clip->length = in.Number(in.Require(doc, "length", ""), "/length");
    if (!(clip->length > 0.0f)) in.Fail("/length", "must be above 0");
    if (doc.contains("loop")) clip->loop = in.Bool(doc["loop"], "/loop");
    bool smooth = true;
    if (doc.contains("interpolation")) {
        const std::string mode = in.String(doc["interpolation"], "/interpolation");
        if (mode != "smooth" && mode != "linear") in.Fail("/interpolation", "expected \"smooth\" or \"linear\"");
        smooth = mode == "smooth";
    }

    if (doc.contains("keys")) {
        const Json& keys = doc["keys"];
        if (!keys.is_object()) in.Fail("/keys", "expected an object of joint name -> keys");
        for (auto it = keys.begin(); it != keys.end(); ++it) {
            const std::string path = "/keys/" + it.key();
            const auto joint = Rig::Find(it.key());
            if (!joint) in.Fail(path, "unknown joint '" + it.key() + "'");
            clip->tracks.push_back({*joint, in.Curve(it.value(), path, clip->length, clip->loop, smooth)});
        }
    }
    if (doc.contains("pelvisOffset")) {
        clip->pelvisOffset = in.Curve(doc["pelvisOffset"], "/pelvisOffset", clip->length, clip->loop, smooth);
    }
    if (doc.contains("rootMotion")) {
        clip->rootMotion = in.Curve(doc["rootMotion"], "/rootMotion", clip->length, false, smooth);
    }

    if (doc.contains("events")) {
        const Json& events = doc["events"];
        if (!events.is_array()) in.Fail("/events", "expected a list of events");
        for (size_t i = 0; i < events.size(); ++i) {
            const std::string path = "/events/" + std::to_string(i);
            const Json& e = events[i];
            in.ExpectObject(e, path, {"time", "method", "arg"});
            AnimClip::Event event;
            event.time = in.Number(in.Require(e, "time", path), path + "/time");
            const bool outside = event.time < 0.0f || event.time > clip->length || (clip->loop && event.time >= clip->length);
            if (outside) in.Fail(path + "/time", clip->loop ? "outside [0, length) of a looping clip" : "outside [0, length]");
            event.method = in.String(in.Require(e, "method", path), path + "/method");
            if (event.method.empty()) in.Fail(path + "/method", "empty method name");
            if (e.contains("arg")) event.arg = EventArg(in, e["arg"], path + "/arg");
            clip->events.push_back(std::move(event));
        }
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimClip::Event& a, const AnimClip::Event& b) { return a.time < b.time; });
    }
    return clip;
}

std::shared_ptr<AnimClip> AnimClipParser::Load(const std::string& key) {
    const std::string file = Content::Path(key + ".json");
    return Parse(Content::ReadJson(file), file);
}

}  // namespace engine
