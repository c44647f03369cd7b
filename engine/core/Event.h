#pragma once
// A class-wide event: listeners subscribe with a key (usually `this`) and unsubscribe
// with the same key. Raising while listeners come and go is safe: a listener removed
// during a raise is not called afterwards, one added is called from the next raise on.
// Each listener lives in a block of its own that a raise holds while calling it, so a
// handler that subscribes (and so grows the list) never runs from freed storage.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/NestingGuard.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(const void* key, Handler handler) {
        listeners_.push_back(std::make_shared<Listener>(Listener{key, std::move(handler), true}));
    }

    void Unsubscribe(const void* key) {
        for (const auto& l : listeners_) {
            if (l->key == key) l->live = false;
        }
        if (depth_ == 0) Compact();
    }

    bool HasListener(const void* key) const {
        for (const auto& l : listeners_) {
            if (l->key == key && l->live) return true;
        }
        return false;
    }

    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& l : listeners_) n += l->live ? 1 : 0;
        return n;
    }

    void Raise(Args... args) {
        NestingGuard pass(depth_, [this] { Compact(); });
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            const std::shared_ptr<Listener> l = listeners_[i];
            if (l->live) l->handler(args...);
        }
    }

    void Clear() {
        for (const auto& l : listeners_) l->live = false;
        if (depth_ == 0) Compact();
    }

private:
    struct Listener {
        const void* key;
        Handler handler;
        bool live;
    };

    void Compact() {
        std::erase_if(listeners_, [](const std::shared_ptr<Listener>& l) { return !l->live; });
    }

    std::vector<std::shared_ptr<Listener>> listeners_;
    int depth_ = 0;
};

}  // namespace engine
