/*
 * Keeps a list of calls to make by method name and makes each once the world's scaled clock
 * reaches its due time. Scheduling appends an entry, cancelling only clears its live flag, and
 * RunDue gathers the due entries by index, sorts them and calls them. A called method may
 * schedule, cancel or step time itself, so entries must keep their indices during a pass. The free
 * functions at the end forward to the invoker of the target's world.
 */
#include "engine/time/Invoker.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NestingGuard.h"
#include "engine/core/World.h"

namespace engine {

// A rate of 0 marks the entry as a single call.
void Invoker::Invoke(Component& target, std::string_view method, float delay) { InvokeRepeating(target, method, delay, 0.0f); }

void Invoker::InvokeRepeating(Component& target, std::string_view method, float delay, float rate) {
    const double now = world_.time().time;
    // Negative delays and rates become 0, so a delay of -1 is due at once but still waits for the
    // next RunDue. Nothing is merged: asking twice gives two entries and two calls.
    entries_.push_back({Ref<Component>(&target), InternName(method), now + std::max(0.0f, delay), std::max(0.0f, rate),
                        nextOrder_++, true});
}

void Invoker::Cancel(Component& target) {
    for (Entry& e : entries_) {
        // Only marked, since RunDue may be walking entries_ by index and an erase would shift
        // them.
        if (e.target == &target) e.live = false;
    }
}

void Invoker::Cancel(Component& target, std::string_view method) {
    const NameId id = InternName(method);
    for (Entry& e : entries_) {
        if (e.target == &target && e.method == id) e.live = false;
    }
}

bool Invoker::IsInvoking(const Component& target) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.live && e.target.get() == &target; });
}

bool Invoker::IsInvoking(const Component& target, std::string_view method) const {
    const NameId id = InternName(method);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.live && e.method == id && e.target.get() == &target; });
}

void Invoker::RunDue() {
    if (entries_.empty()) return;
    const double now = world_.time().time;
    NestingGuard pass(depth_, [this] { std::erase_if(entries_, [](const Entry& e) { return !e.live; }); });
    // Earliest first; equal times keep the order they were asked for. A nested RunDue
    // (a called method stepping time) would clobber the shared list, so it gets its own.
    std::vector<size_t> nested;
    std::vector<size_t>& due = depth_ == 1 ? due_ : nested;
    due.clear();
    // Entries added by the calls below are not in this list, so even a zero delay waits for
    // another RunDue.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].live && entries_[i].due <= now) due.push_back(i);
    }
    std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        const Entry& x = entries_[a];
        const Entry& y = entries_[b];
        return x.due != y.due ? x.due < y.due : x.order < y.order;
    });
    for (size_t i : due) {
        Entry& e = entries_[i];
        if (!e.live) continue;  // cancelled by an earlier call this frame
        Component* target = e.target.get();
        if (!target || target->isDestroyed()) {
            e.live = false;
            continue;
        }
        // Updated before the call, so that a Cancel made by the method itself holds and a single
        // call is already spent. A repeating entry moves one step per pass: with due 1.0, rate 0.5
        // and now 2.2 it is called once and due becomes 1.5, leaving the rest to later passes.
        if (e.rate > 0.0f) {
            e.due += e.rate;
        } else {
            e.live = false;
        }
        const NameId method = e.method;  // entries_ may grow during the call
        if (const MethodInfo* m = target->type().FindMethod(method)) {
            m->call(target, Value{});
        } else {
            Log::Warning("Trying to Invoke method: " + target->type().name + "." + NameText(method) +
                         " couldn't be called.");
        }
    }
}

namespace {
Invoker& InvokerOf(const Component& target) { return target.gameObject().world().invoker(); }
}  // namespace

void Invoke(Component& target, std::string_view method, float delay) { InvokerOf(target).Invoke(target, method, delay); }
void InvokeRepeating(Component& target, std::string_view method, float delay, float rate) {
    InvokerOf(target).InvokeRepeating(target, method, delay, rate);
}
void CancelInvoke(Component& target) { InvokerOf(target).Cancel(target); }
void CancelInvoke(Component& target, std::string_view method) { InvokerOf(target).Cancel(target, method); }
bool IsInvoking(const Component& target) { return InvokerOf(target).IsInvoking(target); }
bool IsInvoking(const Component& target, std::string_view method) { return InvokerOf(target).IsInvoking(target, method); }

}  // namespace engine
