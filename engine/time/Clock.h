#pragma once
// Where frame times come from: the wall clock in the window, a fixed step headless.
#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the previous call (the first call returns the frame length guess).
    virtual double NextFrameSeconds() = 0;
};

class ManualClock : public Clock {
public:
    explicit ManualClock(double frameSeconds) : frame_(frameSeconds) {}
    double NextFrameSeconds() override { return frame_; }
    void SetFrameSeconds(double s) { frame_ = s; }

private:
    double frame_;
};

class RealClock : public Clock {
public:
    double NextFrameSeconds() override {
        const auto now = std::chrono::steady_clock::now();
        if (!started_) {
            started_ = true;
            last_ = now;
            return 1.0 / 60.0;
        }
        const double dt = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return dt;
    }

private:
    bool started_ = false;
    std::chrono::steady_clock::time_point last_;
};

}  // namespace engine
