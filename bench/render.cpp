// The renderer on a level-sized scene: 1,000 mesh objects (five meshes, two materials each), one
// particle system of about 500 live particles, a HUD of 20 elements (ten images, ten texts), a
// shadow-casting light. Reports the draw calls a frame issues, the CPU time of building the draw
// list (and of submitting it to GL, when a display is there) against the world's step for the
// same frame, and the heap allocations of a steady frame in the renderer.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/pointer/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/Gl.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/AllocationCounter.h"

namespace {

// Each benchmark builds its own Level, whose constructor fills a world and steps it until the
// particle count settles, so setup stays out of the timings. One case times World::Step alone as
// the baseline. The other two leave the world still and pass it to FrameBuilder::Build, which
// fills a DrawList kept across iterations. The GL case then hands that list to GlRenderer::Render
// along with the builder's meshes and textures, so Build has to come first in every frame. Both
// run three unmeasured frames beforehand, so first-use growth isn't counted as steady allocation.
constexpr float kDt = 1.0f / 60.0f;
using engine::Vector2;
using engine::Vector3;
using engine::render::MeshPrimitive;

struct Level {
  // Declared before the world, so it is constructed first and destroyed last, covering everything
  // the world does.
  engine::LogCapture log;
  engine::World world;
  std::vector<std::shared_ptr<engine::render::Material>> materials;

  Level() {
    // The same 540 by 960 is passed to every Build call and used for the window, so keep them
    // equal when changing the size.
    world.Module<engine::Input>().SetScreen({540, 960, 96});
    engine::GameObject& cam = world.CreateObject("Camera");
    cam.GetTransform().SetPosition({0, 8, -15});
    cam.GetTransform().SetForward(glm::normalize(Vector3(0, -0.4f, 1)));
    cam.AddComponent<engine::camera::Camera>().isMain = true;
    engine::GameObject& sun = world.CreateObject("Sun");
    sun.GetTransform().SetForward(glm::normalize(Vector3(0.3f, -1, 0.5f)));
    sun.AddComponent<engine::render::Light>();
    // Ten materials with different colours, two for each of the five meshes. Index 3, for example,
    // gets red 0.3 and blue 0.7.
    for (int i = 0; i < 10; ++i) {
      auto m = std::make_shared<engine::render::Material>();
      m->SetColor("_Color", engine::Color(0.1f * i, 0.5f, 1.0f - 0.1f * i, 1));
      materials.push_back(m);
    }
    const MeshPrimitive meshes[5] = {MeshPrimitive::Cube, MeshPrimitive::Sphere, MeshPrimitive::Capsule,
                                     MeshPrimitive::Cylinder, MeshPrimitive::Quad};
    for (int i = 0; i < 1000; ++i) {
      engine::GameObject& go = world.CreateObject("Prop");
      // A floor grid of 20 columns and 50 rows, 2 units apart, in front of the camera. Prop 45 is
      // column 5, row 2, so x is -10 and z is 4.
      go.GetTransform().SetPosition({static_cast<float>(i % 20) * 2.0f - 20.0f, 0.5f, static_cast<float>(i / 20) * 2.0f});
      go.AddComponent<engine::render::MeshFilter>().primitive = meshes[i % 5];
      // Ties every mesh to its own pair of materials, giving ten mesh and material combinations of
      // 100 props each. Prop 7 has mesh 2 and material 2 * 2 + 1 = 5; prop 2 has the same mesh
      // with material 4. Changing this formula changes how many distinct combinations the renderer
      // meets.
      go.AddComponent<engine::render::MeshRenderer>().materials = {materials[static_cast<std::size_t>((i % 5) * 2 + (i / 5) % 2)]};
    }
    auto& sparks = world.CreateObject("Sparks").AddComponent<engine::render::ParticleSystem>();
    // The cap equals the rate times the lifetime, 250 per second * 2 s = 500, so the steady count
    // sits at the limit. Change the three values together.
    sparks.maxParticles = 500;
    sparks.rateOverTime = 250;
    sparks.startLifetime = 2.0f;
    sparks.duration = 1.0f;
    engine::GameObject& hud = world.CreateObject("HUD");
    hud.AddComponent<engine::ui::Canvas>();
    for (int i = 0; i < 20; ++i) {
      engine::GameObject& e = world.CreateObject("Element", {.parent = &hud.GetTransform()});
      auto& rect = engine::ui::RectTransform::Require(e);
      rect.SetSizeDelta({200, 40});
      // Rows are 44 apart and 40 high, so neighbours leave a gap of 4 and don't overlap. They run
      // from -400 to 436.
      rect.SetAnchoredPosition({0, static_cast<float>(i) * 44.0f - 400.0f});
      if (i % 2 == 0) {
        auto& image = e.AddComponent<engine::ui::Image>();
        image.type = engine::ui::ImageType::Filled;
        image.fillMethod = engine::ui::FillMethod::Radial360;
        image.SetFillAmount(0.7f);
      } else {
        e.AddComponent<engine::ui::Text>().text = "Score 12345";
      }
    }
    // 180 steps are 3 s, longer than the 2 s particle lifetime, so the first particles have
    // already expired when measuring starts.
    for (int i = 0; i < 180; ++i) world.Step(kDt);  // particles at their steady count
  }
};

void BM_Render_WorldStep(benchmark::State& state) {
  Level level;
  for (auto _ : state) level.world.Step(kDt);
}
BENCHMARK(BM_Render_WorldStep)->Unit(benchmark::kMicrosecond);

void BM_Render_BuildDrawList(benchmark::State& state) {
  Level level;
  engine::render::FrameBuilder builder;
  engine::render::DrawList list;
  // The list is reused by the measured loop, so its storage is grown here and not in the first
  // counted frame.
  for (int i = 0; i < 3; ++i) builder.Build(level.world, 540, 960, list);
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    // Opened anew in each iteration and read right after Build, so the benchmark library's own
    // allocations between iterations stay out of the sum.
    bench::AllocationScope scope;
    builder.Build(level.world, 540, 960, list);
    allocations += scope.Count();
  }
  // Taken from the last frame built. The world isn't stepped in the loop, so every iteration
  // builds from the same scene state.
  const auto calls = list.DrawCalls();
  state.counters["draw_calls"] = list.TotalDrawCalls();
  state.counters["opaque"] = calls[static_cast<int>(engine::render::RenderPass::Opaque)];
  state.counters["shadow"] = calls[static_cast<int>(engine::render::RenderPass::Shadow)];
  state.counters["particles"] = calls[static_cast<int>(engine::render::RenderPass::Particles)];
  state.counters["ui"] = calls[static_cast<int>(engine::render::RenderPass::Ui)];
  // A quad takes six vertices, two triangles, so 3,000 vertices read as 500 particles.
  state.counters["live_particles"] = static_cast<double>(list.Quads().Vertices().size()) / 6.0;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Render_BuildDrawList)->Unit(benchmark::kMicrosecond);

// Building plus GL submission into a window (Mesa's llvmpipe under Xvfb): glFinish is left out,
// so the time is the CPU's submission, not the software rasteriser's drawing.
void BM_Render_BuildAndSubmitGl(benchmark::State& state) {
  // Checked before the level is built, so a skipped run costs nothing. SkipWithError doesn't leave
  // the function, hence the return after it.
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no $DISPLAY: run under xvfb-run for the GL submission figure");
    return;
  }
  Level level;
  std::unique_ptr<engine::DesktopWindow> window;
  // A display can be named and still fail to open a window. The exception becomes a skipped
  // benchmark, so the rest of the program still runs.
  try {
    window = std::make_unique<engine::DesktopWindow>(engine::WindowOptions{.width = 540, .height = 960, .vsync = false});
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  engine::render::FrameBuilder builder;
  engine::render::DrawList list;
  // Declared after the window, so it is destroyed while the window still exists.
  engine::render::gl::GlRenderer renderer;
  for (int i = 0; i < 3; ++i) {
    builder.Build(level.world, 540, 960, list);
    renderer.Render(list, builder.Meshes(), builder.Textures());
    glFinish();
  }
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    bench::AllocationScope scope;
    builder.Build(level.world, 540, 960, list);
    renderer.Render(list, builder.Meshes(), builder.Textures());
    allocations += scope.Count();
    // The draining of queued GL work happens off the clock, so one iteration's drawing doesn't
    // pile up and slow the next one's submission. The allocation count has already been read by
    // then.
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
  }
  state.counters["gl_draw_calls"] = renderer.Stats().total;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Render_BuildAndSubmitGl)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
