// farebolt-path: the designer's path commands, run over a scene file (there is no editor).
//
//   farebolt-path route SCENE        builds the route of the scene's Path and prints its points
//                                    ("x y z", six decimals), a line "normals", its normals, and a
//                                    line "distribution R"
//   farebolt-path connectors SCENE   generates the connector nodes and writes the scene back
//   farebolt-path clear SCENE        clears the connector nodes and writes the scene back
//
// As the editor does whenever it draws the scene, the route is built before and after a command,
// so the stored route written back follows the nodes. A scene that had content errors is not
// written back: what could not be read (an unknown component, say) would be lost from the file.
// Exit status: 0 done; 1 the scene cannot be read, holds no Path, or cannot be written; 2 bad
// arguments (with the usage).
#include <cmath>
#include <cstdio>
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
#include "engine/assets/ObjectTreeReader.h"
#include "engine/assets/ObjectTreeWriter.h"
#include "engine/core/World.h"
#include "runner/path/Path.h"
#include "runner/path/RunnerPathTypes.h"

namespace {

namespace fs = std::filesystem;
using Qorvex::PathCreator::Path;

constexpr const char* kUsage =
    "usage: farebolt-path route SCENE\n"
    "       farebolt-path connectors SCENE\n"
    "       farebolt-path clear SCENE\n"
    "  route       print the route of the scene's Path: points, \"normals\", normals, \"distribution R\"\n"
    "  connectors  generate the connector nodes between blocks and write the scene back\n"
    "  clear       destroy the generated connector nodes and write the scene back\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "farebolt-path: %s\n", message.c_str());
  return 1;
}

std::optional<nlohmann::json> ReadDocument(const fs::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot open scene '" + file.string() + "'";
    return std::nullopt;
  }
  nlohmann::json document = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded() || !document.is_object()) {
    error = "scene '" + file.string() + "' is not a JSON object";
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
void PrintVector(const engine::Vector3& v) {
  auto clean = [](float f) { return std::fabs(f) < 0.0000005f ? 0.0f : f; };
  std::printf("%.6f %.6f %.6f\n", static_cast<double>(clean(v.x)), static_cast<double>(clean(v.y)),
              static_cast<double>(clean(v.z)));
}

void PrintRoute(const Path& path) {
  for (const engine::Vector3& p : path.Positions()) PrintVector(p);
  std::printf("normals\n");
  for (const engine::Vector3& n : path.Normals()) PrintVector(n);
  std::printf("distribution %.6f\n", static_cast<double>(path.DistributionResolution()));
}

int Run(std::string_view command, const fs::path& file) {
  std::string error;
  std::optional<nlohmann::json> document = ReadDocument(file, error);
  if (!document) return Fail(error);

  engine::World world;
  engine::Assets& assets = world.Module<engine::Assets>();  // with the runtime's own types
  RegisterRunnerPathTypes(assets.Types());

  const engine::ContentPath source{file.filename().string(), fs::absolute(file), file.string()};
  engine::Scene& scene = world.CreateScene(file.stem().string());
  engine::ObjectTreeReader reader(assets, source);
  reader.ReadScene(*document, scene);
  world.ActivateScene(scene, /*makeActive=*/true);

  Path* path = world.FindObjectOfType<Path>();
  if (!path) return Fail("no Path in scene '" + file.string() + "'");

  path->CreatePath();
  if (command == "route") {
    PrintRoute(*path);
    return 0;
  }
  if (command == "connectors") {
    path->GenerateConnectorNodes();
  } else {
    path->ClearCreatedNodes();
  }
  path->CreatePath();

  if (reader.ErrorCount() > 0)
    return Fail("scene '" + file.string() + "' has " + std::to_string(reader.ErrorCount()) +
                " content error(s) (logged above); not writing it back, since what could not be read would "
                "be lost");
  if (!WriteDocument(file, engine::ObjectTreeWriter(assets).WriteScene(scene), error)) return Fail(error);
  std::printf("%s: %zu connector node(s), %zu route points\n", file.string().c_str(),
              path->CreatedNodes().size(), path->Positions().size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::printf("%s", kUsage);
    return 0;
  }
  const bool known = !args.empty() && (args[0] == "route" || args[0] == "connectors" || args[0] == "clear");
  if (args.size() != 2 || !known) {
    std::fprintf(stderr, "farebolt-path: %s\n%s",
                 args.empty() ? "no command given" : (known ? "expected one scene file" : "unknown command"),
                 kUsage);
    return 2;
  }
  try {
    return Run(args[0], fs::path(std::string(args[1])));
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}
