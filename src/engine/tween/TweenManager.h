#pragma once
// engine::TweenManager: the tweens of one World. Made on first use (world.Module<TweenManager>());
// advances every running tween once per frame in the Tweens phase, by the scaled frame time
// (or the real frame time for tweens set unscaled), in creation order.
//
// What it promises:
// - A tween created during a frame starts advancing in the next frame, so it runs exactly its
//   duration of game time from the moment it was made. It captures its start value when its delay
//   has passed (not when it is created), so tweens chained from completions start where the
//   previous one ended. Duration 0 jumps to the end on its first frame.
// - The default ease is OutQuad (sequences: Linear). Loops count legs: 2 Yoyo loops go there and
//   back. A frame that overshoots the end lands exactly on the end value.
// - Relative moves (MoveBy, LocalMoveBy) and additive rotations (RotateMode::LocalAxisAdd,
//   WorldAxisAdd) add what changed since the last frame, so several running on one transform sum;
//   each still ends exactly its offset away from where it began.
// - A punch offsets the value from its start and decays: `vibrato` swings over the duration, the
//   swings back reach `elasticity` of the swings out; it ends exactly on the start value.
// - A tween whose target (TweenTarget::life) or linked object is destroyed ends silently: no write
//   and no callback after that.
// - Kill(target) stops the tweens whose target is exactly that object (for a GameObject: also
//   those of its Transform); Kill(..., true) completes them first (end value, then completion).
//   Tweens are indexed by target, so a kill costs the target's own tweens however many run.
// - No heap allocation per frame while tweens run: records are pooled and their callbacks and
//   buffers are kept from creation on.
// - Plain tweens (a float field, a position or a scale with a named ease and no per-frame
//   callbacks) are stepped on a fast lane with the same arithmetic and in the same order as the
//   rest; see detail/ActiveTween.h. Nothing about a tween's behaviour depends on its lane.
// Main thread only. Callbacks may create, kill and complete tweens and destroy objects.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/detail/ActiveTween.h"
#include "engine/tween/detail/TweenKeyIndex.h"
#include "engine/tween/detail/TweenRecord.h"

namespace engine {

class GameObject;
class Transform;

struct PathOptions {
  int subdivisions = 10;  // curve pieces per segment between two points
  bool orient = false;    // turn the object's forward along the direction of travel
};

class TweenManager final : public WorldModule {
 public:
  explicit TweenManager(World& world);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // ---- transforms ----
  Tween Move(Transform& transform, const Vector3& to, float duration);
  Tween LocalMove(Transform& transform, const Vector3& to, float duration);
  // One local axis (0 = x, 1 = y, 2 = z); the other two stay free for other tweens.
  Tween LocalMoveAxis(Transform& transform, int axis, float to, float duration);
  // Relative moves that blend: the offset is added over time to whatever else moves the object.
  Tween MoveBy(Transform& transform, const Vector3& offset, float duration);
  Tween LocalMoveBy(Transform& transform, const Vector3& offset, float duration);
  Tween Rotate(Transform& transform, const Vector3& eulerDegrees, float duration,
               RotateMode mode = RotateMode::Shortest);
  Tween LocalRotate(Transform& transform, const Vector3& eulerDegrees, float duration,
                    RotateMode mode = RotateMode::Shortest);
  Tween Rotate(Transform& transform, const Quaternion& to, float duration);
  Tween LocalRotate(Transform& transform, const Quaternion& to, float duration);
  Tween Scale(Transform& transform, const Vector3& to, float duration);
  Tween Scale(Transform& transform, float uniform, float duration) {
    return Scale(transform, Vector3(uniform), duration);
  }
  Tween PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                   float elasticity = 1.0f);
  Tween PunchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
  Tween PunchRotation(Transform& transform, const Vector3& punchDegrees, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
  // Through `points` in order, starting from where the object is when the tween starts (a first
  // point equal to that position is not repeated), at constant speed along the curve.
  Tween Path(Transform& transform, std::span<const Vector3> points, float duration,
             const PathOptions& options = {});

  // ---- values ----
  // A float member of `target` (or of something `target` owns), written directly.
  Tween Field(TweenTarget target, float& field, float to, float duration);
  Tween Float(TweenTarget target, std::function<float()> get, std::function<void(float)> set, float to,
              float duration);
  Tween Int(TweenTarget target, std::function<int()> get, std::function<void(int)> set, int to,
            float duration);
  Tween Vector(TweenTarget target, std::function<Vector3()> get, std::function<void(const Vector3&)> set,
               const Vector3& to, float duration);
  Tween ColorTo(TweenTarget target, std::function<Color()> get, std::function<void(const Color&)> set,
                const Color& to, float duration);

  Sequence CreateSequence();

  // ---- control ----
  // Number of tweens stopped.
  int Kill(TweenTarget target, bool complete = false);
  int Kill(const GameObject& object, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(TweenTarget target) const;
  // Tweens and sequences running, waiting or paused (the parts of a sequence not counted).
  int ActiveCount() const;

  // The frame's Tweens phase calls this; tests and tools may call it directly.
  void Advance(float scaledDt, float unscaledDt);

 private:
  friend class Tween;
  friend class Sequence;
  using Record = detail::TweenRecord;
  using FloatSetter = std::function<void(float)>;
  static constexpr std::uint32_t kChunk = 1024;
  // Records made ready when the manager is made (their extras and completion list included), so
  // that a level's usual number of tweens in flight never allocates while it plays.
  static constexpr std::uint32_t kWarmRecords = 192;
  static_assert(offsetof(detail::TweenRecord, life) == 64, "the per-frame state should fill one cache line");

  // ---- pool ----
  void Warm(std::uint32_t count);
  Record& At(std::uint32_t index) { return chunks_[index / kChunk][index % kChunk]; }
  const Record& At(std::uint32_t index) const { return chunks_[index / kChunk][index % kChunk]; }
  // The setter of a Float tween, kept beside its neighbours' rather than in the record's extras, so
  // that a frame of setter tweens walks one dense array.
  FloatSetter& SetterOf(std::uint32_t index) { return setterChunks_[index / kChunk][index % kChunk]; }
  void AddChunk();
  Record* Find(const Tween& handle);
  const Record* Find(const Tween& handle) const;
  // Find for a change through the handle: the tween leaves the fast lane first, so that the change
  // lands on a record that is up to date; it comes back after its next step if it still fits.
  Record* Edit(const Tween& handle);
  std::uint32_t Acquire();
  void Release(std::uint32_t index);
  void Compact();
  Tween Create(detail::TweenKind kind, const Handle& life, const void* key, void* target, float duration,
               std::uint32_t* indexOut = nullptr);
  Tween CreateTransform(detail::TweenKind kind, Transform& transform, bool local, const Vector4& to,
                        float duration);

  // ---- lanes ----
  bool FitsFastLane(const Record& r) const;
  void Promote(std::size_t slot);
  void Demote(detail::ActiveTween& entry);
  void Demote(std::uint32_t index);
  // Steps the run of fast tweens of one kind starting at `first`; returns the first slot it did not
  // step (`first` itself when that tween's frame is not a plain one).
  std::size_t StepFastRun(std::size_t first, double scaledDt, double unscaledDt);
  void StepGeneral(std::uint32_t index, float scaledDt, float unscaledDt, std::int64_t frame);

  // ---- running ----
  bool TargetsAlive(const Record& r) const;
  void End(std::uint32_t index);  // marks it ended; handles go stale at once
  void Step(std::uint32_t index, double dt);
  void Start(Record& r);
  // Writes the state at `position`; fires loop and update callbacks. True at the end.
  bool Render(std::uint32_t index, double position);
  void Apply(std::uint32_t index, Record& r, float eased, int loop, double u);
  void ApplyTransform(Record& r, Transform& t, float e);
  void RenderSequence(std::uint32_t index, double time, int loop);
  void RenderPart(std::uint32_t index, double localTime);
  void Finish(std::uint32_t index);  // completion of a top-level tween
  void KillIndex(std::uint32_t index, bool complete);
  bool Retarget(const Tween& handle, float to);
  // Runs a callback if its tween is still there and its targets live; false if the tween ended.
  bool Fire(std::uint32_t index, CallbackList<void()> detail::TweenExtras::*callback);
  bool StillThere(std::uint32_t index, std::uint32_t generation) const {
    const Record& r = At(index);
    return r.alive && r.generation == generation;
  }

  // ---- sequences ----
  enum class SequencePlace { End, WithLast, At };
  Record& BuildingSequence(const Sequence& sequence);  // throws unless it can still take parts
  static double PlaceOf(const Record& sequence, SequencePlace place, double at);
  void AddPart(const Sequence& sequence, SequencePlace place, double at, const Tween& part);
  void AddCallback(const Sequence& sequence, SequencePlace place, double at, std::function<void()> callback);
  void AddInterval(const Sequence& sequence, double seconds);
  void InsertEntry(std::uint32_t sequence, double at, std::uint32_t child, std::function<void()> callback);
  void SequenceForward(std::uint32_t index, double time);
  void SequenceBackward(std::uint32_t index, double time);
  double PartLength(const Record& part) const;
  int KillCollected(bool complete);
  void CollectKey(const void* key);

  World& world_;
  World::PhaseHookId hook_ = 0;
  std::vector<std::unique_ptr<Record[]>> chunks_;
  std::vector<std::unique_ptr<FloatSetter[]>> setterChunks_;  // parallel to chunks_
  std::uint32_t size_ = 0;  // records handed out so far (the pool's high-water mark)
  std::vector<std::uint32_t> free_;
  std::vector<detail::ActiveTween> active_;                           // top-level tweens in creation order
  std::vector<std::uint32_t> ended_;                                  // ended since the last compaction
  std::vector<std::pair<std::uint32_t, std::uint32_t>> killScratch_;  // (index, generation)
  bool holes_ = false;  // entries of active_ gone since the last compaction
  detail::TweenKeyIndex byKey_;
};

}  // namespace engine
