// farebolt-path: the designer's path commands, run over a scene file (there is no editor).
//
//   farebolt-path route SCENE        builds the route of the scene's Path and prints its points
//                                    ("x y z", six decimals), a line "normals", its normals, and a
//                                    line "distribution R"
//   farebolt-path nodes SCENE        the nodes the Path collects, one a line:
//                                    'INDEX KIND bezier|corner trigger N|- block "BLOCK" node "NODE"'
//                                    (KIND is the node's component type; "trigger -": no trigger)
//   farebolt-path distribute SCENE   runs the even distribution once more over the built route and
//                                    prints the route as `route` does (the scene is not written)
//   farebolt-path follow SCENE [--speed S] [--frames N] [--dt T]
//                                    steps the scene's follower (a ComplexPathFollower, else a
//                                    SimplePathFollower) from the start at the fixed frame time T
//                                    (default 1/60 s), following all the way as a held finger does,
//                                    for N frames (default 600) or until the end of a route that does
//                                    not loop. Per frame "frame F position X Y Z relative R"; before
//                                    it, one line per event of that frame: "trigger N NODE",
//                                    "block NAME", "end". --speed sets the follower's speed.
//   farebolt-path connectors SCENE   generates the connector nodes and writes the scene back
//   farebolt-path clear SCENE        clears the connector nodes and writes the scene back
//
// Every area's types are registered, as the game registers them, so any scene of the game reads.
// As the editor does whenever it draws the scene, the route is built before and after a command,
// so the stored route written back follows the nodes. A scene that had content errors is not
// written back: what could not be read (an unknown component, say) would be lost from the file.
// Exit status: 0 done; 1 the scene cannot be read, had content errors (the output is still printed),
// holds no Path or follower, or cannot be written; 2 bad arguments (with the usage).
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentPath.h"
#include "engine/assets/ContentRoot.h"
#include "engine/assets/ObjectTreeReader.h"
#include "engine/assets/ObjectTreeWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/OptionParser.h"
#include "gameplay/GameTypes.h"
#include "runner/path/ComplexPathFollower.h"
#include "runner/path/Path.h"
#include "runner/path/SimplePathFollower.h"

namespace {

namespace fs = std::filesystem;
using Qorvex::PathCreator::ComplexPathFollower;
using Qorvex::PathCreator::NodeComplex;
using Qorvex::PathCreator::Path;

constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

struct Options {
  std::optional<float> speed;
  long long frames = 600;
  float dt = 1.0f / 60.0f;
  bool followOptions = false;  // one of the follow options was given
  std::string contentDir;      // empty: the default content folder (templates the scene names)
  bool help = false;
};

void DeclareOptions(engine::OptionParser& parser, Options& o) {
  parser.Value("--speed", "S", "follow: the follower's speed (world units per second)",
               [&o](const std::string& v) -> std::string {
                 double s = 0.0;
                 if (!engine::ParseReal(v, s) || std::fabs(s) > 1e9)
                   return "--speed needs a number, not \"" + v + "\"";
                 o.speed = static_cast<float>(s);
                 o.followOptions = true;
                 return {};
               });
  parser.Value("--frames", "N", "follow: frames to step (default 600)",
               [&o](const std::string& v) -> std::string {
                 long long n = 0;
                 if (!engine::ParseWhole(v, n) || n < 1 || n > 100'000'000)
                   return "--frames needs a whole number from 1 to 100000000, not \"" + v + "\"";
                 o.frames = n;
                 o.followOptions = true;
                 return {};
               });
  parser.Value("--dt", "T", "follow: the fixed frame time in seconds (default 1/60)",
               [&o](const std::string& v) -> std::string {
                 double t = 0.0;
                 if (!engine::ParseReal(v, t) || t <= 0.0 || t > 10.0)
                   return "--dt needs a number of seconds above 0 and at most 10, not \"" + v + "\"";
                 o.dt = static_cast<float>(t);
                 o.followOptions = true;
                 return {};
               });
  parser.Value("--content-dir", "DIR",
               "the content folder the scene's templates come from\n(default: $FAREBOLT_CONTENT_DIR, then "
               "beside the executable)",
               [&o](const std::string& v) -> std::string {
                 if (v.empty()) return "--content-dir needs a folder";
                 o.contentDir = v;
                 return {};
               });
  parser.Flag("-h,--help", o.help, "print this text");
}

std::string Usage() {
  Options unused;
  engine::OptionParser parser;
  DeclareOptions(parser, unused);
  return "usage: farebolt-path route SCENE\n"
         "       farebolt-path nodes SCENE\n"
         "       farebolt-path distribute SCENE\n"
         "       farebolt-path follow SCENE [--speed S] [--frames N] [--dt T]\n"
         "       farebolt-path connectors SCENE\n"
         "       farebolt-path clear SCENE\n"
         "  route       print the route of the scene's Path: points, \"normals\", normals, \"distribution "
         "R\"\n"
         "  nodes       print the collected nodes: index, kind, bezier|corner, trigger N|-, block, node\n"
         "  distribute  run the even distribution once more and print the route as route does\n"
         "  follow      step the scene's follower; one line a frame and one an event\n"
         "  connectors  generate the connector nodes between blocks and write the scene back\n"
         "  clear       destroy the generated connector nodes and write the scene back\n" +
         parser.OptionsText();
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "farebolt-path: %s\n", message.c_str());
  return kFailed;
}

// nlohmann's message starts with its own tag ("[json.exception.parse_error.101] "); the rest names
// the line and column.
std::string WithoutTag(std::string what) {
  if (what.starts_with("[json.exception.")) {
    const auto end = what.find("] ");
    if (end != std::string::npos) what.erase(0, end + 2);
  }
  return what;
}

std::optional<nlohmann::json> ReadDocument(const fs::path& file, std::string& error) {
  const std::string name = "'" + file.string() + "'";
  std::error_code ec;
  if (fs::is_directory(file, ec)) {
    error = "scene " + name + " is a directory, not a scene file";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open scene " + name + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = "cannot read scene " + name + ": " + std::strerror(errno);
    return std::nullopt;
  }
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    error = "scene " + name + " is not valid JSON: " + WithoutTag(e.what());
    return std::nullopt;
  }
  if (!document.is_object()) {
    error = "scene " + name + " is not a JSON object";
    return std::nullopt;
  }
  return document;
}

// Written aside and renamed over the file, so an interrupted write leaves the old scene intact.
bool WriteDocument(const fs::path& file, const nlohmann::json& document, std::string& error) {
  const fs::path aside = file.string() + ".writing";
  {
    std::ofstream out(aside, std::ios::trunc);
    out << document.dump(2) << '\n';
    out.flush();
    if (!out) {
      error = "cannot write '" + aside.string() + "'";
      return false;
    }
  }
  std::error_code ec;
  fs::rename(aside, file, ec);
  if (ec) {
    error = "cannot replace '" + file.string() + "': " + ec.message();
    fs::remove(aside, ec);
    return false;
  }
  return true;
}

// Six decimals, and no "-0.000000" for values that round to zero.
std::string VectorText(const engine::Vector3& v) {
  auto clean = [](float f) { return static_cast<double>(std::fabs(f) < 0.0000005f ? 0.0f : f); };
  char text[128];
  std::snprintf(text, sizeof text, "%.6f %.6f %.6f", clean(v.x), clean(v.y), clean(v.z));
  return text;
}

void PrintRoute(const Path& path) {
  for (const engine::Vector3& p : path.Positions()) std::printf("%s\n", VectorText(p).c_str());
  std::printf("normals\n");
  for (const engine::Vector3& n : path.Normals()) std::printf("%s\n", VectorText(n).c_str());
  std::printf("distribution %.6f\n", static_cast<double>(path.DistributionResolution()));
}

void PrintNodes(Path& path, const engine::reflect::TypeRegistry& types) {
  int index = 0;
  for (const auto& ref : path.Nodes()) {
    Qorvex::PathCreator::NodeBase* node = ref.Get();
    if (!node) continue;
    const auto* complex = dynamic_cast<const NodeComplex*>(node);
    const std::string trigger =
        complex && complex->isTrigger ? "trigger " + std::to_string(complex->triggerIndex) : "trigger -";
    const Qorvex::PathCreator::Block* block = node->Block();
    std::printf("%d %s %s %s block \"%s\" node \"%s\"\n", index++, types.NameOf(typeid(*node)).c_str(),
                node->isBezier ? "bezier" : "corner", trigger.c_str(), block ? block->Name().c_str() : "",
                node->Name().c_str());
  }
}

// Steps the follower as the player's controller would with the finger held: following switched
// on every frame (a trigger that stops it only pauses it for that frame).
int Follow(engine::World& world, Path& path, const Options& options) {
  auto* complex = world.FindObjectOfType<ComplexPathFollower>();
  auto* simple = complex ? nullptr : world.FindObjectOfType<SimplePathFollower>();
  if (!complex && !simple) return Fail("no ComplexPathFollower or SimplePathFollower in the scene");
  Qorvex::PathCreator::IPathFollower& follower =
      complex ? static_cast<Qorvex::PathCreator::IPathFollower&>(*complex)
              : static_cast<Qorvex::PathCreator::IPathFollower&>(*simple);
  engine::Transform& transform = complex ? complex->GetTransform() : simple->GetTransform();
  bool ended = false;
  (void)follower.OnEndReached().Add([&] {
    std::printf("end\n");
    ended = true;
  });
  if (complex) {
    if (!complex->path) complex->path = engine::Ref<Path>(&path);
    if (options.speed) complex->moveSpeed = *options.speed;
    complex->followOnStart = false;  // started here, once
    (void)complex->onTriggerReached.Add(
        [](NodeComplex& node) { std::printf("trigger %d %s\n", node.triggerIndex, node.Name().c_str()); });
    (void)complex->onApproachingBlock.Add([](Qorvex::PathCreator::Block* block) {
      std::printf("block %s\n", block ? block->Name().c_str() : "-");
    });
    complex->StartFollowPath();
  } else {
    if (!simple->path) simple->path = engine::Ref<Path>(&path);
    if (options.speed) simple->speed = *options.speed;
    simple->autoStart = true;
  }
  const bool loops = complex && complex->loop;
  for (long long frame = 1; frame <= options.frames; ++frame) {
    if (complex) complex->SetFollow(true);
    world.Step(options.dt);
    std::printf("frame %lld position %s relative %.6f\n", frame, VectorText(transform.Position()).c_str(),
                static_cast<double>(follower.RelativePosition()));
    if (ended && !loops) break;
  }
  return 0;
}

int Run(std::string_view command, const fs::path& file, const Options& options) {
  std::string error;
  std::optional<nlohmann::json> document = ReadDocument(file, error);
  if (!document) return Fail(error);

  engine::World world;
  engine::Assets& assets = world.Module<engine::Assets>();  // with the runtime's own types
  Farebolt::RegisterGameTypes(assets.Types());

  const engine::ContentPath source{file.filename().string(), fs::absolute(file), file.string()};
  engine::Scene& scene = world.CreateScene(file.stem().string());
  engine::ObjectTreeReader reader(assets, source);
  reader.ReadScene(*document, scene);
  world.ActivateScene(scene, /*makeActive=*/true);
  const std::string contentErrors = reader.ErrorCount() == 0 ? std::string()
                                                             : "scene '" + file.string() + "' has " +
                                                                   std::to_string(reader.ErrorCount()) +
                                                                   " content error(s) (logged above)";

  Path* path = world.FindObjectOfType<Path>();
  if (!path)
    return Fail("no Path in scene '" + file.string() + "'" +
                (contentErrors.empty() ? "" : "; " + contentErrors));

  path->CreatePath();
  int status = 0;
  if (command == "route" || command == "nodes" || command == "distribute" || command == "follow") {
    if (command == "route") PrintRoute(*path);
    if (command == "nodes") PrintNodes(*path, assets.Types());
    if (command == "distribute") {
      path->ApplyDistribute();
      PrintRoute(*path);
    }
    if (command == "follow") status = Follow(world, *path, options);
    if (!contentErrors.empty()) return Fail(contentErrors);
    return status;
  }
  if (command == "connectors") {
    path->GenerateConnectorNodes();
  } else {
    path->ClearCreatedNodes();
  }
  path->CreatePath();

  if (!contentErrors.empty())
    return Fail(contentErrors + "; not writing it back, since what could not be read would be lost");
  if (!WriteDocument(file, engine::ObjectTreeWriter(assets).WriteScene(scene), error)) return Fail(error);
  std::printf("%s: %zu connector node(s), %zu route points\n", file.string().c_str(),
              path->CreatedNodes().size(), path->Positions().size());
  return 0;
}

bool KnownCommand(std::string_view command) {
  for (const char* known : {"route", "nodes", "distribute", "follow", "connectors", "clear"})
    if (command == known) return true;
  return false;
}

int BadArguments(const std::string& problem) {
  std::fprintf(stderr, "farebolt-path: %s\n%s", problem.c_str(), Usage().c_str());
  return kBadArguments;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  engine::OptionParser parser;
  DeclareOptions(parser, options);
  parser.AllowWords();
  const std::string error =
      parser.Parse(std::span<const char* const>(argv + (argc > 0 ? 1 : 0), argc > 0 ? argc - 1 : 0));
  if (!error.empty()) return BadArguments(error);
  if (options.help) {
    std::printf("%s", Usage().c_str());
    return 0;
  }
  const std::vector<std::string>& words = parser.Words();
  if (words.empty()) return BadArguments("no command given");
  if (!KnownCommand(words[0])) return BadArguments("unknown command \"" + words[0] + "\"");
  if (words.size() != 2) return BadArguments("expected one scene file");
  if (options.followOptions && words[0] != "follow")
    return BadArguments("--speed, --frames and --dt are for follow only");
  std::string contentError;
  if (!engine::ContentRoot::LocateForProcess(options.contentDir, contentError) && !options.contentDir.empty())
    return BadArguments(contentError);
  try {
    return Run(words[0], fs::path(words[1]), options);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}
