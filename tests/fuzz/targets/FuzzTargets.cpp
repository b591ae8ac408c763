/*
 * Turns a block of bytes into a file on disk and runs the reader for that kind of file over it. An
 * entry point silences the console log, empties the process's scratch folder, writes the bytes
 * under the name the reader looks for, then drives the reader through its public calls. No target
 * judges what was read: results are dropped unless a later step needs them, and the return value
 * is always 0. The scratch folder and the log switch are shared by the whole process, so targets
 * must run one after another. Targets() lists them by name for the callers.
 */
#include "FuzzTargets.h"

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "analytics/publisher/DeviceIdentifier.h"
#include "analytics/report/FunnelReport.h"
#include "analytics/sdk/EventLog.h"
#include "analytics/sdk/Outbox.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/pointer/Input.h"
#include "engine/pointer/PointerRecording.h"
#include "engine/pointer/ReplayPointer.h"
#include "engine/render/GltfModel.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoSound.h"
#include "framework/settings/GameSettings.h"
#include "game/GameTypes.h"
#include "services/save/SaveSystemJson.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// One scratch folder per process, emptied for every input (in memory where the machine has it).
const fs::path& Scratch() {
  // The lambda runs on the first call only; later calls return the same path. The process id keeps
  // fuzzers running side by side from emptying each other's folder: process 4321 gets
  // "farebolt-fuzz-4321".
  static const fs::path path = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path made = base / ("farebolt-fuzz-" + std::to_string(getpid()));
    fs::create_directories(made);
    return made;
  }();
  return path;
}

// Removes the entries but keeps the folder, so the path from Scratch() stays usable. A file left
// by an earlier input would make the result depend on the order of inputs, and a kept input might
// not repeat its failure alone.
fs::path FreshScratch() {
  const fs::path& root = Scratch();
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(root, error)) fs::remove_all(entry.path(), error);
  return root;
}

void Write(const fs::path& file, Input data) {
  // An output stream does not create folders, so without this a nested name such as
  // scenes/Fuzz.json would fail to open.
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  // An empty input still leaves a file of zero bytes, so the reader meets an empty file and not a
  // missing one.
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// The readers log what they refuse; a fuzzing run would spend its time printing.
struct QuietLog {
  QuietLog() { engine::Log::SetConsoleEnabled(false); }
};

// The static's constructor switches the console off once, in whichever target runs first; further
// calls cost nothing.
void Quiet() { static QuietLog quiet; }

}  // namespace

int FuzzSaveFile(Input data) {
  Quiet();
  const fs::path root = FreshScratch();
  Write(root / "SaveData", data);
  engine::DataFolder folder(root);
  Tervalo::Lite::Utils::SaveSystemJson::Inspect(folder, "SaveData", true);
  Tervalo::Lite::Utils::SaveSystemJson save(folder, "SaveData", false, 1.0f, true);
  bool valid = false;
  // The flag is required by the call but not looked at: the same reads and the same write follow
  // whether the file was accepted or not.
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
  constexpr std::string_view kBuild = R"({"scenes": ["scenes/Fuzz.json"]})";
  // Lists the input as the only scene, at build index 0, which is how LoadScene(0) below reaches
  // it.
  Write(root / "build.json", Input(reinterpret_cast<const std::uint8_t*>(kBuild.data()), kBuild.size()));
  engine::World world;
  auto& assets = world.Module<engine::Assets>();
  Farebolt::RegisterGameTypes(assets.Types());
  assets.Root().SetFolder(root);
  assets.Load<engine::Template>("templates/Fuzz");
  assets.Load<Qorvex::GameSettings>("settings/Fuzz");
  assets.Load<engine::render::Material>("settings/Fuzz");
  assets.Load<engine::render::Shader>("settings/Fuzz");
  assets.Load<engine::anim::AnimationClip>("settings/Fuzz");
  // One frame is stepped only when the load succeeded, so objects built from the input are also
  // updated once.
  if (world.Module<engine::SceneManager>().LoadScene(0)) world.Step(1.0f / 60.0f);
  return 0;
}

int FuzzPointerRecording(Input data) {
  Quiet();
  const fs::path root = FreshScratch();
  Write(root / "recording.txt", data);
  auto recording = engine::PointerRecording::Load(root / "recording.txt");
  if (!recording) return 0;
  // Must come before the recording is moved into the replay pointer below; the screen size is read
  // before the move for the same reason.
  recording->Save(root / "again.txt");
  // Played as --replay plays it: the world's pointer driven by it, frame by frame (the first frames
  // of a long one; what follows is more of the same).
  engine::World world;
  auto& input = world.Module<engine::Input>();
  input.SetScreen(recording->screen);
  auto& replay = input.UseSource<engine::ReplayPointer>(std::move(*recording));
  // At 60 frames a second the cap is four seconds of play; a shorter recording stops the loop when
  // it has finished.
  for (int frame = 0; frame < 240 && !replay.Finished(); ++frame) world.Step(1.0f / 60.0f);
  return 0;
}

int FuzzBuildList(Input data) {
  Quiet();
  const fs::path root = FreshScratch();
  Write(root / "build.json", data);
  engine::ContentRoot content;
  content.SetFolder(root);
  const engine::BuildList list = engine::BuildList::Load(content);
  // Looks each entry up by its own name. The index found is not compared with i, so a list that
  // repeats a name is no failure here.
  for (int i = 0; i < list.Count(); ++i) list.IndexOf(list.At(i)->name);
  return 0;
}

namespace {

// The name carries the file extension, the only thing that differs between the two model targets.
int LoadModel(Input data, std::string_view name) {
  Quiet();
  const fs::path root = FreshScratch();
  Write(root / "models" / name, data);
  // The same bytes stand in for a buffer or image it may name.
  Write(root / "models" / "Fuzz.bin", data);
  std::string error;
  engine::render::LoadGltfModel(engine::ContentRoot(root), "models/" + std::string(name), error);
  return 0;
}

}  // namespace

int FuzzGltfModel(Input data) { return LoadModel(data, "Fuzz.gltf"); }

int FuzzGlbModel(Input data) { return LoadModel(data, "Fuzz.glb"); }

int FuzzPngTexture(Input data) {
  Quiet();
  const fs::path root = FreshScratch();
  Write(root / "textures" / "Fuzz.png", data);
  const engine::ContentRoot content(root);
  // The library is given a pointer to the content root, so the root is declared first and outlives
  // it.
  engine::render::TextureLibrary textures(&content);
  textures.Find("textures/Fuzz.png");
  return 0;
}

int FuzzWavSound(Input data) {
  Quiet();
  const fs::path root = FreshScratch();
  Write(root / "Fuzz.wav", data);
  engine::audio::LoadAudioClip((root / "Fuzz.wav").string());
  return 0;
}

int FuzzVideoFile(Input data) {
  Quiet();
  const fs::path root = FreshScratch();
  Write(root / "Fuzz.mp4", data);
  engine::video::VideoDecoder decoder;
  std::string error;
  if (!decoder.Open((root / "Fuzz.mp4").string(), true, error)) return 0;
  engine::video::VideoFrame frame;
  // Covers the start, a small step, a jump and the end. In a clip of 0.3 seconds, 0.5 lies past
  // the end and the last request then goes back to 0.3.
  for (double t : {0.0, 0.05, 0.5, decoder.Duration()}) decoder.ShowFrameAt(t, frame);
  decoder.Rewind();
  decoder.ShowFrameAt(0.1, frame);
  // The player decodes the sound track of a video it opened.
  engine::video::DecodeVideoSound((root / "Fuzz.mp4").string(), error);
  return 0;
}

namespace {

// Two complete events, numbered 1 and 2, each closed by a newline, so the log has no torn line and
// only the cursor is in doubt.
constexpr std::string_view kLog =
    R"({"kind":"progression","status":"Start","level":"-1","session":"a","seq":1,"time":"t"})"
    "\n"
    R"({"kind":"progression","status":"Complete","level":"1","score":3,"session":"a","seq":2,"time":"t"})"
    "\n";

// Makes a view, not a copy: the text must outlive the result. The callers here pass literals,
// which do.
Input Bytes(std::string_view text) {
  return Input(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// The outbox as the SDK drives it: loaded from the cursor and the log, a batch sent, accepted,
// a new event pushed, a batch refused.
void DriveOutbox(const fs::path& root) {
  Tervalo::Analytics::Sdk::Outbox outbox(root / "analytics" / "outbox.json", 16);
  outbox.Load(root / "analytics" / "events.jsonl");
  outbox.TakeBatch(4);
  // Accept and Release each settle the batch taken just before them, so each needs its own
  // TakeBatch.
  outbox.Accept();
  outbox.Push(R"({"kind":"design","name":"x"})", std::nullopt);
  outbox.TakeBatch(4);
  outbox.Release();
  outbox.SaveCursor();
}

}  // namespace

int FuzzAnalyticsCursor(Input data) {
  Quiet();
  const fs::path root = FreshScratch();
  Write(root / "analytics" / "outbox.json", data);
  Write(root / "analytics" / "events.jsonl", Bytes(kLog));
  DriveOutbox(root);
  return 0;
}

int FuzzEventsLog(Input data) {
  Quiet();
  const fs::path root = FreshScratch();
  Write(root / "analytics" / "events.jsonl", data);
  DriveOutbox(root);
  // Runs before the log is opened for appending below, so the report reads the last line before
  // that repair.
  Tervalo::Analytics::Report::FunnelReport::FromLog(root / "analytics" / "events.jsonl");
  // Opening it for appending repairs a torn last line.
  Tervalo::Analytics::Sdk::EventLog log(root / "analytics" / "events.jsonl");
  log.Append(R"({"kind":"design","name":"x"})");
  Tervalo::Analytics::Sdk::EventLog::ReadFrom(log.File(), 0);
  return 0;
}

int FuzzReport(Input data) {
  Quiet();
  const fs::path root = FreshScratch();
  Write(root / "events.jsonl", data);
  const auto report = Tervalo::Analytics::Report::FunnelReport::FromLog(root / "events.jsonl");
  report.ToText();
  report.ToHtml("Fuzz");
  return 0;
}

int FuzzSaveDigest(Input data) {
  Quiet();
  const fs::path root = FreshScratch();
  Write(root / "SaveData", Bytes(R"({"Settings:HapticsOn":"true","_v":"3"})"));
  Write(root / ("SaveData" + std::string(Tervalo::Lite::Utils::SaveSystemJson::kHashFileSuffix)), data);
  engine::DataFolder folder(root);
  Tervalo::Lite::Utils::SaveSystemJson save(folder, "SaveData", false, 1.0f, true);
  bool valid = false;
  save.InitSaveData(valid);
  // The save written above holds "true", so storing false is a real change and not a repeat.
  save.SetValue("Settings:HapticsOn", false);
  return 0;
}

int FuzzDeviceId(Input data) {
  Quiet();
  const fs::path root = FreshScratch();
  Write(root / "machine-id", data);
  // Only the scratch file is offered, so the identifier of the machine running the fuzzer plays no
  // part.
  const fs::path files[] = {root / "machine-id"};
  Tervalo::Analytics::DeviceIdentifier::ReadFirst(files);
  return 0;
}

std::span<const Target> Targets() {
  // Static storage keeps the returned span valid after the call. The size must follow the list:
  // one entry too many does not compile, while a size too large leaves an entry with a null
  // function.
  static constexpr std::array<Target, 15> targets{{
      {"save_file", FuzzSaveFile},
      {"preferences", FuzzPreferences},
      {"content_file", FuzzContentFile},
      {"pointer_recording", FuzzPointerRecording},
      {"build_list", FuzzBuildList},
      {"gltf_model", FuzzGltfModel},
      {"glb_model", FuzzGlbModel},
      {"png_texture", FuzzPngTexture},
      {"wav_sound", FuzzWavSound},
      {"video_file", FuzzVideoFile},
      {"analytics_cursor", FuzzAnalyticsCursor},
      {"events_log", FuzzEventsLog},
      {"report", FuzzReport},
      {"save_digest", FuzzSaveDigest},
      {"device_id", FuzzDeviceId},
  }};
  return targets;
}

}  // namespace fuzz
