#pragma once
// Farebolt::Helper::kObstacleTag: the tag of every commuter and obstacle the player can run into; the
// sensors (close calls, punches, the board ride) and the linter go by it.
#include <string_view>

namespace Farebolt::Helper {

inline constexpr std::string_view kObstacleTag = "Obstacle";

}  // namespace Farebolt::Helper
