#pragma once
// Timed routines: C++20 coroutines started on a component. A routine runs at once up to
// its first wait, then resumes when its wait is over: next frame, next fixed step, scaled
// or real seconds, or a condition. Routines end when stopped or when their component's
// object is deactivated or destroyed; ending destroys the coroutine frame, so RAII locals
// (downloads, for instance) are cancelled with it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Name.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;
struct TimeState;
class World;

struct NextFrame {};
struct WaitForFixedUpdate {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

// Identifies a started routine; also awaitable: waits until that routine has ended.
struct CoroutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const CoroutineHandle&) const = default;
};

enum class WaitKind { Frame, Fixed, ScaledSeconds, RealSeconds, Condition, Routine };

struct WaitState {
    WaitKind kind = WaitKind::Frame;
    double until = 0.0;
    int64_t frame = 0;  // frame in which a next-frame wait began
    std::function<bool()> condition;
    uint64_t routine = 0;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;
        // The clock of the world the routine was started in; waits are measured on it.
        const TimeState* clock = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Awaiter {
            promise_type* promise;
            WaitState state;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) { promise->wait = std::move(state); }
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(NextFrame);
        Awaiter await_transform(WaitForFixedUpdate);
        Awaiter await_transform(WaitForSeconds w);
        Awaiter await_transform(WaitForSecondsRealtime w);
        Awaiter await_transform(WaitUntil w);
        Awaiter await_transform(WaitWhile w);
        Awaiter await_transform(CoroutineHandle other);

        // Frames come from a pool so steady play does not touch the heap.
        static void* operator new(size_t size);
        static void operator delete(void* p, size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// The scheduler of one world.
class Coroutines {
public:
    explicit Coroutines(World& world) : world_(world) {}
    ~Coroutines();

    CoroutineHandle Start(Component& owner, Routine routine, std::string_view name = {});
    void Stop(CoroutineHandle handle);
    void Stop(Component& owner, std::string_view name);
    void StopAll(Component& owner);
    void StopAllOnObject(const GameObject& object);
    bool IsRunning(CoroutineHandle handle) const;
    size_t RunningCount() const;
    // Entries held, ended ones included until the outermost resume loop tidies them.
    size_t HeldCount() const { return entries_.size(); }

    // Frame step 4: everything not waiting for a fixed step.
    void ResumeFrame();
    // After each physics step: routines waiting for a fixed step.
    void ResumeFixed();
    void Clear();

private:
    struct Entry {
        uint64_t id;
        Ref<Component> owner;
        const GameObject* object;
        NameId name;
        Routine::Handle handle;
        bool running;
        bool stopRequested;
    };
    void Resume(size_t index);
    bool Ready(const WaitState& w) const;
    void Kill(Entry& e);
    void Compact();

    World& world_;
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
};

// Convenience calls on the scheduler of the owner's world (a bare handle: the current world's).
CoroutineHandle StartCoroutine(Component& owner, Routine routine, std::string_view name = {});
void StopCoroutine(CoroutineHandle handle);
void StopCoroutine(Component& owner, std::string_view name);
void StopAllCoroutines(Component& owner);

}  // namespace engine
