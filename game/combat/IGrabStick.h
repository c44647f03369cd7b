#pragma once
// What the fighters need of the on-screen stick around a grab: to stop it following the
// finger while the player holds or is held, to ask whether it is stopped, and to free it
// when the grab is over. The stick component offers it; fighters find it under the level's
// joystick object with GetComponentInChildren and do without while it is missing.
class IGrabStick {
public:
    virtual ~IGrabStick() = default;
    virtual bool StoppedForGrab() const = 0;
    virtual void StopForGrab(bool stop) = 0;
    // A grab or throw is over: the stick follows the finger again and its knob glides home.
    virtual void ReleaseAfterGrab() = 0;
};
