#pragma once
// Farebolt::Tools::HazardView: the level as a player sees it, for the bot's decision each frame:
// where the commuter stands on the route and how fast holding (or letting go) would carry it, and
// every obstacle nearby with its footprint on the floor, how it has been moving and turning over the
// last frames, and whether it is a threat at all (a commuter the carried gloves will punch, or that
// the board ride will knock away, is not).
// Observe() once a frame after the world stepped; FirstContact() then answers "if I hold (or wait)
// for the next `horizon` seconds, when would the commuter first touch an obstacle?" by carrying the
// commuter along the route and every obstacle along its own observed motion (a swinging gate door
// turns about its hinge; a walker goes straight on).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {
class Collider;
class World;
}  // namespace engine
namespace Farebolt {
class PlayerMover;
}

namespace Farebolt::Tools {

class HazardView {
 public:
  explicit HazardView(engine::World& world);

  // False when the level has no commuter to play (no PlayerMover).
  bool Observe(float dt);

  // Seconds until the first contact within `horizon` (closer than `margin` beyond touching), or
  // nothing.
  std::optional<float> FirstContact(bool hold, float horizon, float margin = kMargin) const;

  // Whether a gate whose lights blink counts as shut (it is about to be): a careful player waits
  // for the next opening, a bold one walks on while the doors still stand open.
  void SetBlinkingIsShut(bool shut) { blinkingIsShut_ = shut; }

  static constexpr float kMargin = 0.2f;  // how close a careful player lets anything come

  PlayerMover* Player() const { return player_.Get(); }
  // One line per obstacle in view: name, where, how it moves, whether it threatens (for --trace).
  std::string Describe() const;
  bool Finished() const;  // boarding or failed: nothing left to decide
  bool Carried() const;   // on a walkway or escalator, which moves the commuter when he stops
  // Nothing that could hit the commuter (a walker, a prop, a gate shut or open) within `distance`.
  bool NothingWithin(float distance) const;

 private:
  struct Obstacle {
    engine::Ref<const engine::Collider> collider;  // refreshed while it is seen
    engine::Handle handle;
    engine::Vector3 position{0.0f};  // of the collider's object (the hinge of a door)
    float yaw = 0.0f;                // radians about +y
    engine::Vector3 velocity{0.0f};
    float yawRate = 0.0f;
    float minYaw = 0.0f, maxYaw = 0.0f;  // the turn seen so far (a gate door swings between two stops)
    engine::Vector3 lastMotion{0.0f};    // the last velocity it walked at (a walker that pauses goes on)
    bool seen = false;                   // observed this frame
    bool threat = true;                  // false: the gloves or the board ride deal with it
  };

  // A gate is watched by its lights: its doors count as shut while they are not fully open, and
  // while the lights blink (it is about to shut).
  struct GateWatch {
    engine::Handle gate;
    engine::Vector3 position{0.0f};
    engine::Color lamp{0.0f, 0.0f, 0.0f, 0.0f};
    float changedAt = -1.0f;  // when the lamp last changed colour
  };

  void FindPlayer();
  void WatchGates(float now);
  bool IsGateDoor(const engine::Collider& collider) const;
  void Track(const engine::Collider& collider, float dt);
  bool Threatens(const engine::Collider& collider) const;
  float HoldSpeed() const;
  float WaitSpeed() const;
  engine::Vector3 AlongRoute(float distance) const;  // from the commuter's place, signed
  float Clearance(const Obstacle& obstacle, const engine::Vector3& at, float t) const;

  engine::World& world_;
  engine::Ref<PlayerMover> player_;  // an instant restart destroys it between two looks
  float radius_ = 0.35f;
  std::vector<engine::Vector3> route_;
  std::size_t routeIndex_ = 0;  // the route point at or just behind the commuter
  std::vector<Obstacle> obstacles_;
  std::vector<Obstacle> doors_;  // shut or about to shut, in their blocking pose
  std::vector<GateWatch> gates_;
  float now_ = 0.0f;
  bool blinkingIsShut_ = true;
};

}  // namespace Farebolt::Tools
