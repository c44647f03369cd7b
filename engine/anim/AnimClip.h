#pragma once
// An animation clip: the mannequin's joint rotations over time, a pelvis offset, a
// root-motion curve and named events. Loaded from content/anim/*.clip.json (the file
// format is described in AnimClipParser.cpp).
#include <string>
#include <vector>

#include "engine/anim/Joint.h"
#include "engine/anim/Pose.h"
#include "engine/anim/Vec3Curve.h"
#include "engine/core/Asset.h"
#include "engine/core/Value.h"

namespace engine {

class AnimClip : public Asset {
public:
    // A method called by name on the animator's object when the playhead crosses time.
    struct Event {
        float time = 0.0f;
        std::string method;
        Value arg;
    };
    // Euler degrees of one joint (the joints a clip leaves out stay at rest).
    struct Track {
        Joint joint = Joint::Pelvis;
        Vec3Curve euler;
    };

    float length = 1.0f;  // seconds, > 0
    bool loop = false;
    std::vector<Track> tracks;
    Vec3Curve pelvisOffset;
    Vec3Curve rootMotion;       // position of the model in its own frame; sampled without wrap
    std::vector<Event> events;  // by time; on a looping clip every time is below length

    // The pose at clip time t (0..length; a looping clip wraps its curves).
    void Sample(float t, Pose& out) const;
    // How far the root curve moves between two playhead times, unwrapped seconds with
    // from <= to. Played looping, every wrap adds one whole cycle's travel; played once,
    // the playhead stops at length.
    glm::vec3 RootDelta(double from, double to, bool looping) const;
};

}  // namespace engine
