#pragma once
// The frame, in one place. Order:
//   1 input  2 fixed steps (pending Starts, FixedUpdate, physics, contacts, fixed-step routines)
//   3 pending Starts, Update  4 due Invokes, then routines  5 animators  6 LateUpdate
//   7 drawing  8 deferred destruction (then a requested scene load, then the end-of-frame hooks)
// Start runs once, before the behaviour's first FixedUpdate or Update, whichever comes
// first: all pending behaviours start in one pass ahead of each fixed step's FixedUpdate
// walk and ahead of the Update walk. So a behaviour made or enabled during a frame starts
// before its first fixed step, and one made during the fixed steps starts before Update
// of that same frame. A behaviour that has not started gets no LateUpdate.
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;
class World;

class FrameLoop {
public:
    static void RunFrame(World& world, double unscaledSeconds);

private:
    static void StartPending(World& world);
    template <class Fn>
    static void WalkStep(std::vector<Behaviour*>& list, uint8_t skipBit, Fn&& call);
};

}  // namespace engine
