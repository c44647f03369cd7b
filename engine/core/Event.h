#pragma once
// A class-wide event: listeners subscribe with a key (usually `this`) and unsubscribe
// with the same key. Raising while listeners come and go is safe: a listener removed
// during a raise is not called afterwards, one added is called from the next raise on.
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(const void* key, Handler handler) {
        listeners_.push_back({key, std::move(handler), true});
    }

    void Unsubscribe(const void* key) {
        for (Listener& l : listeners_) {
            if (l.key == key) l.live = false;
        }
        if (depth_ == 0) Compact();
    }

    bool HasListener(const void* key) const {
        for (const Listener& l : listeners_) {
            if (l.key == key && l.live) return true;
        }
        return false;
    }

    size_t ListenerCount() const {
        size_t n = 0;
        for (const Listener& l : listeners_) n += l.live ? 1 : 0;
        return n;
    }

    void Raise(Args... args) {
        ++depth_;
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            if (listeners_[i].live) listeners_[i].handler(args...);
        }
        if (--depth_ == 0) Compact();
    }

    void Clear() {
        for (Listener& l : listeners_) l.live = false;
        if (depth_ == 0) Compact();
    }

private:
    struct Listener {
        const void* key;
        Handler handler;
        bool live;
    };

    void Compact() {
        std::erase_if(listeners_, [](const Listener& l) { return !l.live; });
    }

    std::vector<Listener> listeners_;
    int depth_ = 0;
};

}  // namespace engine
