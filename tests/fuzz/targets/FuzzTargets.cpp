/*
 * Turns raw bytes into files and runs the game's own readers over them. A target silences the
 * console, empties the scratch folder, writes its input there and then loads it, in some cases
 * saving the result again. The folder is shared by the whole process, so two targets must not run
 * at the same time within one process.
 */
#include "FuzzTargets.h"

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/pointer/PointerRecording.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "framework/settings/GameSettings.h"
#include "gameplay/GameTypes.h"
#include "services/save/SaveSystemJson.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// One scratch folder per process, emptied for every input (in memory where the machine has it).
const fs::path& Scratch() {
  // Made on the first call and kept; the process id in the name keeps fuzzers running side by side
  // out of each other's files.
  static const fs::path path = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path made = base / ("farebolt-fuzz-" + std::to_string(getpid()));
    fs::create_directories(made);
    return made;
  }();
  return path;
}

// Removes the contents but keeps the folder itself, so an input does not meet files left by the
// one before it.
fs::path FreshScratch() {
  const fs::path& root = Scratch();
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(root, error)) fs::remove_all(entry.path(), error);
  return root;
}

// Binary mode keeps the bytes unchanged, and missing parent folders such as "scenes" are made
// first.
void Write(const fs::path& file, Input data) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// The readers log what they refuse; a fuzzing run would spend its time printing.
struct QuietLog {
  QuietLog() { engine::Log::SetConsoleEnabled(false); }
};

// The static is built once, however often the targets call this.
void Quiet() { static QuietLog quiet; }

}  // namespace

// The valid flag is filled but not consulted: entries are read and a value is set whichever way
// the load went. Each entry is asked for as an int, whatever the file stored under that key.
int FuzzSaveFile(Input data) {
  Quiet();
  const fs::path root = FreshScratch();
  Write(root / "SaveData", data);
  engine::DataFolder folder(root);
  Tervalo::Lite::Utils::SaveSystemJson::Inspect(folder, "SaveData", true);
  Tervalo::Lite::Utils::SaveSystemJson save(folder, "SaveData", false, 1.0f, true);
  bool valid = false;
  save.InitSaveData(valid);
  // An empty key is the caller's error (the save system throws for it), not the file's.
  for (const auto& [key, value] : save.Entries())
    if (!key.empty()) save.GetValue<int>(key, 0);
  save.SetValue("Settings:HapticsOn", true);
  return 0;
}

int FuzzPreferences(Input data) {
  Quiet();
  const fs::path root = FreshScratch();
  Write(root / std::string(engine::Preferences::kFileName), data);
  engine::Preferences preferences = engine::Preferences::InFolder(engine::DataFolder(root));
  preferences.GetInt("LEVELKEY");
  preferences.GetString("GAMEDATAKEY");
  preferences.SetInt("CURRENCYKEY", preferences.GetInt("CURRENCYKEY") + 1);
  preferences.Save();
  return 0;
}

int FuzzContentFile(Input data) {
  Quiet();
  const fs::path root = FreshScratch();
  Write(root / "scenes" / "Fuzz.json", data);
  Write(root / "templates" / "Fuzz.json", data);
  Write(root / "settings" / "Fuzz.json", data);
  // Fixed and well formed, so that LoadScene(0) gets as far as the fuzzed scene file.
  constexpr std::string_view kBuild = R"({"scenes": ["scenes/Fuzz.json"]})";
  Write(root / "build.json", Input(reinterpret_cast<const std::uint8_t*>(kBuild.data()), kBuild.size()));
  engine::World world;
  auto& assets = world.Module<engine::Assets>();
  Farebolt::RegisterGameTypes(assets.Types());
  assets.Root().SetFolder(root);
  assets.Load<engine::Template>("templates/Fuzz");
  assets.Load<Qorvex::GameSettings>("settings/Fuzz");
  // A scene that loaded also runs for one frame, which takes its objects beyond mere parsing.
  if (world.Module<engine::SceneManager>().LoadScene(0)) world.Step(1.0f / 60.0f);
  return 0;
}

int FuzzPointerRecording(Input data) {
  Quiet();
  const fs::path root = FreshScratch();
  Write(root / "recording.txt", data);
  // Bytes that parse are written out under a second name, leaving the input file as it was.
  if (auto recording = engine::PointerRecording::Load(root / "recording.txt"))
    recording->Save(root / "again.txt");
  return 0;
}

int FuzzBuildList(Input data) {
  Quiet();
  const fs::path root = FreshScratch();
  Write(root / "build.json", data);
  engine::ContentRoot content;
  content.SetFolder(root);
  const engine::BuildList list = engine::BuildList::Load(content);
  // The index found is dropped; with two entries of the same name it need not be i.
  for (int i = 0; i < list.Count(); ++i) list.IndexOf(list.At(i)->name);
  return 0;
}

std::span<const Target> Targets() {
  // Static, because the returned span points into the array after the call ends. The size must
  // match the rows: a missing row would leave an empty name and a null function.
  static constexpr std::array<Target, 5> targets{{
      {"save_file", FuzzSaveFile},
      {"preferences", FuzzPreferences},
      {"content_file", FuzzContentFile},
      {"pointer_recording", FuzzPointerRecording},
      {"build_list", FuzzBuildList},
  }};
  return targets;
}

}  // namespace fuzz
