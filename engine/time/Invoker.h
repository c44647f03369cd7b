#pragma once
// Named calls scheduled after a delay in scaled time ("Ready" in 0.3 s). The method is
// found through the component's schema when it is due.
#include <string_view>
#include <vector>

#include "engine/core/Name.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class World;

class Invoker {
public:
    // Due times are read on the clock of the world the invoker belongs to.
    explicit Invoker(World& world) : world_(world) {}

    void Invoke(Component& target, std::string_view method, float delay);
    void InvokeRepeating(Component& target, std::string_view method, float delay, float rate);
    void Cancel(Component& target);
    void Cancel(Component& target, std::string_view method);
    bool IsInvoking(const Component& target) const;
    bool IsInvoking(const Component& target, std::string_view method) const;

    // Frame step 4: calls every entry due by the current scaled time, earliest first.
    void RunDue();
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        Ref<Component> target;
        NameId method;
        double due;
        float rate;  // 0 = once
        uint64_t order;
        bool live;
    };
    World& world_;
    std::vector<Entry> entries_;
    std::vector<size_t> due_;  // kept between frames so steady play does not allocate
    uint64_t nextOrder_ = 0;
    int depth_ = 0;
};

// Convenience calls on the invoker of the target's world.
void Invoke(Component& target, std::string_view method, float delay);
void InvokeRepeating(Component& target, std::string_view method, float delay, float rate);
void CancelInvoke(Component& target);
void CancelInvoke(Component& target, std::string_view method);
bool IsInvoking(const Component& target);
bool IsInvoking(const Component& target, std::string_view method);

}  // namespace engine
