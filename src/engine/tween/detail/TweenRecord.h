#pragma once
// The pooled state of one tween or sequence. Internal to TweenManager: game code holds Tween
// handles. Fields the per-frame update reads come first, so that a frame of many simple tweens
// touches as few cache lines as possible; callbacks, setters, path and sequence data follow.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine::detail {

// Kinds from Value on run code of the game while they write (setters, sequence callbacks).
enum class TweenKind : std::uint8_t {
  Position,        // world or local position, from/to
  LocalAxis,       // one component of the local position
  MoveBy,          // adds its delta to the (world or local) position: blends with other moves
  RotateShortest,  // world or local rotation, quaternion slerp
  RotateEuler,     // world or local Euler angles, interpolated as numbers
  RotateAddLocal,  // adds Euler degrees about the object's own axes
  RotateAddWorld,  // adds Euler degrees about the world axes
  Scale,
  PunchPosition,
  PunchRotation,
  PunchScale,
  Field,  // a float member written directly
  Value,  // a float, a vector or a colour through the game's own getter and setter
  Int,    // an integer through a getter and a setter
  Path,   // along a Catmull-Rom curve in world space
  Sequence,
};

inline constexpr std::uint32_t kNoRecord = 0xFFFFFFFFu;

enum class ValueType : std::uint8_t { Float, Vector, Color };

struct SequenceEntry {
  double at = 0.0;
  std::uint32_t child = kNoRecord;  // a tween, or kNoRecord for a callback
  CallbackList<void()> callback;    // a list so that a callback that kills its sequence stays alive
};

// Read on start, on completion, or by the heavier kinds only.
struct TweenExtras {
  const void* key = nullptr;
  std::function<float(float)> customEase;
  // Lists of at most one callback, for CallbackList's re-entry rule: a callback that replaces
  // itself or kills its tween stays alive until it returns.
  CallbackList<void()> onComplete;
  CallbackList<void()> onStepComplete;
  CallbackList<void()> onUpdate;
  // The game's getter and setter, kept as given (one call each per frame, no wrapper): the one
  // pair of `valueType` is set (a float's setter lives in TweenManager::SetterOf).
  ValueType valueType = ValueType::Float;
  std::function<float()> getFloat;
  std::function<Vector3()> getVector;
  std::function<void(const Vector3&)> setVector;
  std::function<Color()> getColor;
  std::function<void(const Color&)> setColor;
  std::function<int()> getInt;
  std::function<void(int)> setInt;
  std::int64_t intFrom = 0;
  std::int64_t intTo = 0;
  std::vector<Vector3> waypoints;
  int subdivisions = 10;
  CatmullRomPath path;
  std::vector<SequenceEntry> entries;
  double cursor = -1.0;  // sequence time rendered last
  double lastAt = 0.0;   // sequence time of the part added last (Join)
  int sequenceLoop = 0;
};

struct TweenRecord {
  // ---- first cache line: timing and state, read for every tween every frame ----
  double position = 0.0;  // seconds since the delay ended; negative while the delay runs
  float duration = 0.0f;
  float delay = 0.0f;
  int loops = 1;  // -1: endless
  int completedLoops = 0;
  EaseFunction ease = nullptr;  // null: customEase
  std::int64_t bornFrame = -1;
  std::uint32_t generation = 1;
  std::uint32_t parent = kNoRecord;  // the sequence that owns it
  TweenKind kind = TweenKind::Position;
  LoopType loopType = LoopType::Restart;
  std::uint8_t axis = 0;
  bool local = false;
  bool alive = false;
  bool started = false;
  bool paused = false;
  bool unscaled = false;
  bool relative = false;
  bool orient = false;
  bool completedOnce = false;  // inside a sequence: its completion ran for this pass
  bool pooled = true;          // in the free list
  bool hasStepCallback = false;
  bool hasUpdateCallback = false;
  // ---- second line: the target and the values of simple tweens ----
  Handle life;             // null for sequences
  Handle link;             // an extra object whose end ends the tween
  void* target = nullptr;  // Transform* or float*
  Vector4 from{0.0f};
  Vector4 to{0.0f};
  // ---- the rest: incremental and punch kinds, and the slot's extras ----
  Vector4 prev{0.0f};  // what incremental kinds have applied so far
  float elasticity = 1.0f;
  int vibrato = 10;
  std::uint32_t slot = kNoRecord;  // its place in the manager's running order; none for sequence parts
  // The other records of the same key (TweenKeyIndex), from creation until the record is pooled.
  std::uint32_t nextByKey = kNoRecord;
  std::uint32_t prevByKey = kNoRecord;
  bool keyed = false;
  std::unique_ptr<TweenExtras> extras;  // made once per pool slot and kept, so reuse does not allocate
};

}  // namespace engine::detail
