#pragma once
// Scene-file form of a UiEvent: an array of persistent calls (see PersistentCall.h).
#include "engine/core/Schema.h"
#include "engine/ui/UiEvent.h"

namespace engine {

struct PersistentCallField {
    // eventValue is the kind of value the event itself carries (a slider's float, or
    // nothing): a call without an argument hands it on, so it must suit the method too.
    static void Load(std::vector<PersistentCall>& out, const Json& j, LoadContext& ctx, ArgKind eventValue);
    static Json Save(const std::vector<PersistentCall>& calls);
    static void Copy(std::vector<PersistentCall>& dst, const std::vector<PersistentCall>& src, const CopyContext& ctx);
};

template <class... Args>
struct FieldTraits<UiEvent<Args...>> {
    static void Load(UiEvent<Args...>& out, const Json& j, LoadContext& ctx) {
        PersistentCallField::Load(out.calls, j, ctx, EventValue());
    }
    static Json Save(const UiEvent<Args...>& e) { return PersistentCallField::Save(e.calls); }
    static void Copy(UiEvent<Args...>& dst, const UiEvent<Args...>& src, const CopyContext& ctx) {
        PersistentCallField::Copy(dst.calls, src.calls, ctx);
    }

private:
    static constexpr ArgKind EventValue() {
        if constexpr (sizeof...(Args) == 0) return ArgKind::None;
        else return detail::KindOf<Args...>();
    }
};

}  // namespace engine
