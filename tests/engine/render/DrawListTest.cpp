// The frame's draw list, built headless from a world: one instanced run per mesh and material,
// transparent draws far to near after the opaque ones, draw calls counted per pass, nothing
// without a camera.
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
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

class DrawListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject& cam = world_.Create("Camera");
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

TEST_F(DrawListTest, SameMeshAndMaterialBecomeOneInstancedRunWhateverTheOrderMet) {
  Mesh(MeshPrimitive::Cube, a_);
  Mesh(MeshPrimitive::Sphere, a_);
  Mesh(MeshPrimitive::Cube, b_);
  Mesh(MeshPrimitive::Cube, a_);
  Mesh(MeshPrimitive::Cube, b_);
  Mesh(MeshPrimitive::Cube, a_);
  const DrawList& list = Build();
  ASSERT_EQ(list.Meshes().size(), 6u);
  ASSERT_EQ(list.Runs().size(), 3u);
  int instances = 0;
  for (const auto& run : list.Runs()) {
    const auto& head = list.Meshes()[run.first];
    for (std::uint32_t i = 0; i < run.count; ++i) {
      EXPECT_EQ(list.Meshes()[run.first + i].mesh, head.mesh);
      EXPECT_EQ(list.Meshes()[run.first + i].material, head.material);
    }
    instances += static_cast<int>(run.count);
  }
  EXPECT_EQ(instances, 6);
  EXPECT_EQ(list.DrawCalls()[static_cast<int>(RenderPass::Opaque)], 3);
}

TEST_F(DrawListTest, AnOwnMaterialCopyIsDrawnApartFromTheSharedAsset) {
  Mesh(MeshPrimitive::Cube, a_);
  MeshRenderer& own = Mesh(MeshPrimitive::Cube, a_);
  own.GetMaterial().SetColor("_Color", engine::Color::Green());
  const DrawList& list = Build();
  EXPECT_EQ(list.Runs().size(), 2u);
}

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
  const DrawList& unskied = Build();
  EXPECT_EQ(unskied.View().sky.kind, engine::render::SkyKind::None);
  EXPECT_EQ(unskied.DrawCalls()[static_cast<int>(RenderPass::Sky)], 0);
  auto sky = std::make_shared<Material>();
  sky->shader = "Sky/Gradient";
  sky->SetColor("_TopColor", engine::Color::Blue());
  sky->SetColor("_HorizonColor", engine::Color::White());
  world_.World().Module<engine::render::RenderSettings>().skybox = sky;
  const DrawList& list = Build();
  EXPECT_EQ(list.View().sky.kind, engine::render::SkyKind::Gradient);
  EXPECT_EQ(list.View().sky.top, engine::Color::Blue());
  EXPECT_EQ(list.View().sky.horizon, engine::Color::White());
  const auto calls = list.DrawCalls();
  EXPECT_EQ(calls[static_cast<int>(RenderPass::Sky)], 1);
  EXPECT_EQ(calls[static_cast<int>(RenderPass::Shadow)], 1);  // the sphere casts none
  EXPECT_EQ(calls[static_cast<int>(RenderPass::Opaque)], 2);
  EXPECT_EQ(calls[static_cast<int>(RenderPass::Particles)], 2);  // one per blend mode
  EXPECT_EQ(list.Quads().Vertices().size(), 15u * 6u);
}

TEST_F(DrawListTest, NoMainCameraDrawsNoWorldObjects) {
  Mesh(MeshPrimitive::Cube, a_);
  world_.World().DestroyImmediate(*world_.World().Find("Camera"));
  const DrawList& list = Build();
  EXPECT_FALSE(list.View().camera.present);
  EXPECT_TRUE(list.Meshes().empty());
}

TEST_F(DrawListTest, AModelThatCannotBeLoadedIsLoggedOnceAndDrawsNothing) {
  engine::GameObject& go = world_.Create("Prop");
  go.AddComponent<MeshFilter>().model = "models/Missing.gltf";
  go.AddComponent<MeshRenderer>();
  Build();
  const DrawList& list = Build();
  EXPECT_TRUE(list.Meshes().empty());
  EXPECT_EQ(world_.Log().Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(world_.Log().Contains(engine::LogLevel::Error, "models/Missing.gltf"));
}

}  // namespace
