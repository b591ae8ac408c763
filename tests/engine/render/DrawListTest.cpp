// The frame's draw list, built headless from a world: one instanced run per mesh and style (colours
// per instance), culling by the camera and the shadow box, shadow casters batched by mesh,
// transparent draws far to near after the opaque ones, draw calls counted per pass, nothing
// without a camera.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "support/TestWorld.h"

namespace {

using engine::Vector3;
using engine::render::DrawList;
using engine::render::FrameBuilder;
using engine::render::Material;
using engine::render::MeshFilter;
using engine::render::MeshPrimitive;
using engine::render::MeshRenderer;
using engine::render::RenderPass;

// Every test shares one world, one builder and one list, and the camera and materials are set up
// afresh before each. Materials are passed around as shared pointers, so meshes given a_ point at
// one and the same asset, which is what lets their draws join.
class DrawListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject& cam = world_.Create("Camera");
    // World meshes reach the list only while a main camera exists, so without this flag the mesh
    // counts below would drop to zero.
    cam.AddComponent<engine::camera::Camera>().isMain = true;
    a_->SetColor("_Color", engine::Color::Red());
    b_->SetColor("_Color", engine::Color::Blue());
  }
  MeshRenderer& Mesh(MeshPrimitive primitive, std::shared_ptr<Material> material, Vector3 at = {0, 0, 5}) {
    engine::GameObject& go = world_.Create("Mesh");
    go.GetTransform().SetPosition(at);
    go.AddComponent<MeshFilter>().primitive = primitive;
    auto& renderer = go.AddComponent<MeshRenderer>();
    renderer.materials = {std::move(material)};
    return renderer;
  }
  // Steps the world one frame before building, so the list reflects a world that has updated. The
  // returned reference is to list_, so a second call refills what an earlier reference shows.
  const DrawList& Build() {
    world_.Frame();
    builder_.Build(world_.World(), 100, 100, list_);
    return list_;
  }

  test::TestWorld world_;
  FrameBuilder builder_;
  DrawList list_;
  std::shared_ptr<Material> a_ = std::make_shared<Material>();
  std::shared_ptr<Material> b_ = std::make_shared<Material>();
};

TEST_F(DrawListTest, MaterialsThatDifferOnlyInColourShareOneInstancedRunPerMesh) {
  Mesh(MeshPrimitive::Cube, a_);
  Mesh(MeshPrimitive::Sphere, a_);
  Mesh(MeshPrimitive::Cube, b_);
  Mesh(MeshPrimitive::Cube, a_);
  Mesh(MeshPrimitive::Cube, b_);
  MeshRenderer& own = Mesh(MeshPrimitive::Cube, a_);
  own.GetMaterial().SetColor("_Color", engine::Color::Green());  // its own copy, still the same style
  const DrawList& list = Build();
  ASSERT_EQ(list.Meshes().size(), 6u);
  ASSERT_EQ(list.Runs().size(), 2u);  // the cubes, the sphere
  int red = 0, blue = 0, green = 0;
  for (const auto& run : list.Runs()) {
    const auto& head = list.Meshes()[run.first];
    for (std::uint32_t i = 0; i < run.count; ++i) {
      const auto& d = list.Meshes()[run.first + i];
      EXPECT_EQ(d.mesh, head.mesh);
      EXPECT_EQ(d.style, head.style);
      red += d.color == engine::Color::Red();
      blue += d.color == engine::Color::Blue();
      green += d.color == engine::Color::Green();
    }
  }
  // Each instance keeps its own material's colour.
  EXPECT_EQ(red, 3);
  EXPECT_EQ(blue, 2);
  EXPECT_EQ(green, 1);
  // Both runs are small: merged into one draw of their style.
  EXPECT_EQ(list.MergedBatches().size(), 1u);
  EXPECT_EQ(list.DrawCalls()[static_cast<int>(RenderPass::Opaque)], 1);
}

TEST_F(DrawListTest, SmallRunsOfOneStyleMergeIntoOneWorldSpaceMeshAndLargeOnesStayInstanced) {
  for (int i = 0; i < 30; ++i) Mesh(MeshPrimitive::Sphere, a_, {static_cast<float>(i % 6) - 3.0f, 0, 8});
  Mesh(MeshPrimitive::Cube, b_, {0, 0, 5});
  Mesh(MeshPrimitive::Capsule, a_, {1, 0, 6});
  auto lamp = std::make_shared<Material>(*a_);
  lamp->SetColor("_EmissionColor", engine::Color::White());  // emission is per instance: kept apart
  Mesh(MeshPrimitive::Cylinder, lamp, {-1, 0, 6});
  const DrawList& list = Build();
  ASSERT_EQ(list.Runs().size(), 4u);
  ASSERT_EQ(list.MergedBatches().size(), 1u);
  int merged = 0;
  for (const auto& run : list.Runs()) {
    const auto mesh = list.Meshes()[run.first].mesh;
    merged += run.merged;
    EXPECT_EQ(run.merged, mesh == builder_.Meshes().FindPrimitive(MeshPrimitive::Cube) ||
                              mesh == builder_.Meshes().FindPrimitive(MeshPrimitive::Capsule));
  }
  EXPECT_EQ(merged, 2);
  const std::size_t cube =
      builder_.Meshes().Get(builder_.Meshes().FindPrimitive(MeshPrimitive::Cube)).vertices.size();
  const std::size_t capsule =
      builder_.Meshes().Get(builder_.Meshes().FindPrimitive(MeshPrimitive::Capsule)).vertices.size();
  ASSERT_EQ(list.MergedVertices().size(), cube + capsule);
  // In the world, in their material's colour (the cube is met first: its mesh sorts first).
  for (std::size_t i = 0; i < cube; ++i) {
    const auto& v = list.MergedVertices()[i];
    EXPECT_NEAR(v.position.z, 5.0f, 0.5001f);
    EXPECT_EQ(v.color, engine::Color::Blue());
  }
  EXPECT_EQ(list.DrawCalls()[static_cast<int>(RenderPass::Opaque)], 3);  // spheres, the lamp, the merged two
}

TEST_F(DrawListTest, WhatChangesTheShadingSplitsARun) {
  struct Case {
    const char* what;
    void (*change)(Material&);
  };
  const Case cases[] = {
      {"another shader", [](Material& m) { m.shader = "Unlit"; }},
      {"a texture", [](Material& m) { m.texture = FrameBuilder::kParticleTexture; }},
      {"toon bands", [](Material& m) { m.shader = "Toon"; }},
      {"a rim light", [](Material& m) { m.SetColor("_RimColor", engine::Color::White()); }},
      {"an outline", [](Material& m) { m.SetFloat("_Outline", 0.05f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (engine::GameObject* go = world_.World().Find("Mesh"); go; go = world_.World().Find("Mesh"))
      world_.World().DestroyImmediate(*go);
    Mesh(MeshPrimitive::Cube, a_);
    auto changed = std::make_shared<Material>(*a_);
    c.change(*changed);
    Mesh(MeshPrimitive::Cube, changed);
    const DrawList& list = Build();
    EXPECT_EQ(list.Runs().size(), 2u);
  }
}

TEST_F(DrawListTest, WithoutMergingEachMaterialIsARunOfItsOwn) {
  builder_.SetOptions({.cull = true, .mergeMaterials = false});
  Mesh(MeshPrimitive::Cube, a_);
  Mesh(MeshPrimitive::Cube, b_);
  Mesh(MeshPrimitive::Cube, a_);
  EXPECT_EQ(Build().Runs().size(), 2u);
}

TEST_F(DrawListTest, BoxesOfEverySizeAreOneMeshScaledPerInstance) {
  for (const Vector3 size : {Vector3(1, 2, 3), Vector3(4, 0.5f, 1), Vector3(2, 2, 2)}) {
    engine::GameObject& go = world_.Create("Box");
    go.GetTransform().SetPosition({0, 0, 10});
    go.AddComponent<MeshFilter>().size = size;
    go.AddComponent<MeshRenderer>().materials = {a_};
  }
  const DrawList& list = Build();
  ASSERT_EQ(list.Runs().size(), 1u);
  ASSERT_EQ(list.Meshes().size(), 3u);
  // The scale is in the instance's matrix: the columns' lengths are the box's size.
  bool found = false;
  for (const auto& d : list.Meshes())
    found |= std::abs(glm::length(Vector3(d.model[0])) - 4.0f) < 1e-4f &&
             std::abs(glm::length(Vector3(d.model[1])) - 0.5f) < 1e-4f;
  EXPECT_TRUE(found);
}

TEST_F(DrawListTest, CullingKeepsWhatTheCameraOrTheShadowBoxSees) {
  auto& sun = world_.Create("Sun");
  sun.GetTransform().SetForward(glm::normalize(Vector3(0.0f, -1.0f, 1.0f)));  // from above and behind
  sun.AddComponent<engine::render::Light>().shadows = true;
  Mesh(MeshPrimitive::Cube, a_, {0, 0, 5});   // in view
  Mesh(MeshPrimitive::Cube, a_, {0, 8, -2});  // above and behind the camera: its shadow falls at (0, 0, 6)
  Mesh(MeshPrimitive::Cube, a_, {0, 0, -3});  // behind the camera: its shadow falls where nothing is seen
  Mesh(MeshPrimitive::Cube, a_, {400, 0, -300});                      // far from both
  Mesh(MeshPrimitive::Sphere, b_, {1.5f, 0, 6}).castShadows = false;  // in view, casts nothing
  Mesh(MeshPrimitive::Sphere, b_, {0, 0, -4}).castShadows = false;    // behind, casts nothing
  const DrawList& list = Build();
  EXPECT_EQ(list.Meshes().size(), 2u);
  EXPECT_EQ(list.ShadowCasters().size(), 2u);
  EXPECT_EQ(list.Culled(), 3);
  // Casters of every material share one shadow draw per mesh.
  EXPECT_EQ(list.ShadowRuns().size(), 1u);
  EXPECT_EQ(list.DrawCalls()[static_cast<int>(RenderPass::Shadow)], 1);
  // Without culling everything is drawn and every caster casts.
  builder_.SetOptions({.cull = false, .mergeMaterials = true});
  const DrawList& all = Build();
  EXPECT_EQ(all.Meshes().size(), 6u);
  EXPECT_EQ(all.ShadowCasters().size(), 4u);
}

TEST_F(DrawListTest, AnOutlinedRunIsTwoDrawCalls) {
  auto outlined = std::make_shared<Material>(*a_);
  outlined->SetFloat("_Outline", 0.04f);
  Mesh(MeshPrimitive::Capsule, outlined);
  Mesh(MeshPrimitive::Capsule, outlined, {1, 0, 5});
  Mesh(MeshPrimitive::Cube, a_);
  EXPECT_EQ(Build().DrawCalls()[static_cast<int>(RenderPass::Opaque)], 3);
}

// Depths are added as 4, 20, 50, 9, with the opaque cube at 50. The expected order is the cube
// first, although it is the farthest, and then the glass at 20, 9 and 4.
TEST_F(DrawListTest, TransparentDrawsComeAfterOpaqueOnesFarToNear) {
  auto glass = std::make_shared<Material>();
  glass->transparent = true;
  Mesh(MeshPrimitive::Quad, glass, {0, 0, 4});
  Mesh(MeshPrimitive::Quad, glass, {0, 0, 20});
  Mesh(MeshPrimitive::Cube, a_, {0, 0, 50});
  Mesh(MeshPrimitive::Quad, glass, {0, 0, 9});
  const DrawList& list = Build();
  ASSERT_EQ(list.Meshes().size(), 4u);
  EXPECT_EQ(list.Meshes()[0].Pass(), RenderPass::Opaque);
  float last = 1e9f;
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(list.Meshes()[i].Pass(), RenderPass::Transparent);
    // Column 3 of the model matrix holds the translation. The camera is never moved or turned
    // here, so world z can stand in for distance from it.
    const float z = list.Meshes()[i].model[3].z;
    EXPECT_LT(z, last);
    last = z;
  }
}

TEST_F(DrawListTest, ShadowsParticlesAndTheSkyAddTheirDrawCalls) {
  Mesh(MeshPrimitive::Cube, a_);
  Mesh(MeshPrimitive::Sphere, b_).castShadows = false;
  world_.Create("Sun").AddComponent<engine::render::Light>().shadows = true;
  auto& sparks = world_.Create("Sparks").AddComponent<engine::render::ParticleSystem>();
  sparks.rateOverTime = 0;
  sparks.Emit(10);
  auto& glow = world_.Create("Glow").AddComponent<engine::render::ParticleSystem>();
  glow.rateOverTime = 0;
  glow.additive = true;
  glow.Emit(5);
  const DrawList& list = Build();
  const auto calls = list.DrawCalls();
  EXPECT_EQ(calls[static_cast<int>(RenderPass::Shadow)], 1);     // the sphere casts none
  EXPECT_EQ(calls[static_cast<int>(RenderPass::Opaque)], 1);     // two small runs of one style, merged
  EXPECT_EQ(calls[static_cast<int>(RenderPass::Particles)], 2);  // one per blend mode
  EXPECT_EQ(list.Quads().Vertices().size(), 15u * 6u);
}

TEST_F(DrawListTest, NoMainCameraDrawsNoWorldObjects) {
  Mesh(MeshPrimitive::Cube, a_);
  // The camera is removed at once, so it is already gone when Build() steps the world.
  world_.World().DestroyImmediate(*world_.World().Find("Camera"));
  const DrawList& list = Build();
  EXPECT_FALSE(list.View().camera.present);
  EXPECT_TRUE(list.Meshes().empty());
}

TEST_F(DrawListTest, AModelThatCannotBeLoadedIsLoggedOnceAndDrawsNothing) {
  engine::GameObject& go = world_.Create("Prop");
  go.AddComponent<MeshFilter>().model = "models/Missing.gltf";
  go.AddComponent<MeshRenderer>();
  // The first build meets the missing model and the second meets it again; a single warning after
  // both shows that the failure is not reported every frame.
  Build();
  const DrawList& list = Build();
  EXPECT_TRUE(list.Meshes().empty());
  EXPECT_EQ(world_.Log().Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(world_.Log().Contains("models/Missing.gltf"));
}

}  // namespace

namespace {

// The shadow box holds the view's near part and stays on whole texels as the camera glides.
TEST(ShadowBoxTest, CoversTheNearViewAndMovesByWholeTexels) {
  engine::render::CameraView cam;
  cam.present = true;
  cam.projection = glm::perspective(glm::radians(60.0f), 9.0f / 16.0f, 0.3f, 1000.0f);
  const Vector3 light = glm::normalize(Vector3(0.3f, -1.0f, 0.5f));
  auto boxAt = [&](Vector3 position) {
    cam.position = position;
    cam.forward = glm::normalize(Vector3(0, -0.5f, 1));
    cam.view = glm::lookAt(position, position + cam.forward, Vector3(0, 1, 0));
    return FrameBuilder::ShadowBox(cam, light);
  };
  const engine::Matrix4 a = boxAt({0, 6, 0});
  // Points on the floor ahead (inside the view, nearer than the shadow distance) are in the box.
  for (const Vector3 p : {Vector3(0, 0, 12), Vector3(3, 0, 25), Vector3(-2, 0, 8)}) {
    const engine::Vector4 clip = a * engine::Vector4(p, 1.0f);
    EXPECT_LE(std::abs(clip.x), 1.0f) << p.z;
    EXPECT_LE(std::abs(clip.y), 1.0f) << p.z;
    EXPECT_LE(std::abs(clip.z), 1.0f) << p.z;
  }
  // A small glide: the box's scale is the same and its offset a whole number of texels.
  const engine::Matrix4 b = boxAt({0.013f, 6, 0.37f});
  EXPECT_FLOAT_EQ(a[0][0], b[0][0]);
  EXPECT_FLOAT_EQ(a[1][1], b[1][1]);
  for (int axis = 0; axis < 2; ++axis) {
    // Clip space spans 2 over the map's 1024 texels.
    const float texels = (b[3][axis] - a[3][axis]) / (2.0f / FrameBuilder::kShadowMapTexels);
    EXPECT_NEAR(texels, std::round(texels), 0.02f) << axis;
  }
}

}  // namespace
