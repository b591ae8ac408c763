#pragma once
// Farebolt::Tools::RunnerView: a bonus run as the bot sees it. The runner goes along the route by
// itself; all the bot chooses is its lane, the offset across the track that dragging steers it to.
// Every frame Observe() places everything on the route (how far along it, how far across), and for
// each obstacle keeps the whole stretch of track it has been seen to sweep since the level loaded
// (a sliding barrier's travel, a swinging sign's arc, a pounding machine's squashed head), so a lane
// is safe when nothing ahead ever reaches it. Lane() then picks the lane to be in: one no obstacle
// ahead reaches, through the step gate ahead with the best multiplier, past the most coins, and the
// nearest of those.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Types.h"

namespace engine {
class Collider;
class Transform;
class World;
}  // namespace engine
namespace Qorvex::Runner {
class SwerveInputMovement;
}

namespace Farebolt::Tools {

class RunnerView {
 public:
  explicit RunnerView(engine::World& world);

  // False when the level has no runner (no PathRunner with a steered body below it) or its route is
  // not built yet (it is when the run starts).
  bool Observe();

  // The lane to steer to, given how close (beyond touching) the runner may let an obstacle come.
  float Lane(float margin) const;
  float Current() const;  // the runner's lane now
  float MoveMax() const;

 private:
  struct Place {
    float along = 0.0f;   // distance along the route
    float across = 0.0f;  // offset to the route's right (the runner's local +x)
  };
  struct Sweep {
    engine::Handle handle;
    float alongMin = 0.0f, alongMax = 0.0f, acrossMin = 0.0f, acrossMax = 0.0f;
  };
  struct Gate {
    Place at;
    float multiplier = 1.0f;
  };

  void Find();
  Place OnRoute(const engine::Vector3& point) const;
  void Widen(const engine::Collider& collider);
  float Score(float lane, float margin) const;

  engine::World& world_;
  engine::Transform* runner_ = nullptr;  // the follower's object
  Qorvex::Runner::SwerveInputMovement* body_ = nullptr;
  std::vector<engine::Vector3> route_;
  std::vector<float> distance_;  // along the route at each point
  float radius_ = 0.3f;
  float me_ = 0.0f;  // along the route
  std::vector<Sweep> sweeps_;
  std::vector<Place> coins_;
  std::vector<Gate> gates_;
};

}  // namespace Farebolt::Tools
