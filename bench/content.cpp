// Content loading and template copies against parsing the same JSON with nlohmann alone.
//   BM_ParseSceneJson / BM_LoadScene:          a 1,000-object scene file
//   BM_ParseTemplateJson / BM_InstantiateTemplate: a 1,000-object template
// The ratios LoadScene / ParseSceneJson and InstantiateTemplate / ParseTemplateJson are the figures
// of interest (goal: at most 2).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"

namespace {

using nlohmann::json;

// Overrides no engine callback, so it only carries data: a number, a vector, an object reference
// and a string for the loader to fill.
class Walker : public engine::Behaviour {
 public:
  float speed = 1.0f;
  engine::Vector3 target{0.0f};
  engine::Ref<engine::GameObject> follow;
  std::string label;
};

// Adds a colour, an integer and a bool to the kinds of field that get filled.
class Tint : public engine::Behaviour {
 public:
  engine::Color color = engine::Color::White();
  int hp = 3;
  bool glow = false;
};

// The strings must match the "type" values and field keys that MakeObject writes. Each loading
// benchmark has its own world, so each calls this on that world's registry before it loads
// anything.
void Register(engine::reflect::TypeRegistry& types) {
  types.Component<Walker>("Walker")
      .Field("speed", &Walker::speed)
      .Field("target", &Walker::target)
      .Field("follow", &Walker::follow)
      .Field("label", &Walker::label);
  types.Component<Tint>("Tint")
      .Field("color", &Tint::color)
      .Field("hp", &Tint::hp)
      .Field("glow", &Tint::glow);
}

// Appended rather than `Text("o", i)`, which trips a false -Wrestrict in GCC 12.
std::string Text(const char* prefix, int i) {
  std::string out = prefix;
  out += std::to_string(i);
  return out;
}

// One object of the generated content: a transform, two components, a reference to another object.
json MakeObject(int i, int followId) {
  // The json type turns a brace list into an object when every element is a pair starting with a
  // string, and into an array otherwise, hence the extra braces around the two components. For i =
  // 8: tag "Untagged", position (4, 0, 16), rotation 120 about the second axis, speed 4, hp 8,
  // glow true.
  return {{"name", Text("Object", i)},
          {"id", Text("o", i)},
          {"tag", i % 7 == 0 ? "Obstacle" : "Untagged"},
          {"transform", {{"position", {i * 0.5, 0.0, i * 2.0}}, {"rotation", {0.0, (i * 15) % 360, 0.0}}}},
          {"components",
           {{{"type", "Walker"},
             {"speed", 1.0 + i % 5},
             {"target", {0.0, 1.0, i * 1.0}},
             {"follow", Text("o", followId)},
             {"label", Text("walker ", i)}},
            {{"type", "Tint"}, {"color", {0.5, 0.25, 1.0, 1.0}}, {"hp", i % 9}, {"glow", i % 2 == 0}}}}};
}

// 250 groups of four (a root and three children): 1,000 objects.
json MakeGroups(int& next) {
  // Numbers run through `next` in tree order, so group g has root 4g and children 4g+1 to 4g+3.
  // Group 2 is o8 with o9, o10 and o11: o8 follows o9, and the three children follow o8.
  json roots = json::array();
  for (int g = 0; g < 250; ++g) {
    const int root = next++;
    json object = MakeObject(root, root + 1);
    object["children"] = json::array();
    for (int c = 0; c < 3; ++c) {
      const int id = next++;
      object["children"].push_back(MakeObject(id, root));
    }
    roots.push_back(std::move(object));
  }
  return roots;
}

// Holds each text in memory and also writes it to disk, so the parse and load benchmarks work on
// identical JSON.
struct Content {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "farebolt-bench-content";
  std::string sceneText;
  std::string templateText;

  Content() {
    int next = 0;
    sceneText = json{{"objects", MakeGroups(next)}}.dump(2);
    // The template is one tree: the first group's root holds the other 249 groups (1,000 objects).
    next = 0;
    // Numbering restarts at 0, so the template's ids are again o0 to o999, each used once.
    json groups = MakeGroups(next);
    json root = groups[0];
    // Starts at 1 because group 0 is the root itself, which ends with 3 + 249 = 252 direct
    // children.
    for (std::size_t g = 1; g < groups.size(); ++g) root["children"].push_back(groups[g]);
    templateText = root.dump(2);
    std::filesystem::create_directories(folder / "scenes");
    std::filesystem::create_directories(folder / "templates");
    // Each temporary stream closes at the end of its statement, so the file is complete before
    // anything loads it. A file left from an earlier run is overwritten.
    std::ofstream(folder / "scenes/big.json") << sceneText;
    std::ofstream(folder / "templates/big.json") << templateText;
  }
};

// Built on the first call and shared afterwards. The benchmarks call it ahead of their timed
// loops, so generating the content is not measured.
const Content& Files() {
  static Content content;
  return content;
}

// Counts the object itself plus its whole subtree: 1 for a leaf, 4 for a plain group.
int CountObjects(const engine::GameObject& go) {
  int n = 1;
  for (const engine::Transform* c : go.GetTransform().Children()) n += CountObjects(c->GetGameObject());
  return n;
}

void BM_ParseSceneJson(benchmark::State& state) {
  const std::string& text = Files().sceneText;
  // The parsed value is a temporary, so freeing it is part of the measured time too.
  for (auto _ : state) benchmark::DoNotOptimize(json::parse(text));
}
BENCHMARK(BM_ParseSceneJson)->Unit(benchmark::kMillisecond);

void BM_LoadScene(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::World world;
  auto& assets = world.Module<engine::Assets>();
  assets.Root().SetFolder(Files().folder);
  Register(assets.Types());
  auto& scenes = world.Module<engine::SceneManager>();
  scenes.SetBuildList(engine::BuildList(std::vector<engine::BuildScene>{{"Big", "scenes/big.json"}}));
  for (auto _ : state) {
    scenes.LoadScene(0, engine::LoadSceneMode::Additive);
    // Checking and unloading stay off the clock. Unloading every time also keeps scenes from
    // piling up in the world across iterations.
    state.PauseTiming();
    engine::Scene* big = scenes.GetSceneByName("Big");
    if (!big || big->RootCount() != 250) state.SkipWithError("the scene did not load");
    scenes.UnloadScene(*big);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

void BM_ParseTemplateJson(benchmark::State& state) {
  const std::string& text = Files().templateText;
  for (auto _ : state) benchmark::DoNotOptimize(json::parse(text));
}
BENCHMARK(BM_ParseTemplateJson)->Unit(benchmark::kMillisecond);

void BM_InstantiateTemplate(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::World world;
  auto& assets = world.Module<engine::Assets>();
  assets.Root().SetFolder(Files().folder);
  Register(assets.Types());
  // Loaded once before the loop, so the iterations time only the copying.
  auto big = assets.Load<engine::Template>("templates/big");
  if (!big || CountObjects(*big->Original()) != 1000) {
    state.SkipWithError("the template did not load with 1,000 objects");
    return;
  }
  for (auto _ : state) {
    engine::GameObject& copy = engine::Instantiate(*big);
    state.PauseTiming();
    // Removes the copy untimed, so the next iteration does not start with a fuller world.
    world.DestroyImmediate(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
