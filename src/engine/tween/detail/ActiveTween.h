#pragma once
// One top-level tween in the frame's running order. Internal to TweenManager.
//
// Most tweens in a game are plain: a float field (or a float through its setter), a position or a
// scale going from one value to another with a named ease, nothing to call back until they end. Those run on
// the fast lane: their per-frame state is copied here, next to each other in creation order, and the frame
// steps them with no calls beyond the ease and the write. Everything else, and every frame that is not plain
// for a fast tween (its end, a destroyed target), goes through the record on the general lane.
// While a tween is on the fast lane its record's position and completed loops are stale; handing it
// back to the general lane writes them back first.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/math/Types.h"
#include "engine/tween/Ease.h"
#include "engine/tween/detail/TweenRecord.h"

namespace engine::detail {

enum class Lane : std::uint8_t {
  General,  // stepped through its record
  Fast,     // stepped from the copy here
  Gone,     // ended or taken into a sequence; dropped at the next compaction
};

// The targets the fast lane writes; each matches a TweenKind's write exactly.
// Setter: a Float tween through its setter, the one fast kind that runs game code (see StepRun).
enum class FastKind : std::uint8_t { Field, Position, LocalPosition, LocalAxis, Scale, Setter };

struct ActiveTween {
  double position = 0.0;  // seconds since the delay ended
  double end = 0.0;       // duration × loops: the general lane finishes it; infinite when endless
  EaseFunction ease = nullptr;
  void* target = nullptr;  // float*, Transform* or its std::function<void(float)>* (TweenManager::SetterOf)
  Vector3 from{0.0f};      // Field and LocalAxis use x
  Vector3 to{0.0f};
  float duration = 0.0f;
  Handle life;
  std::uint32_t record = kNoRecord;
  Lane lane = Lane::General;
  FastKind kind = FastKind::Field;
  std::uint8_t axis = 0;
  bool yoyo = false;
  bool unscaled = false;
};

}  // namespace engine::detail
