// The player camera's framing and the pre-game pass, on a portrait screen (the camera system's
// 1080 x 1920): the commuter stands in the lower fifth and a hazard thirty units ahead shows below the
// HUD strip (the top 13 %); a turn swings the camera round over time instead of snapping it; the pass
// starts over the farthest of the first hazards, glides back to the rig's pose and ends at the first
// touch. On a route that turns a corner the camera rides the route: it stays inside the corridor and
// looks down the route ahead once round the corner.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Rotation.h"
#include "framework/signals/LevelSignals.h"
#include "gameplay/camera/CameraFollowRig.h"
#include "gameplay/camera/CameraPass.h"
#include "gameplay/support/PlayScene.h"
#include "runner/path/Block.h"
#include "runner/path/ComplexPathFollower.h"
#include "runner/path/NodeComplex.h"
#include "runner/path/Path.h"

namespace {

using Farebolt::Helper::CameraFollowRig;
using Farebolt::Helper::CameraPass;

struct Rig {
  engine::GameObject* target;
  CameraFollowRig* rig;
  engine::camera::Camera* camera;  // on the rig's object: sees what the rig frames
};

Rig MakeRig(test::PlayScene& s) {
  engine::GameObject& target = s.Dormant("Commuter");
  s.Live(target);
  engine::GameObject& cam = s.Dormant("PlayerCam");
  auto& rig = cam.AddComponent<CameraFollowRig>();
  rig.target.Reset(&target.GetTransform());
  auto& camera = cam.AddComponent<engine::camera::Camera>();
  camera.fieldOfView = 55.0f;
  s.Live(cam);
  return {&target, &rig, &camera};
}

// Screen height fraction (0 bottom, 1 top) of a world point.
float Height(const engine::camera::Camera& camera, engine::Vector3 p) {
  return camera.WorldToScreenPoint(p).y / 1920.0f;
}

TEST(CameraFollowRig, TheCommuterStandsLowAndTheHazardsAheadShowBelowTheStrip) {
  test::PlayScene s;
  Rig r = MakeRig(s);
  s.t.Frame();
  const float feet = Height(*r.camera, {0, 0, 0});
  EXPECT_GT(feet, 0.1f);
  EXPECT_LT(feet, 0.25f);
  for (float ahead : {10.0f, 20.0f, 30.0f}) {
    const float h = Height(*r.camera, {0, 1.0f, ahead});
    EXPECT_GT(h, feet) << ahead;
    EXPECT_LT(h, 0.87f) << "a hazard " << ahead << " ahead sits under the HUD strip";
  }
  EXPECT_LT(r.rig->GetTransform().Position().y, 6.2f) << "above the station's ceiling";
}

TEST(CameraFollowRig, FollowsSmoothlyAndSwingsRoundATurn) {
  test::PlayScene s;
  Rig r = MakeRig(s);
  s.t.Frame();  // the first frame takes the pose at once
  const engine::Vector3 start = r.rig->GetTransform().Position();
  r.target->GetTransform().SetPositionAndRotation({0, 0, 1}, engine::rotation::Euler({0, 90, 0}));
  s.t.Frame();
  const engine::Vector3 next = r.rig->GetTransform().Position();
  EXPECT_GT(next.z, start.z);  // on its way
  EXPECT_LT(next.z - start.z, 0.5f);
  EXPECT_LT(r.rig->GetTransform().Forward().x, 0.5f) << "snapped round the turn";
  s.t.Seconds(3.0f);
  EXPECT_GT(r.rig->GetTransform().Forward().x, 0.6f) << "the camera has come round to the new heading";
  EXPECT_LT(r.rig->GetTransform().Position().x, 1.0f - 4.0f);  // behind the commuter, who now faces +x
}

// A commuter walking a route through `corners` at `speed`, with the rig following him.
struct RouteRig {
  Qorvex::PathCreator::Path* path;
  Qorvex::PathCreator::ComplexPathFollower* follower;
  CameraFollowRig* rig;
  engine::camera::Camera* camera;
};

RouteRig MakeRouteRig(test::PlayScene& s, std::initializer_list<engine::Vector3> corners, float speed) {
  engine::GameObject& pathObject = s.Dormant("Path");
  auto& path = pathObject.AddComponent<Qorvex::PathCreator::Path>();
  engine::GameObject& block = s.Dormant("Block", &pathObject.GetTransform());
  block.AddComponent<Qorvex::PathCreator::Block>();
  for (const engine::Vector3& p : corners) {
    engine::GameObject& n = s.Dormant("Node", &block.GetTransform());
    n.GetTransform().SetLocalPosition(p);
    n.AddComponent<Qorvex::PathCreator::NodeComplex>();
  }
  s.Live(pathObject);
  path.CreatePath();
  engine::GameObject& commuter = s.Dormant("Commuter");
  auto& follower = commuter.AddComponent<Qorvex::PathCreator::ComplexPathFollower>();
  follower.path.Reset(&path);
  follower.stopOnTrigger = false;
  follower.followRotation = Qorvex::PathCreator::ComplexPathFollower::FollowRotation::HardTurn;
  follower.moveSpeed = speed;
  s.Live(commuter);
  follower.PrepareFollow();
  engine::GameObject& cam = s.Dormant("PlayerCam");
  auto& rig = cam.AddComponent<CameraFollowRig>();
  rig.target.Reset(&commuter.GetTransform());
  auto& camera = cam.AddComponent<engine::camera::Camera>();
  camera.fieldOfView = 55.0f;
  s.Live(cam);
  return {&path, &follower, &rig, &camera};
}

// Seen from above, the distance of a point to the route's polyline.
float DistanceToRoute(const Qorvex::PathCreator::Path& path, engine::Vector3 p) {
  const auto& points = path.Positions();
  const engine::Vector3 q(p.x, 0.0f, p.z);
  float best = 1e9f;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const engine::Vector3 a(points[i - 1].x, 0.0f, points[i - 1].z);
    const engine::Vector3 ab = engine::Vector3(points[i].x, 0.0f, points[i].z) - a;
    const float u = std::clamp(glm::dot(q - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    best = std::min(best, glm::length(q - (a + ab * u)));
  }
  return best;
}

TEST(CameraFollowRig, RidesTheRouteRoundACornerAndLooksDownItAfterwards) {
  // A corridor 30 long along +z, a right-angled corner, 40 along +x; at walking and at running pace.
  for (float speed : {5.0f, 10.0f}) {
    test::PlayScene s;
    RouteRig r = MakeRouteRig(s, {{0, 0, 0}, {0, 0, 30}, {40, 0, 30}}, speed);
    s.t.Frame();
    EXPECT_TRUE(r.rig->Route() == r.path) << "the rig finds the route through the commuter's follower";
    const engine::Transform& commuter = *r.rig->target.Get();
    float worst = 0.0f;
    bool lookedDownTheRoute = false;
    while (commuter.Position().x < 30.0f && s.World().GetTime().FrameCount() < 60 * 20) {
      r.follower->SetFollow(true);
      s.t.Frame();
      const engine::Transform& cam = r.rig->GetTransform();
      if (commuter.Position().z > 10.0f)  // before that the camera stands behind the route's start
        worst = std::max(worst, DistanceToRoute(*r.path, cam.Position()));
      const engine::Vector3 onScreen = r.camera->WorldToScreenPoint(commuter.Position());
      EXPECT_GT(onScreen.z, 0.0f) << "the commuter is in front of the camera at " << speed;
      EXPECT_GT(onScreen.x, 0.0f) << speed;
      EXPECT_LT(onScreen.x, 1080.0f) << speed;
      if (commuter.Position().x > 12.0f) {
        lookedDownTheRoute = true;
        const engine::Vector3 flat = glm::normalize(engine::Vector3(cam.Forward().x, 0.0f, cam.Forward().z));
        EXPECT_GT(flat.x, 0.99f) << "past the corner it looks along +x, at " << commuter.Position().x;
        EXPECT_NEAR(cam.Position().z, 30.0f, 0.5f) << "over the second leg";
      }
    }
    EXPECT_TRUE(lookedDownTheRoute) << speed;
    EXPECT_LT(worst, 1.0f) << "the camera stays over the route (the corridor is a few units wide) at "
                           << speed;
    EXPECT_LT(r.rig->GetTransform().Position().x, commuter.Position().x - 4.0f) << "behind the commuter";
  }
}

TEST(CameraPass, StartsOverTheFarthestOfTheFirstHazardsAndEndsAtTheFirstTouch) {
  for (bool touch : {false, true}) {
    test::PlayScene s;
    Rig r = MakeRig(s);
    for (float z : {10.0f, 10.5f, 20.0f, 30.0f, 45.0f}) {  // 10 and 10.5: one gate's two doors
      engine::GameObject& o = s.Dormant("Obstacle");
      o.SetTag("Obstacle");
      o.GetTransform().SetPosition({0, 0, z});
      s.Live(o);
    }
    engine::GameObject& passObject = s.Dormant("PassCam");
    auto& passCam = passObject.AddComponent<engine::camera::VirtualCamera>();
    passCam.priority = 0;
    s.Live(passObject);
    engine::GameObject& host = s.Dormant("Cameras");
    auto& pass = host.AddComponent<CameraPass>();
    pass.passCam.Reset(&passCam);
    pass.rig.Reset(r.rig);
    s.Live(host);
    EXPECT_EQ(pass.FarPoint({0, 0, 0}, {0, 0, 1}).z, 30.0f);  // three hazards: 10, 20, 30
    s.t.Seconds(1.05f);
    ASSERT_TRUE(pass.Passing());
    EXPECT_EQ(passCam.priority, CameraPass::kPassPriority);
    EXPECT_GT(passCam.GetTransform().Position().z, 20.0f);  // over the third hazard
    if (touch) {
      s.bus->Fire(Qorvex::LevelStartSignal{});
      EXPECT_TRUE(pass.Done());
      EXPECT_EQ(passCam.priority, 0);
      continue;
    }
    s.t.Seconds(3.1f);
    EXPECT_TRUE(pass.Done());
    EXPECT_EQ(passCam.priority, 0);
    EXPECT_NEAR(glm::length(passCam.GetTransform().Position() - r.rig->GetTransform().Position()), 0.0f,
                0.05f)
        << "hands over on the rig's own pose";
  }
}

}  // namespace
