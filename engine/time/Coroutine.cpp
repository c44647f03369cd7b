/*
 * Runs the coroutines of one world and recycles their frames through a pool. Start takes the
 * handle out of a Routine, files it as an entry and runs it to its first wait. Each awaited value
 * passes through an await_transform, which makes it a WaitState kept in the promise, and the two
 * resume passes read that state to choose whom to wake. Ending goes in two steps: Kill destroys
 * the frame and nulls the handle, and Compact erases the entry later, because the passes walk
 * entries_ by index.
 */
#include "engine/time/Coroutine.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NestingGuard.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Size classes of 64 bytes up to 4 KiB; larger frames go to the heap directly.
constexpr size_t kClass = 64;
constexpr size_t kClasses = 64;

struct FramePool {
    void* free[kClasses] = {};
};

FramePool& Pool() {
    static FramePool pool;
    return pool;
}

// Rounds up to whole units: 64 bytes give class 1, 65 give class 2. Blocks of class c are c *
// kClass bytes long, so any frame of that class fits a recycled one.
size_t ClassOf(size_t size) { return (size + kClass - 1) / kClass; }
}  // namespace

void* Routine::promise_type::operator new(size_t size) {
    const size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    FramePool& p = Pool();
    // A free block stores the pointer to the next free one in its own first bytes, so the lists
    // need no memory of their own.
    if (void* block = p.free[c]) {
        p.free[c] = *static_cast<void**>(block);
        return block;
    }
    return ::operator new(c * kClass);
}

void Routine::promise_type::operator delete(void* ptr, size_t size) {
    // The size is the one operator new got, so both reach the same class and agree on whether the
    // block belongs to the pool or the heap.
    const size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(ptr);
        return;
    }
    FramePool& p = Pool();
    *static_cast<void**>(ptr) = p.free[c];
    p.free[c] = ptr;
}

namespace {
WaitState Wait(WaitKind kind) {
    WaitState w;
    w.kind = kind;
    return w;
}
}  // namespace

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
    WaitState w = Wait(WaitKind::Frame);
    const TimeState& t = *clock;
    // Ready wants frameCount to exceed this. A wait begun inside frame 7 stores 7 and ends in
    // frame 8. Between frames the count already names the coming frame, so with 8 it also stores 7
    // and that coming frame ends the wait.
    w.frame = t.inFrame ? t.frameCount : t.frameCount - 1;
    return {this, std::move(w)};
}
Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForFixedUpdate) {
    return {this, Wait(WaitKind::Fixed)};
}
Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSeconds s) {
    WaitState w = Wait(WaitKind::ScaledSeconds);
    w.until = clock->time + s.seconds;
    return {this, std::move(w)};
}
Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime s) {
    WaitState w = Wait(WaitKind::RealSeconds);
    w.until = clock->realtimeSinceStartup + s.seconds;
    return {this, std::move(w)};
}
Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil u) {
    WaitState w = Wait(WaitKind::Condition);
    w.condition = std::move(u.condition);
    return {this, std::move(w)};
}
Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitWhile u) {
    WaitState w = Wait(WaitKind::Condition);
    w.condition = [c = std::move(u.condition)] { return !c(); };
    return {this, std::move(w)};
}
Routine::promise_type::Awaiter Routine::promise_type::await_transform(CoroutineHandle other) {
    WaitState w = Wait(WaitKind::Routine);
    w.routine = other.id;
    return {this, std::move(w)};
}

Coroutines::~Coroutines() { Clear(); }

CoroutineHandle Coroutines::Start(Component& owner, Routine routine, std::string_view name) {
    // From here the Routine's destructor no longer frees the frame; each path below must destroy
    // it or hand it to an entry.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner.gameObject().activeInHierarchy() || owner.isDestroyed()) {
        Log::Warning("Coroutine couldn't be started because the game object '" + owner.gameObject().name +
                     "' is inactive!");
        h.destroy();
        return {};
    }
    const uint64_t id = nextId_++;
    // Must be set before the first resume: the body has not run yet, and its first co_await may
    // read the clock.
    h.promise().clock = &world_.time();
    entries_.push_back({id, Ref<Component>(&owner), &owner.gameObject(), name.empty() ? 0 : InternName(name), h, false, false});
    NestingGuard pass(depth_, [this] { Compact(); });
    Resume(entries_.size() - 1);
    return {id};
}

void Coroutines::Resume(size_t index) {
    Routine::Handle h = entries_[index].handle;
    entries_[index].running = true;
    h.resume();
    // The vector may have grown while the routine ran: index again.
    Entry& e = entries_[index];
    e.running = false;
    // Copied out because Kill destroys the promise that holds it. Rethrowing comes last, so the
    // entry is already ended when the exception leaves through Start or a resume pass.
    std::exception_ptr error = h.promise().error;
    if (h.done() || e.stopRequested) Kill(e);
    if (error) std::rethrow_exception(error);
}

void Coroutines::Kill(Entry& e) {
    if (!e.handle) return;
    if (e.running) {
        e.stopRequested = true;  // the frame is on the stack; finish when it suspends
        return;
    }
    Routine::Handle h = e.handle;
    // Cleared before destroy, since destructors of the routine's locals run there and may call
    // Stop again; Kill then finds no handle and returns.
    e.handle = nullptr;
    h.destroy();
}

bool Coroutines::Ready(const WaitState& w) const {
    const TimeState& t = world_.time();
    switch (w.kind) {
        case WaitKind::Frame: return t.frameCount > w.frame;
        // Fixed waits are picked by kind in ResumeFixed, so a frame pass must leave them alone.
        case WaitKind::Fixed: return false;
        // The tolerance absorbs rounding in the summed clock. Ten steps of 0.1 add up to just
        // under 1.0, and without it a one-second wait would last one more step.
        case WaitKind::ScaledSeconds: return t.time + 1e-9 >= w.until;
        case WaitKind::RealSeconds: return t.realtimeSinceStartup + 1e-9 >= w.until;
        case WaitKind::Condition: return !w.condition || w.condition();
        // Ids start at 1, so an empty handle matches no entry and the wait ends at the next check.
        case WaitKind::Routine: return !IsRunning(CoroutineHandle{w.routine});
    }
    return true;
}

void Coroutines::ResumeFrame() {
    NestingGuard pass(depth_, [this] { Compact(); });
    // Routines started during the pass land beyond count; Start has already run them to their
    // first wait, so they are not looked at again until the next pass.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        // A running entry is one whose resume led to this nested pass. Resuming a coroutine that
        // is not suspended is undefined behaviour.
        if (!entries_[i].handle || entries_[i].running) continue;
        if (!entries_[i].owner) {
            Kill(entries_[i]);
            continue;
        }
        if (Ready(entries_[i].handle.promise().wait)) Resume(i);
    }
}

void Coroutines::ResumeFixed() {
    NestingGuard pass(depth_, [this] { Compact(); });
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!entries_[i].handle || entries_[i].running) continue;
        if (entries_[i].handle.promise().wait.kind == WaitKind::Fixed) Resume(i);
    }
}

// Erasing shifts the indexes that Resume and the passes hold, so the Stop methods call this only
// at depth 0.
void Coroutines::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void Coroutines::Stop(CoroutineHandle handle) {
    for (Entry& e : entries_) {
        if (e.id == handle.id) Kill(e);
    }
    if (depth_ == 0) Compact();
}

void Coroutines::Stop(Component& owner, std::string_view name) {
    const NameId id = InternName(name);
    for (Entry& e : entries_) {
        if (e.owner == &owner && e.name == id && e.handle) Kill(e);
    }
    if (depth_ == 0) Compact();
}

void Coroutines::StopAll(Component& owner) {
    for (Entry& e : entries_) {
        if (e.owner == &owner) Kill(e);
    }
    if (depth_ == 0) Compact();
}

// The stored object pointer is only compared, never dereferenced, so matching does not depend on
// the owner reference.
void Coroutines::StopAllOnObject(const GameObject& object) {
    for (Entry& e : entries_) {
        if (e.object == &object) Kill(e);
    }
    if (depth_ == 0) Compact();
}

// A routine told to stop while running counts as ended at once, though its frame lives until it
// next suspends; routines waiting on it may go on.
bool Coroutines::IsRunning(CoroutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == handle.id && e.handle && !e.stopRequested; });
}

size_t Coroutines::RunningCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle && !e.stopRequested; }));
}

void Coroutines::Clear() {
    for (Entry& e : entries_) {
        if (e.handle) {
            e.handle.destroy();
            e.handle = nullptr;
        }
    }
    entries_.clear();
}

CoroutineHandle StartCoroutine(Component& owner, Routine routine, std::string_view name) {
    return owner.gameObject().world().coroutines().Start(owner, std::move(routine), name);
}
// Ids are numbered per scheduler, so the world that started the routine has to be the current one.
void StopCoroutine(CoroutineHandle handle) { World::Current().coroutines().Stop(handle); }
void StopCoroutine(Component& owner, std::string_view name) { owner.gameObject().world().coroutines().Stop(owner, name); }
void StopAllCoroutines(Component& owner) { owner.gameObject().world().coroutines().StopAll(owner); }

}  // namespace engine
