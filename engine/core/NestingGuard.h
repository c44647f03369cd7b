#pragma once
// Counts one pass of a re-entrant loop (a raise, a resume or call loop) and tidies up when
// the outermost pass ends, also when it ends by an exception: a count left raised would
// keep finished entries in the list for good.
#include <utility>

namespace engine {

template <class Tidy>
class NestingGuard {
public:
    NestingGuard(int& depth, Tidy tidy) : depth_(depth), tidy_(std::move(tidy)) { ++depth_; }
    ~NestingGuard() {
        if (--depth_ == 0) tidy_();
    }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    int& depth_;
    Tidy tidy_;
};

}  // namespace engine
