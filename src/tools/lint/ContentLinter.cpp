/*
 * Reads every JSON file of a content folder and turns what is wrong with it into a list of
 * problems, each with a file, a field and a message. Run sorts the files and hands them one by one
 * to a single Lint, whose File method picks the kind of content by its top-level keys. Most
 * checking is done by the game's own loaders, run under a log capture whose error lines become
 * problems; further checks cover what those loaders accept. The build list and the general
 * settings are remembered on the way, because CheckLevels compares them and so must come after the
 * last file.
 */
#include "tools/lint/ContentLinter.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/publisher/AnalyticsSettings.h"
#include "analytics/publisher/IdfaAuthorizationInfoContainer.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentPath.h"
#include "engine/assets/ObjectTreeReader.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/BuildList.h"
#include "engine/storage/BoundedRead.h"
#include "framework/settings/GameSettings.h"
#include "framework/settings/GeneralSettings.h"
#include "game/GameTypes.h"
#include "gameplay/bonus/BonusInstaller.h"
#include "gameplay/bonus/BonusPlatform.h"
#include "gameplay/end/CompartmentSpawner.h"
#include "gameplay/powerup/PlayerPowerup.h"
#include "input/runner/SwerveInputMovement.h"
#include "runner/kit/HammerDrop.h"
#include "runner/kit/MoveLocalLoop.h"
#include "runner/kit/PathRunner.h"
#include "runner/kit/PendulumMotion.h"
#include "runner/kit/StepBase.h"
#include "runner/kit/StepGate.h"
#include "runner/path/IPathFollower.h"
#include "runner/path/NodeBase.h"
#include "runner/path/Path.h"
#include "runner/resources/ResourceDrop.h"
#include "runner/resources/ResourceGainCollectible.h"
#include "services/locator/BuildNumberContainer.h"
#include "services/save/SaveSystemSettings.h"

namespace Farebolt::Tools {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The field given when a problem belongs to the file as a whole.
constexpr std::string_view kWhole = "/";

// Checks one content folder; problems collect in `out`.
class Lint {
 public:
  // The types are registered before any file is read, since settings files are matched to a class
  // by their type name. The folder is read back from the asset root, so relative paths here are
  // worked out from the same base the loaders use. An empty hook is skipped.
  Lint(const fs::path& folder, ContentLinter::TypeHook extraTypes, std::vector<LintProblem>& out)
      : out_(out) {
    assets_ = &world_.Module<engine::Assets>();
    Farebolt::RegisterGameTypes(assets_->Types());
    if (extraTypes) extraTypes(assets_->Types());
    assets_->Root().SetFolder(folder);
    folder_ = assets_->Root().Folder();
  }

  void File(const fs::path& file) {
    const std::string relative = fs::relative(file, folder_).generic_string();
    const std::string display = folder_.filename().string() + "/" + relative;
    std::optional<json> document = Parse(file, display);
    if (!document) return;
    if (!document->is_object()) return Problem(display, kWhole, "expected a JSON object");
    // Runs before the kind is decided, so the files named in any JSON object are checked, even in
    // one that no branch below recognises.
    FilesNamed(*document, "", display);
    // The first key that matches decides, so the order matters: a settings asset that also has a
    // "name" must reach the "type" test before the template one, which would take it on the name
    // alone.
    if (document->contains("scenes")) return BuildList(relative, display);
    if (document->contains("type")) return Settings(*document, relative, display);
    if (document->contains("objects")) return Scene(*document, file, relative, display);
    if (document->contains("curves"))
      return Capture([&] { assets_->Load<engine::anim::AnimationClip>(relative); });
    if (document->contains("components") || document->contains("children") || document->contains("name"))
      return Template(relative, display);
    Problem(display, kWhole, "not a scene, template, settings asset, clip or build list");
  }

 private:
  void Problem(std::string file, std::string_view field, std::string message) {
    out_.push_back({std::move(file), std::string(field), std::move(message)});
  }

  // The loaders report as "<file>: <json pointer>: <message>"; other lines name no field.
  void FromLog(const std::string& line) {
    // "content/A.json: /objects/0: bad value" splits into the file, the field "/objects/0" and the
    // message. Without a pointer in second place, the text before the first ": " is taken for a
    // file if it holds a slash; otherwise the whole line is filed under "content".
    const auto first = line.find(": ");
    const auto second = first == std::string::npos ? first : line.find(": ", first + 2);
    if (second != std::string::npos && line.compare(first + 2, 1, "/") == 0) {
      Problem(line.substr(0, first), line.substr(first + 2, second - first - 2), line.substr(second + 2));
    } else if (line.ends_with(": file not found")) {
      // A missing asset: the field that names it reports it too, with its place.
    } else if (first != std::string::npos && line.find('/') < first) {
      Problem(line.substr(0, first), kWhole, line.substr(first + 2));
    } else {
      Problem("content", kWhole, line);
    }
  }

  template <class F>
  void Capture(F&& load) {
    // The capture has to exist before the load starts, to hold what the load logs. Lines below or
    // beside the error level, such as warnings, are not turned into problems.
    engine::LogCapture capture;
    load();
    for (const engine::LogLine& line : capture.Lines())
      if (line.level == engine::LogLevel::Error) FromLog(line.text);
  }

  std::optional<json> Parse(const fs::path& file, const std::string& display) {
    std::string why;
    const std::optional<std::string> read =
        engine::ReadFileBounded(file, engine::read_limit::kContentJson, why);
    if (!read) {
      Problem(display, kWhole, "cannot be read: " + why);
      return std::nullopt;
    }
    const std::string& text = *read;
    // The syntax error is caught first because it derives from the general JSON exception; the
    // other way round, its position would be lost.
    try {
      return json::parse(text);
    } catch (const json::parse_error& e) {
      const auto offset = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
      const auto line =
          1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
      // The search starts one byte before the error, so an error on a newline itself belongs to
      // the line which that newline ends.
      const auto lineStart = text.rfind('\n', offset == 0 ? 0 : offset - 1);
      const auto column = offset - (lineStart == std::string::npos || offset == 0 ? 0 : lineStart + 1) + 1;
      Problem(display, kWhole,
              "JSON syntax error at line " + std::to_string(line) + ", column " + std::to_string(column));
      return std::nullopt;
    } catch (const json::exception& e) {
      Problem(display, kWhole, std::string("not readable JSON: ") + e.what());  // a number too large
      return std::nullopt;
    }
  }

  // The publisher's resources are read by their own classes, each reporting what it refuses.
  bool Resource(const json& document, const std::string& relative, const std::string& display) {
    // The resource paths are compared without an extension, so the five characters of ".json" are
    // cut off first.
    const std::string path = relative.ends_with(".json") ? relative.substr(0, relative.size() - 5) : relative;
    // True means that the path was recognised, not that the content was good: errors are already
    // in the list by then, and Settings must not go on to look up a type for the same file.
    auto read = [&](auto fromJson) {
      Capture([&] { fromJson(document, display); });
      return true;
    };
    using namespace Tervalo;
    if (path == Analytics::AnalyticsSettings::kResourcePath)
      return read([](const json& j, std::string_view o) { Analytics::AnalyticsSettings::FromJson(j, o); });
    if (path == Analytics::IdfaAuthorization::IdfaAuthorizationInfoContainer::kResourcePath)
      return read([](const json& j, std::string_view o) {
        Analytics::IdfaAuthorization::IdfaAuthorizationInfoContainer::FromJson(j, o);
      });
    if (path == Lite::Utils::SaveSystemSettings::kResourcePath)
      return read([](const json& j, std::string_view o) { Lite::Utils::SaveSystemSettings::FromJson(j, o); });
    if (path == Lite::Utils::BuildNumberContainer::kResourcePath)
      return read(
          [](const json& j, std::string_view o) { Lite::Utils::BuildNumberContainer::FromJson(j, o); });
    return false;
  }

  void Settings(const json& document, const std::string& relative, const std::string& display) {
    if (Resource(document, relative, display)) return;
    // File has already made sure that the key is there; indexing a const object with a missing key
    // is undefined. A type that isn't a string ends up as unknown below and is printed as it
    // stands in the file.
    const json& type = document["type"];
    const engine::reflect::TypeInfo* info =
        type.is_string() ? assets_->Types().Find(type.get<std::string>()) : nullptr;
    if (!info) return Problem(display, "/type", "unknown settings type " + type.dump());
    Capture([&] { assets_->LoadAny(info->CppType(), relative); });
    // Kept for CheckLevels, since the build list may not have been read yet. If several files have
    // this type, the last in sorted order is the one compared.
    if (info->CppType() == typeid(Qorvex::GeneralSettings)) general_ = {relative, display};
    if (info->CppType() == typeid(Qorvex::GameSettings)) CheckGameSettings(relative, display);
  }

  // Loading is the whole check here: what the loader reports carries its own file name, so the
  // display name isn't needed.
  void Template(const std::string& relative, const std::string& display) {
    std::shared_ptr<const engine::Template> made;
    Capture([&] { made = assets_->Load<engine::Template>(relative); });
    static_cast<void>(display);
  }

  void Scene(const json& document, const fs::path& file, const std::string& relative,
             const std::string& display) {
    engine::Scene& scene = world_.CreateScene(relative);
    const engine::ContentPath source{relative, file, display};
    std::vector<engine::GameObject*> roots;
    Capture([&] {
      engine::ObjectTreeReader reader(*assets_, source);
      roots = reader.ReadScene(document, scene);
    });
    for (engine::GameObject* root : roots) CheckObjects(*root, display);
    // Comes after all the roots, because the runner and its installer may sit under different
    // ones.
    EndOfScene(display);
  }

  // Problems found on built objects give the object's name in place of a JSON pointer, as "/Name",
  // followed by the component and the field when a single value is at fault. The same form is used
  // by CheckRunnerKit.
  void CheckObjects(engine::GameObject& root, const std::string& display) {
    std::vector<Qorvex::PathCreator::Path*> paths;
    root.GetComponentsInChildren(paths, true);
    for (auto* path : paths) {
      std::vector<Qorvex::PathCreator::NodeBase*> nodes;
      path->GetGameObject().GetComponentsInChildren(nodes, true);
      if (nodes.size() < 2)
        Problem(display, "/" + path->GetGameObject().Name(),
                "the Path has " + std::to_string(nodes.size()) + " node(s); a route needs at least two");
    }
    // Values the game divides by or turns into whole numbers; the game refuses them too.
    std::vector<Farebolt::Player::PlayerPowerup*> powerups;
    root.GetComponentsInChildren(powerups, true);
    for (auto* powerup : powerups)
      if (!Farebolt::Player::PlayerPowerup::ValidCloseCallToPower(powerup->closeCallToPower))
        Problem(display, "/" + powerup->GetGameObject().Name() + "/PlayerPowerup/closeCallToPower",
                "must be from 1 to " + std::to_string(Farebolt::Player::PlayerPowerup::kMaxCloseCallToPower) +
                    " (it is " + std::to_string(powerup->closeCallToPower) + ")");
    std::vector<Farebolt::End::CompartmentSpawner*> spawners;
    root.GetComponentsInChildren(spawners, true);
    for (auto* spawner : spawners)
      if (!Farebolt::End::CompartmentSpawner::ValidMultiplier(spawner->startMultiplier))
        Problem(display, "/" + spawner->GetGameObject().Name() + "/CompartmentSpawner/startMultiplier",
                "must be from 1 to " +
                    fmt::format("{:g}", Farebolt::End::CompartmentSpawner::kMaxMultiplier) + " (it is " +
                    fmt::format("{:g}", spawner->startMultiplier) + ")");
    CheckRunnerKit(root, display);
    std::vector<Qorvex::Runner::ResourceDrop*> drops;
    root.GetComponentsInChildren(drops, true);
    for (auto* drop : drops)
      if (!drop->GetGameObject().CompareTag("Obstacle"))
        Problem(display, "/" + drop->GetGameObject().Name(),
                "an object with a ResourceDrop must be tagged \"Obstacle\" (it is \"" +
                    drop->GetGameObject().Tag() + "\")");
  }

  // The pieces of a bonus run that the game reads only by meeting them: a runner the kit can drive
  // and steer, props that move something that hurts, pickups and gates the runner's sensors can
  // enter, and the installer that gives the kit its bindings.
  void CheckRunnerKit(engine::GameObject& root, const std::string& display) {
    auto where = [&](const engine::Component& c) { return "/" + c.GetGameObject().Name(); };
    // The collider may be on the object or on anything below it.
    auto hasTrigger = [](const engine::GameObject& o) {
      std::vector<engine::Collider*> colliders;
      o.GetComponentsInChildren(colliders, true);
      return std::any_of(colliders.begin(), colliders.end(), [](auto* c) { return c->isTrigger; });
    };
    // The tag is read from the object that holds the solid collider, not from the one that is
    // moved: a tagged target whose collider sits on an untagged child doesn't count. RunnerView
    // asks for the same pair, solid and tagged, when it gathers obstacles.
    auto hurts = [](const engine::GameObject& o) {
      std::vector<engine::Collider*> colliders;
      o.GetComponentsInChildren(colliders, true);
      return std::any_of(colliders.begin(), colliders.end(),
                         [](auto* c) { return !c->isTrigger && c->GetGameObject().CompareTag("Obstacle"); });
    };
    for (auto* runner : Find<Qorvex::Runner::Common::PathRunner>(root)) {
      // Set even when the runner turns out to be incomplete, so a missing installer is still
      // reported at the end of the scene.
      runners_ = true;
      if (!runner->GetGameObject().GetComponent<Qorvex::PathCreator::IPathFollower>())
        Problem(display, where(*runner), "a PathRunner needs a path follower on its own object");
      if (!runner->GetGameObject().GetComponentInChildren<Qorvex::Runner::SwerveInputMovement>(true))
        Problem(display, where(*runner),
                "a PathRunner's runner needs a SwerveInputMovement below it to steer");
    }
    for (auto* installer : Find<Bonus::BonusInstaller>(root)) {
      runnerInstaller_ = true;
      if (!installer->floatingText)
        Problem(display, where(*installer), "a BonusInstaller needs its floatingText");
    }
    // Returns at once when nothing is set, because the second test looks at the moved object.
    // `field` is the name of the reference in the prop's component and goes into the message, so
    // it has to match the member passed with it.
    auto moves = [&](const engine::Component& c, const engine::Transform* moved, const char* field) {
      if (!moved)
        return Problem(display, where(c), std::string("the prop moves nothing: set '") + field + "'");
      if (!hurts(moved->GetGameObject()))
        Problem(display, where(c),
                std::string("what '") + field +
                    "' moves has no solid collider tagged \"Obstacle\": it hurts nobody");
    };
    for (auto* p : Find<::Runner::Core::HammerDrop>(root)) moves(*p, p->hammer.Get(), "hammer");
    for (auto* p : Find<::Runner::Core::MoveLocalLoop>(root)) moves(*p, p->target.Get(), "target");
    for (auto* p : Find<::Runner::Core::PendulumMotion>(root)) moves(*p, p->target.Get(), "target");
    for (auto* step : Find<Qorvex::Runner::StepBase>(root))
      if (!hasTrigger(step->GetGameObject()))
        Problem(display, where(*step), "a step gate needs a trigger collider for the runner to cross it");
    for (auto* gate : Find<Qorvex::Runner::StepGate>(root))
      if (!Qorvex::Runner::StepGate::ValidMultiplier(gate->multiplier))
        Problem(display, where(*gate) + "/StepGate/multiplier",
                "must be above 0 and at most " +
                    fmt::format("{:g}", Qorvex::Runner::StepGate::kMaxMultiplier) + " (it is " +
                    fmt::format("{:g}", gate->multiplier) + ")");
    for (auto* platform : Find<Bonus::BonusPlatform>(root))
      if (!hasTrigger(platform->GetGameObject()))
        Problem(display, where(*platform),
                "a BonusPlatform needs a trigger collider for the runner to reach it");
    // One message covers both conditions, so a pickup lacking the tag and the trigger is reported
    // once.
    for (auto* pickup : Find<Qorvex::Runner::ResourceGainCollectible>(root))
      if (!pickup->GetGameObject().CompareTag("Resource") || !hasTrigger(pickup->GetGameObject()))
        Problem(display, where(*pickup),
                "a collectible must be tagged \"Resource\" and have a trigger collider");
  }

  template <class T>
  static std::vector<T*> Find(engine::GameObject& root) {
    std::vector<T*> found;
    root.GetComponentsInChildren(found, true);
    return found;
  }

 public:
  // A scene with a PathRunner is a bonus run: without the kit's bindings nothing in it is injected.
  void EndOfScene(const std::string& display) {
    if (runners_ && !runnerInstaller_)
      Problem(display, kWhole,
              "a scene with a PathRunner needs a BonusInstaller (the runner kit's bindings)");
    // The same Lint goes on to the next scene; without the reset, a runner or an installer found
    // here would count there too.
    runners_ = runnerInstaller_ = false;
  }

 private:
  void BuildList(const std::string& relative, const std::string& display) {
    // Kept for CheckLevels as well. A later file with "scenes" replaces this list and its display
    // name together, and the entries are checked for each list as it is read.
    Capture([&] { build_ = engine::BuildList::Load(assets_->Root(), relative); });
    buildDisplay_ = display;
    // Each entry is resolved as the game resolves it (no extension means ".json"; nothing outside
    // the content folder).
    for (int i = 0; i < build_.Count(); ++i) {
      const engine::BuildScene* scene = build_.At(i);
      if (scene->file.empty()) continue;  // reported by the loader
      std::string error;
      // A path that can't be resolved is reported with the resolver's own reason, and only a
      // resolved one is looked for on disk. The third entry is reported as "/scenes/2", since
      // indices start at 0.
      const auto resolved = assets_->Root().Resolve(scene->file, error);
      if (!resolved)
        Problem(display, "/scenes/" + std::to_string(i), error);
      else if (!fs::is_regular_file(resolved->absolute))
        Problem(display, "/scenes/" + std::to_string(i),
                "names \"" + scene->file + "\", which does not exist");
    }
  }

  // Every file a content file names by its field: a texture, sprite, model, sound, font or video
  // must exist in the content folder, since the game only finds out when it draws or plays it.
  void FilesNamed(const json& value, const std::string& pointer, const std::string& display) {
    // Walks the document and builds the JSON pointer as it goes down: in {"objects": [{"sprite":
    // "a.png"}]} the name is checked at "/objects/0/sprite". Numbers, booleans and strings that
    // name no file end the walk, as does a string directly in an array, which has no key of its
    // own.
    if (value.is_object()) {
      for (const auto& [key, child] : value.items()) {
        std::string at = pointer;
        at.append("/").append(key);
        if (child.is_string() && NamesFile(key, child.get_ref<const std::string&>()))
          CheckNamedFile(child.get_ref<const std::string&>(), at, display);
        else
          FilesNamed(child, at, display);
      }
    } else if (value.is_array()) {
      for (std::size_t i = 0; i < value.size(); ++i)
        FilesNamed(value[i], pointer + "/" + std::to_string(i), display);
    }
  }

  // Either the key or the value is enough: "sprite": "hero" counts by its key, "clickSound":
  // "ding" by the key's ending, and "icon": "hero.png" by the extension. The comparisons are
  // case-sensitive, so a key that is just "sound" doesn't match the ending "Sound".
  static bool NamesFile(std::string_view key, std::string_view value) {
    if (value.empty()) return false;  // an empty sprite or texture draws nothing
    static constexpr std::string_view kKeys[] = {"texture", "sprite", "model", "font", "clipPath"};
    for (std::string_view k : kKeys)
      if (key == k) return true;
    if (key.ends_with("Sprite") || key.ends_with("Texture") || key.ends_with("Sound")) return true;
    static constexpr std::string_view kExtensions[] = {".png", ".jpg", ".glb", ".gltf", ".wav",
                                                       ".ogg", ".ttf", ".otf", ".mp4",  ".ivf"};
    for (std::string_view extension : kExtensions)
      if (value.ends_with(extension)) return true;
    return false;
  }

  void CheckNamedFile(const std::string& name, const std::string& pointer, const std::string& display) {
    std::string error;
    const auto resolved = assets_->Root().Resolve(name, error);
    if (!resolved) return Problem(display, pointer, error);
    // With an error code to fill, a failing file system query gives false instead of throwing, and
    // the name is then reported like any other that isn't there.
    std::error_code missing;
    if (!fs::is_regular_file(resolved->absolute, missing))
      Problem(display, pointer, "names the file \"" + name + "\", which is not in the content folder");
  }

  void CheckGameSettings(const std::string& relative, const std::string& display) {
    auto settings = assets_->Load<Qorvex::GameSettings>(relative);
    // Settings has already loaded this file under a capture, so a failed load is in the list and
    // nothing is added here.
    if (!settings) return;
    const auto& v = settings->visualSettings;
    // Zero is accepted; a problem is made for values below it.
    auto notNegative = [&](std::string_view field, float value) {
      if (value < 0.0f)
        Problem(display, "/visualSettings/" + std::string(field),
                "must not be negative (" + std::to_string(value) + ")");
    };
    notNegative("showWinUIAfter", v.showWinUIAfter);
    notNegative("showLoseUIAfter", v.showLoseUIAfter);
    notNegative("currencyMoveTime", v.currencyMoveTime);
  }

 public:
  // The level settings against the build list, once both are read.
  void CheckLevels() {
    // Both halves are needed for a comparison. When the folder lacks either file, nothing is
    // reported here.
    if (general_.relative.empty() || buildDisplay_.empty()) return;
    auto settings = assets_->Load<Qorvex::GeneralSettings>(general_.relative);
    if (!settings) return;
    const auto& levels = settings->levelSettings;
    const std::string& display = general_.display;
    const int scenes = build_.Count();
    // Build index 0 is the boot scene, so six scenes allow 1 to 5 levels.
    if (levels.totalLevels < 1 || levels.totalLevels > scenes - 1)
      Problem(display, "/levelSettings/totalLevels",
              std::to_string(levels.totalLevels) + " levels, but the build list has " +
                  std::to_string(scenes) + " scenes (the boot scene first, then the levels)");
    if (levels.repeatFrom < 1 || levels.repeatFrom > levels.totalLevels)
      Problem(display, "/levelSettings/repeatFrom",
              std::to_string(levels.repeatFrom) + " is outside the levels 1 … " +
                  std::to_string(levels.totalLevels));
    // Stops at the shorter of the two counts, since a wrong total has been reported above and
    // indices past the list have no scene to name. With scenes named Boot, 1, 3, 2 in that order,
    // "2" is found at index 3 and "3" at index 2, so both levels are reported.
    for (int level = 1; level <= std::min(levels.totalLevels, scenes - 1); ++level)
      if (build_.IndexOf(std::to_string(level)) != level)
        Problem(buildDisplay_, "/scenes/" + std::to_string(level),
                "level " + std::to_string(level) + " must be the scene named \"" + std::to_string(level) +
                    "\" at build index " + std::to_string(level));
  }

 private:
  struct FileRef {
    std::string relative;
    std::string display;
  };

  // The caller's list, held by reference, so it must outlive this object.
  std::vector<LintProblem>& out_;
  engine::World world_;
  // Borrowed from `world_`, which has to live as long as the pointer is used.
  engine::Assets* assets_ = nullptr;
  fs::path folder_;
  engine::BuildList build_;
  // Empty until a build list has been read, which is how CheckLevels tells whether there is one;
  // `general_.relative` serves the same way for the settings.
  std::string buildDisplay_;
  FileRef general_;
  bool runners_ = false;          // the scene being checked has a PathRunner
  bool runnerInstaller_ = false;  // and a BonusInstaller
};

}  // namespace

std::vector<LintProblem> ContentLinter::Run() const {
  std::vector<LintProblem> problems;
  std::vector<fs::path> files;
  std::error_code error;
  // An error ends the listing without throwing. The files found up to then are still checked, and
  // the failure is added as a problem of the folder.
  for (fs::recursive_directory_iterator it(folder_, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  if (error)
    problems.push_back({folder_.string(), std::string(kWhole), "cannot be listed: " + error.message()});
  // Directory order isn't specified, so sorting gives the problems the same order on each run, and
  // also settles which file comes last where a later one replaces an earlier.
  std::sort(files.begin(), files.end());

  Lint lint(folder_, extraTypes_, problems);
  for (const fs::path& file : files) lint.File(file);
  lint.CheckLevels();
  return problems;
}

}  // namespace Farebolt::Tools
