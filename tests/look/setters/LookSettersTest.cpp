/*
 * Checks the components that copy a look between their own fields and the world, and the one that
 * edits a ragdoll rig in bulk. Fog and sky setters in one world all write to the same
 * RenderSettings module, so the order of awakening, Get and Set calls decides which look stands.
 * The ragdoll tests get a fresh rig from the fixture, make one bulk call or several, then look the
 * parts up again and read the log.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/RenderSettings.h"
#include "look/setters/FogSetter.h"
#include "look/setters/RagdollSetter.h"
#include "look/setters/SkyboxSetter.h"
#include "support/TestWorld.h"

namespace {

using engine::render::FogMode;
using engine::render::RenderSettings;

// A fog setter made the way a scene makes one: fields set while dormant, then awakened.
Qorvex::FogSetter& AddFog(test::TestWorld& t, bool autoSetOnAwake, const engine::Color& color,
                          float density) {
  engine::GameObject& object = t.World().CreateObject("Look", {.dormant = true});
  auto& fog = object.AddComponent<Qorvex::FogSetter>();
  fog.autoSetOnAwake = autoSetOnAwake;
  fog.fogColor = color;
  // Mode and distances are the same for every setter made here, so callers tell two setters apart
  // by colour and density alone.
  fog.fogMode = FogMode::ExponentialSquared;
  fog.fogDensity = density;
  fog.fogStartDistance = 4.0f;
  fog.fogEndDistance = 80.0f;
  t.World().Awaken(object);
  return fog;
}

TEST(FogSetterTest, AwakeWritesTheSceneFogUnlessToldNotToThenTheOldFogStaysUntilSet) {
  test::TestWorld t;
  RenderSettings& settings = t.World().Module<RenderSettings>();
  const engine::Color red{0.8f, 0.1f, 0.1f, 1.0f};
  AddFog(t, true, red, 0.05f);
  EXPECT_TRUE(settings.fog);
  EXPECT_EQ(settings.fogColor, red);
  EXPECT_EQ(settings.fogMode, FogMode::ExponentialSquared);
  EXPECT_FLOAT_EQ(settings.fogDensity, 0.05f);
  EXPECT_FLOAT_EQ(settings.fogStartDistance, 4.0f);
  EXPECT_FLOAT_EQ(settings.fogEndDistance, 80.0f);

  // The second setter awakens in the same world with the automatic write off, so red at 0.05 has
  // to survive until SetFogSettings is called by hand.
  const engine::Color blue{0.1f, 0.2f, 0.9f, 1.0f};
  Qorvex::FogSetter& later = AddFog(t, false, blue, 0.2f);
  EXPECT_EQ(settings.fogColor, red) << "the previous scene's fog stays";
  EXPECT_FLOAT_EQ(settings.fogDensity, 0.05f);
  later.SetFogSettings();
  EXPECT_EQ(settings.fogColor, blue);
  EXPECT_FLOAT_EQ(settings.fogDensity, 0.2f);
}

// What the setters are for: a look made by hand in one scene is read into them and, set again in
// another, the frame is drawn with the same fog and sky as before.
TEST(LookSettersTest, ALookReadBackAndSetAgainDrawsTheSameFrame) {
  test::TestWorld t;
  t.World().CreateObject("Camera").AddComponent<engine::camera::Camera>().isMain = true;
  RenderSettings& settings = t.World().Module<RenderSettings>();
  engine::render::FrameBuilder builder;
  engine::render::DrawList list;
  const auto frame = [&] {
    t.Frame();
    builder.Build(t.World(), 64, 64, list);
    // The pair holds copies. The draw list is reused by every call, so references would all show
    // the latest frame and the comparisons below would mean nothing.
    return std::pair{list.View().fog, list.View().sky};
  };
  const auto same = [](const engine::render::FogView& a, const engine::render::FogView& b) {
    // Exact equality, without a tolerance: the values are meant to be carried over unchanged, so
    // even a small drift counts as a different frame.
    return a.enabled == b.enabled && a.mode == b.mode && a.color == b.color && a.density == b.density &&
           a.start == b.start && a.end == b.end;
  };
  // Starts with a blank colour, zero density and another mode and distances than the look below,
  // so a field that GetFogSettings missed would show up in the final comparison.
  Qorvex::FogSetter& fog = AddFog(t, false, {}, 0.0f);
  // This object is not dormant, so it is live before the sky is made; the skybox assigned by hand
  // further down comes later and is the one that counts.
  auto& skySetter = t.World().CreateObject("Sky").AddComponent<Qorvex::SkyboxSetter>();
  settings.fog = true;
  settings.fogColor = {0.3f, 0.6f, 0.2f, 1.0f};
  settings.fogMode = FogMode::Exponential;
  settings.fogDensity = 0.07f;
  settings.fogStartDistance = 9.0f;
  settings.fogEndDistance = 90.0f;
  auto sky = std::make_shared<engine::render::Material>();
  sky->shader = "Sky/Solid";
  sky->SetColor("_Color", engine::Color{0.2f, 0.4f, 0.9f, 1.0f});
  settings.skybox = sky;
  const auto [madeFog, madeSky] = frame();

  // Both reads must come before the next look overwrites the shared settings, since the setters'
  // fields are then the only place the test restores the first look from.
  fog.GetFogSettings();
  skySetter.GetSkyboxMaterial();
  AddFog(t, true, engine::Color::Red(), 0.5f);  // the next scene's own look
  settings.skybox = nullptr;
  const auto [otherFog, otherSky] = frame();
  // Proves that the look really changed in between. Without this the last comparison would pass
  // even if the Set calls did nothing.
  ASSERT_FALSE(same(otherFog, madeFog));
  ASSERT_NE(otherSky.kind, madeSky.kind);

  fog.SetFogSettings();
  skySetter.SetSkyboxMaterial();
  const auto [againFog, againSky] = frame();
  EXPECT_TRUE(same(againFog, madeFog));
  EXPECT_EQ(againSky.kind, engine::render::SkyKind::Solid);
  EXPECT_EQ(againSky.top, madeSky.top);
}

TEST(SkyboxSetterTest, AwakeSetsTheSkyAndGetReadsItBack) {
  test::TestWorld t;
  RenderSettings& settings = t.World().Module<RenderSettings>();
  auto sky = std::make_shared<engine::render::Material>();
  sky->shader = "Sky/Solid";
  engine::GameObject& object = t.World().CreateObject("Sky", {.dormant = true});
  auto& setter = object.AddComponent<Qorvex::SkyboxSetter>();
  setter.skyboxMaterial = sky;
  t.World().Awaken(object);
  // Compares shared pointers, so the setting must hold this very material and not an equal copy.
  // No flag is set above, so the check rests on the setter's defaults.
  EXPECT_EQ(settings.skybox, sky);

  auto manual = std::make_shared<engine::render::Material>();
  settings.skybox = manual;
  setter.GetSkyboxMaterial();
  EXPECT_EQ(setter.skyboxMaterial, manual);
}

// A rig of three limbs: a root body and two children with colliders and joints, one child inactive.
class RagdollSetterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject& root = t.Create("Rig");
    setter = &root.AddComponent<Qorvex::RagdollSetter>();
    Limb(root, 1.0f);
    engine::GameObject& arm = t.Create("Arm", &root.GetTransform());
    Limb(arm, 2.0f).GetGameObject().AddComponent<engine::CharacterJoint>();
    engine::GameObject& leg = t.Create("Leg", &root.GetTransform());
    Limb(leg, 5.0f).GetGameObject().AddComponent<engine::CharacterJoint>();
    // Switched off only after its parts are added. The counts of three bodies and two joints below
    // then hold only if inactive children are included.
    leg.SetActive(false);
  }
  // Returns the body so that SetUp can go on from it to the same object and add a joint. Bodies
  // start kinematic so that turning it off in UpdateAll is a visible change.
  engine::Rigidbody& Limb(engine::GameObject& object, float mass) {
    object.AddComponent<engine::BoxCollider>();
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.mass = mass;
    body.isKinematic = true;
    return body;
  }
  // Passing true brings in the inactive leg. The mass test relies on the order root, arm, leg.
  std::vector<engine::Rigidbody*> Bodies() {
    return setter->GetGameObject().GetComponentsInChildren<engine::Rigidbody>(true);
  }

  test::TestWorld t;
  Qorvex::RagdollSetter* setter = nullptr;
};

TEST_F(RagdollSetterTest, ChangeMassesTwiceByTwoQuadruplesEveryMassAndLogsTheFactor) {
  // The factor applies to the current mass, not to a remembered original: the leg goes from 5 to
  // 10 to 20. Working from the original would leave it at 10.
  setter->ChangeMasses(2.0f);
  setter->ChangeMasses(2.0f);
  const float original[] = {1.0f, 2.0f, 5.0f};
  const auto bodies = Bodies();
  // Stops the test on a wrong count, because the loop uses the same index into the three original
  // masses.
  ASSERT_EQ(bodies.size(), 3u);
  for (std::size_t i = 0; i < bodies.size(); ++i) EXPECT_FLOAT_EQ(bodies[i]->mass, 4.0f * original[i]);
  EXPECT_TRUE(t.Log().Contains("Rigidbody Mass Updated By factor 2"));
  setter->ChangeMasses(0.5f);
  EXPECT_TRUE(t.Log().Contains("Rigidbody Mass Updated By factor 0.5"));
}

TEST_F(RagdollSetterTest, UpdateAllGivesEveryPartTheRigValuesInOrderWithItsLogLines) {
  setter->drag = 0.7f;
  setter->angularDrag = 0.9f;
  setter->isKinematic = false;
  setter->isTrigger = true;
  setter->enableProjection = true;
  setter->enablePreprocessing = false;
  setter->UpdateAll();
  for (engine::Rigidbody* body : Bodies()) {
    EXPECT_FLOAT_EQ(body->drag, 0.7f);
    EXPECT_FLOAT_EQ(body->angularDrag, 0.9f);
    EXPECT_FALSE(body->isKinematic);
  }
  // Asking for the base type finds the box colliders as well.
  for (auto* collider : setter->GetGameObject().GetComponentsInChildren<engine::Collider>(true))
    EXPECT_TRUE(collider->IsTrigger());
  const auto joints = setter->GetGameObject().GetComponentsInChildren<engine::CharacterJoint>(true);
  ASSERT_EQ(joints.size(), 2u);
  for (auto* joint : joints) {
    EXPECT_TRUE(joint->enableProjection);
    EXPECT_FALSE(joint->enablePreprocessing);
  }
  std::vector<std::string> lines;
  for (const auto& line : t.Log().Lines()) lines.push_back(line.text);
  // Compares the whole log, so a missing, repeated, reordered or extra line fails, including one
  // logged during SetUp.
  EXPECT_EQ(lines, (std::vector<std::string>{"Rigidbody Updated!", "Colliders Updated!", "Joints Updated!"}));

  // Drops the three lines from UpdateAll so that only the calls with false can fill the log again.
  t.Log().Clear();
  setter->UpdateRigidBodies(false);
  setter->UpdateColliders(false);
  EXPECT_TRUE(t.Log().Lines().empty()) << "the quiet forms log nothing";
}

TEST_F(RagdollSetterTest, DeleteAllRemovesJointsCollidersAndBodiesAtOnce) {
  // No frame runs between this call and the lookups, so a removal put off to the end of the frame
  // would fail here.
  setter->DeleteAll();
  engine::GameObject& root = setter->GetGameObject();
  EXPECT_TRUE(root.GetComponentsInChildren<engine::CharacterJoint>(true).empty());
  EXPECT_TRUE(root.GetComponentsInChildren<engine::Collider>(true).empty());
  EXPECT_TRUE(root.GetComponentsInChildren<engine::Rigidbody>(true).empty());
  t.Frames(2);  // the physics steps over what is left without trouble
  EXPECT_EQ(t.Log().Count(engine::LogLevel::Error), 0);
}

}  // namespace
