#pragma once
// The frame, in one place. Order:
//   1 input  2 fixed steps (FixedUpdate, physics, contacts, fixed-step routines)
//   3 Start, Update  4 due Invokes, then routines  5 animators  6 LateUpdate
//   7 drawing  8 deferred destruction (then a requested scene load)
namespace engine {

class World;

class FrameLoop {
public:
    static void RunFrame(World& world, double unscaledSeconds);
};

}  // namespace engine
