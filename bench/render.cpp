// The renderer on a level-sized scene: 1,000 mesh objects (five meshes, two materials each), one
// particle system of about 500 live particles, a HUD of 20 elements (ten images, ten texts), a
// shadow-casting light. Reports the draw calls a frame issues, the CPU time of building the draw
// list (and of submitting it to GL, when a display is there) against the world's step for the
// same frame, and the heap allocations of a steady frame in the renderer.
//
// Then the game's busiest level (15; FAREBOLT_BENCH_LEVEL picks another; FAREBOLT_BENCH_CONTENT
// another content folder than the checkout's) mid-run, through the
// game's own composition, the finger held for four seconds:
//   BM_Render_LevelBuild/1     the draw-list build per frame (goal <= 0.5 ms), allocations (goal 0)
//   BM_Render_LevelSubmit/1    build + GL submission per frame under the display's GL (llvmpipe
//                              under xvfb-run); glFinish outside the timing, so it is the CPU side
//   .../0                      the same with culling and material merging off: the renderer as it
//                              was before them; the ratio of the two times is the saving, in one run
//   BM_Render_LevelPlay/N/1    every level (build indexes 1-19, the bonus runs among them) from its load to
//   its outcome as the level bot plays it
//                              (its recording replayed headless, as `farebolt --replay` does), each
//                              frame built and drawn: the backend's draw calls per frame (median,
//                              max), frames where the draw list disagreed, the build time's median;
//                              /15/0 the busiest level with culling and merging off
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/platform/WorldWiring.h"
#include "engine/pointer/Input.h"
#include "engine/pointer/PointerRecording.h"
#include "engine/pointer/ScriptedPointer.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderStatsLog.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/session/EventsLog.h"
#include "game/session/GameSession.h"
#include "support/AllocationCounter.h"
#include "tools/bot/LevelBot.h"

#include <unistd.h>
#include <chrono>
#include <filesystem>

namespace {

constexpr float kDt = 1.0f / 60.0f;

std::string ContentFolder() {
  const char* chosen = std::getenv("FAREBOLT_BENCH_CONTENT");
  return chosen ? chosen : FAREBOLT_SOURCE_DIR "/content";
}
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
    world.Module<engine::Input>().SetScreen({540, 960, 96});
    engine::GameObject& cam = world.CreateObject("Camera");
    cam.GetTransform().SetPosition({0, 8, -15});
    cam.GetTransform().SetForward(glm::normalize(Vector3(0, -0.4f, 1)));
    cam.AddComponent<engine::camera::Camera>().isMain = true;
    engine::GameObject& sun = world.CreateObject("Sun");
    sun.GetTransform().SetForward(glm::normalize(Vector3(0.3f, -1, 0.5f)));
    sun.AddComponent<engine::render::Light>();
    for (int i = 0; i < 10; ++i) {
      auto m = std::make_shared<engine::render::Material>();
      m->SetColor("_Color", engine::Color(0.1f * i, 0.5f, 1.0f - 0.1f * i, 1));
      materials.push_back(m);
    }
    const MeshPrimitive meshes[5] = {MeshPrimitive::Cube, MeshPrimitive::Sphere, MeshPrimitive::Capsule,
                                     MeshPrimitive::Cylinder, MeshPrimitive::Quad};
    for (int i = 0; i < 1000; ++i) {
      engine::GameObject& go = world.CreateObject("Prop");
      go.GetTransform().SetPosition(
          {static_cast<float>(i % 20) * 2.0f - 20.0f, 0.5f, static_cast<float>(i / 20) * 2.0f});
      go.AddComponent<engine::render::MeshFilter>().primitive = meshes[i % 5];
      go.AddComponent<engine::render::MeshRenderer>().materials = {
          materials[static_cast<std::size_t>((i % 5) * 2 + (i / 5) % 2)]};
    }
    auto& sparks = world.CreateObject("Sparks").AddComponent<engine::render::ParticleSystem>();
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
  for (int i = 0; i < 3; ++i) builder.Build(level.world, 540, 960, list);
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    bench::AllocationScope scope;
    builder.Build(level.world, 540, 960, list);
    allocations += scope.Count();
  }
  const auto calls = list.DrawCalls();
  state.counters["draw_calls"] = list.TotalDrawCalls();
  state.counters["opaque"] = calls[static_cast<int>(engine::render::RenderPass::Opaque)];
  state.counters["shadow"] = calls[static_cast<int>(engine::render::RenderPass::Shadow)];
  state.counters["ui"] = calls[static_cast<int>(engine::render::RenderPass::Ui)];
  state.counters["particles"] = calls[static_cast<int>(engine::render::RenderPass::Particles)];
  state.counters["ui"] = calls[static_cast<int>(engine::render::RenderPass::Ui)];
  state.counters["live_particles"] = static_cast<double>(list.Quads().Vertices().size()) / 6.0;
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Render_BuildDrawList)->Unit(benchmark::kMicrosecond);

// A window without vsync for the GL figures; null (and the benchmark skipped) when none opens.
std::unique_ptr<engine::DesktopWindow> OpenWindow(benchmark::State& state, int width, int height) {
  try {
    return std::make_unique<engine::DesktopWindow>(
        engine::WindowOptions{.width = width, .height = height, .vsync = false});
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return nullptr;
  }
}

// Building plus GL submission into a window (Mesa's llvmpipe under Xvfb): glFinish is left out,
// so the time is the CPU's submission, not the software rasteriser's drawing.
void BM_Render_BuildAndSubmitGl(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no $DISPLAY: run under xvfb-run for the GL submission figure");
    return;
  }
  Level level;
  const std::unique_ptr<engine::DesktopWindow> window = OpenWindow(state, 540, 960);
  if (!window) return;
  engine::render::FrameBuilder builder;
  engine::render::DrawList list;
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
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
  }
  state.counters["gl_draw_calls"] = renderer.Stats().total;
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Render_BuildAndSubmitGl)->Unit(benchmark::kMicrosecond);

// The game's level mid-run, as the executable plays it.
struct GameLevel {
  GameLevel() {
    std::filesystem::create_directories(folder);
    engine::WireWorld(world, &preferences);
    world.Module<engine::Assets>().Root().SetFolder(ContentFolder());
    world.Module<engine::Input>().SetScreen({540, 960, 96});
    world.GetRandom().Seed(24301);
    session.Compose();
    const char* chosen = std::getenv("FAREBOLT_BENCH_LEVEL");
    level = chosen ? std::atoi(chosen) : 15;
    loaded = session.LoadLevel(level);
    world.Module<engine::Input>().UseSource<engine::ScriptedPointer>().Press({270, 480});
    for (int i = 0; i < 240 && loaded; ++i) world.Step(kDt);
  }
  ~GameLevel() { std::filesystem::remove_all(folder); }

  engine::LogCapture log;
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("farebolt-bench-render-" + std::to_string(::getpid()));
  engine::Preferences preferences;
  engine::World world;
  Farebolt::Session::GameSession session{world, preferences, engine::DataFolder(folder)};
  int level = 15;
  bool loaded = false;
};

// state.range(index) != 0: culling and merging on (the renderer as it is); 0: both off.
engine::render::FrameBuilder::Options OptionsOf(const benchmark::State& state, int index = 0) {
  const bool on = state.range(index) != 0;
  return {.cull = on, .mergeMaterials = on};
}

void DrawCallCounters(benchmark::State& state, const engine::render::DrawList& list, int level) {
  const auto calls = list.DrawCalls();
  state.counters["level"] = level;
  state.counters["draw_calls"] = list.TotalDrawCalls();
  state.counters["opaque"] = calls[static_cast<int>(engine::render::RenderPass::Opaque)];
  state.counters["shadow"] = calls[static_cast<int>(engine::render::RenderPass::Shadow)];
  state.counters["ui"] = calls[static_cast<int>(engine::render::RenderPass::Ui)];
  state.counters["meshes_drawn"] = static_cast<double>(list.Meshes().size());
  state.counters["casters"] = static_cast<double>(list.ShadowCasters().size());
}

void BM_Render_LevelBuild(benchmark::State& state) {
  GameLevel game;
  if (!game.loaded) {
    state.SkipWithError("the level did not load");
    return;
  }
  engine::render::FrameBuilder builder(&game.world.Module<engine::Assets>().Root());
  builder.SetOptions(OptionsOf(state));
  engine::render::DrawList list;
  for (int i = 0; i < 3; ++i) builder.Build(game.world, 540, 960, list);
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    bench::AllocationScope scope;
    builder.Build(game.world, 540, 960, list);
    allocations += scope.Count();
  }
  DrawCallCounters(state, list, game.level);
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Render_LevelBuild)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_Render_LevelSubmit(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no $DISPLAY: run under xvfb-run for the GL submission figure");
    return;
  }
  GameLevel game;
  if (!game.loaded) {
    state.SkipWithError("the level did not load");
    return;
  }
  const std::unique_ptr<engine::DesktopWindow> window = OpenWindow(state, 540, 960);
  if (!window) return;
  const engine::ContentRoot* content = &game.world.Module<engine::Assets>().Root();
  engine::render::FrameBuilder builder(content);
  builder.SetOptions(OptionsOf(state));
  engine::render::DrawList list;
  engine::render::gl::GlRenderer renderer(content);
  for (int i = 0; i < 3; ++i) {
    builder.Build(game.world, 540, 960, list);
    renderer.Render(list, builder.Meshes(), builder.Textures());
    glFinish();
  }
  for (auto _ : state) {
    builder.Build(game.world, 540, 960, list);
    renderer.Render(list, builder.Meshes(), builder.Textures());
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
  }
  DrawCallCounters(state, list, game.level);
  state.counters["gl_draw_calls"] = renderer.Stats().total;
  state.counters["triangles"] = static_cast<double>(renderer.Stats().triangles);
}
BENCHMARK(BM_Render_LevelSubmit)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_Render_LevelPlay(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no $DISPLAY: run under xvfb-run for the levels' draw calls");
    return;
  }
  const int level = static_cast<int>(state.range(0));
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("farebolt-bench-play-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path recordingFile = folder / "run.txt";
  engine::LogCapture log;
  Farebolt::Tools::BotOptions bot;
  bot.seed = 24301;
  bot.content = ContentFolder();
  bot.recording = recordingFile;
  const Farebolt::Tools::BotRun played = Farebolt::Tools::PlayLevel(level, bot);
  auto recording = engine::PointerRecording::Load(recordingFile);
  if (!recording) {
    state.SkipWithError("the bot left no recording");
    return;
  }
  // A window smaller than the frame: the draw calls are the frame's, the software rasteriser fills
  // a quarter of it.
  const std::unique_ptr<engine::DesktopWindow> window = OpenWindow(state, 270, 480);
  if (!window) return;
  engine::render::RenderStatsLog stats;
  std::string outcome = "Timeout";
  for (auto _ : state) {
    engine::CommandLine line;
    line.headless = true;
    line.seed = 24301;
    line.dataDir = (folder / "data").string();
    line.contentDir = ContentFolder();
    engine::Application app(line);
    engine::World& world = app.GetWorld();
    Farebolt::Session::GameSession session(world, app.GetPreferences(), app.GetDataFolder());
    session.Compose();
    world.Module<engine::Input>().PlayBack(std::move(*recording));
    if (!session.LoadLevel(level)) {
      state.SkipWithError("the level did not load");
      return;
    }
    const engine::ContentRoot* content = &world.Module<engine::Assets>().Root();
    engine::render::FrameBuilder builder(content);
    builder.SetOptions(OptionsOf(state, 1));
    engine::render::DrawList list;
    engine::render::gl::GlRenderer renderer(content);
    for (int frame = 0; frame < 7200 && !session.Outcome(); ++frame) {
      world.Step(kDt);
      const auto started = std::chrono::steady_clock::now();
      builder.Build(world, 540, 960, list);
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
      renderer.Render(list, builder.Meshes(), builder.Textures());
      glFinish();
      stats.Add(renderer.Stats().total, list.TotalDrawCalls(), renderer.Stats().triangles, ms);
    }
    if (session.Outcome())
      outcome = Farebolt::Session::EventsLog::StateName(static_cast<int>(*session.Outcome()));
  }
  std::filesystem::remove_all(folder);
  state.SetLabel("level " + std::to_string(level) + ", bot: " + played.outcome + ", replay: " + outcome);
  state.counters["frames"] = stats.Frames();
  state.counters["draw_calls_median"] = stats.MedianDrawCalls();
  state.counters["draw_calls_max"] = stats.MaxDrawCalls();
  state.counters["disagreements"] = stats.Disagreements();
  state.counters["triangles_mean"] = stats.MeanTriangles();
  state.counters["build_ms_median"] = stats.MedianBuildMilliseconds();
}
BENCHMARK(BM_Render_LevelPlay)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 19, 1), {1}})
    ->Args({15, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
