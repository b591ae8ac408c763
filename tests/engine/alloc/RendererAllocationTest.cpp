// The renderer's steady frame makes no heap allocation: building the draw list and drawing it with
// the GL backend (culling, styles, shadow casters, outlines, particles, UI images and text, text in
// the world) once the buffers have reached their size.
#include <gtest/gtest.h>

#include <memory>

#include "../render/GlFixture.h"
#include "CountingAllocator.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::Vector3;
using engine::render::Material;

class RendererAllocationTest : public test::GlFixture {};

TEST_F(RendererAllocationTest, ASteadyFrameOfTheRendererAllocatesNothing) {
  MakeCamera({0, 3, -6}).GetTransform().SetForward(glm::normalize(Vector3(0, -0.3f, 1)));
  engine::GameObject& sun = world_.Create("Sun");
  sun.GetTransform().SetForward(glm::normalize(Vector3(0.3f, -1, 0.4f)));
  sun.AddComponent<engine::render::Light>().shadows = true;
  auto sky = std::make_shared<Material>();
  sky->shader = "Sky/Gradient";
  World().Module<engine::render::RenderSettings>().skybox = sky;
  std::vector<std::shared_ptr<Material>> materials;
  for (int i = 0; i < 6; ++i) {
    auto m = std::make_shared<Material>();
    m->shader = i % 2 ? "Toon" : "Standard";
    m->SetColor("_Color", Color{0.15f * static_cast<float>(i), 0.5f, 0.8f, 1.0f});
    if (i == 3) m->SetFloat("_Outline", 0.03f);
    materials.push_back(m);
  }
  const engine::render::MeshPrimitive shapes[3] = {engine::render::MeshPrimitive::Cube,
                                                   engine::render::MeshPrimitive::Capsule,
                                                   engine::render::MeshPrimitive::Box};
  // Objects in view, behind the camera (shadow casters only) and far away (culled).
  std::vector<engine::GameObject*> movers;
  for (int i = 0; i < 90; ++i) {
    engine::GameObject& go = world_.Create("Prop");
    go.GetTransform().SetPosition(
        {static_cast<float>(i % 9) * 2.0f - 8.0f, 0.5f, static_cast<float>(i / 9) * 6.0f - 20.0f});
    auto& filter = go.AddComponent<engine::render::MeshFilter>();
    filter.primitive = shapes[i % 3];
    filter.size = Vector3(1.0f + static_cast<float>(i % 4), 1, 1);
    go.AddComponent<engine::render::MeshRenderer>().materials = {materials[static_cast<std::size_t>(i % 6)]};
    if (i % 10 == 0) movers.push_back(&go);
    if (i % 15 == 0) go.GetTransform().SetPosition({500.0f, 0.0f, static_cast<float>(i)});
  }
  auto& sparks = world_.Create("Sparks").AddComponent<engine::render::ParticleSystem>();
  sparks.maxParticles = 200;
  sparks.rateOverTime = 60;
  sparks.startLifetime = 1.5f;  // 90 live particles after 90 frames: steady before the count
  engine::GameObject& hud = world_.Create("HUD");
  hud.AddComponent<engine::ui::Canvas>();
  engine::GameObject& label = world_.Create("Label", &hud.GetTransform());
  engine::ui::RectTransform::Require(label).SetSizeDelta({120, 30});
  label.AddComponent<engine::ui::Text>().text = "Score 12345";
  engine::GameObject& panel = world_.Create("Panel", &hud.GetTransform());
  engine::ui::RectTransform::Require(panel).SetSizeDelta({200, 60});
  auto& image = panel.AddComponent<engine::ui::Image>();
  image.sprite = "ui/panel.png";
  image.sliceBorder = 20;
  // A number on a gate, outside every canvas: drawn in the world.
  engine::GameObject& gateNumber = world_.Create("Gate number");
  gateNumber.GetTransform().SetPosition({0, 2, 4});
  gateNumber.AddComponent<engine::ui::Text>().text = "X1.5";
  // Things move in and out of view: culling and batching change from frame to frame.
  auto move = [&movers](int frame) {
    for (engine::GameObject* go : movers)
      go->GetTransform().SetPosition(go->GetTransform().Position() +
                                     Vector3(frame % 2 ? 30.0f : -30.0f, 0, 0));
  };
  for (int frame = 0; frame < 120; ++frame) {
    move(frame);
    Draw();
  }
  std::uint64_t allocations = 0;
  for (int frame = 0; frame < 30; ++frame) {
    move(frame);
    world_.Frame();
    alloctest::CountAllocations count;
    builder_->Build(World(), width_, height_, list_);
    renderer_->Render(list_, builder_->Meshes(), builder_->Textures());
    allocations += count.Count();
  }
  EXPECT_EQ(allocations, 0u);
  EXPECT_GT(list_.Culled(), 0);
  EXPECT_GT(list_.ShadowCasters().size(), list_.Meshes().size() / 2);
}

}  // namespace
