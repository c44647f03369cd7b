#pragma once
// Whether a query reports trigger colliders. By default they are reported, as a query
// asks what occupies a volume; pass Ignore to see solid colliders only.
#include <cstdint>

namespace engine {

enum class QueryTriggers { Collide, Ignore };

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

}  // namespace engine
