#pragma once
// Scene-file form of a UiEvent: an array of persistent calls (see PersistentCall.h).
#include "engine/core/Schema.h"
#include "engine/ui/UiEvent.h"

namespace engine {

struct PersistentCallField {
    static void Load(std::vector<PersistentCall>& out, const Json& j, LoadContext& ctx);
    static Json Save(const std::vector<PersistentCall>& calls);
    static void Copy(std::vector<PersistentCall>& dst, const std::vector<PersistentCall>& src, const CopyContext& ctx);
};

template <class... Args>
struct FieldTraits<UiEvent<Args...>> {
    static void Load(UiEvent<Args...>& out, const Json& j, LoadContext& ctx) { PersistentCallField::Load(out.calls, j, ctx); }
    static Json Save(const UiEvent<Args...>& e) { return PersistentCallField::Save(e.calls); }
    static void Copy(UiEvent<Args...>& dst, const UiEvent<Args...>& src, const CopyContext& ctx) {
        PersistentCallField::Copy(dst.calls, src.calls, ctx);
    }
};

}  // namespace engine
