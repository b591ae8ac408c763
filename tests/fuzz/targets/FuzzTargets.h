#pragma once
// The entry points of the file-reader fuzzers: each takes the bytes of one outside file, hands them
// to the game's own reader exactly as the game would meet them on disk, and returns 0. A reader
// must survive anything: report it, fall back to defaults, and never crash, hang or leak.
// The libFuzzer executables (the `fuzz` preset) and the corpus replay test (./test.sh) call the
// same functions, so an input kept from a fuzzing run stays a regression test.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace fuzz {

using Input = std::span<const std::uint8_t>;

int FuzzSaveFile(Input data);          // "SaveData" with a digest file, loaded and saved again
int FuzzPreferences(Input data);       // "preferences.json", read and written back
int FuzzContentFile(Input data);       // a scene, template and settings asset (one file read as each)
int FuzzPointerRecording(Input data);  // a pointer recording for --replay, read and played
int FuzzBuildList(Input data);         // "build.json"
int FuzzGltfModel(Input data);         // a .gltf model (the same bytes also as the buffer it may name)
int FuzzGlbModel(Input data);          // a .glb model
int FuzzPngTexture(Input data);        // a texture
int FuzzWavSound(Input data);          // a sound file
int FuzzVideoFile(Input data);         // the video, probed and decoded
int FuzzAnalyticsCursor(Input data);   // "analytics/outbox.json" beside a valid log
int FuzzEventsLog(Input data);         // "analytics/events.jsonl": the outbox, the report, the log's repair
int FuzzReport(Input data);            // the funnel report's log
int FuzzSaveDigest(Input data);        // "SaveData_hash" beside a valid save
int FuzzDeviceId(Input data);          // the machine-id file

struct Target {
  std::string_view name;  // also the corpus folder's name
  int (*run)(Input);
};

// Every target, in the order ./fuzz.sh runs them.
std::span<const Target> Targets();

}  // namespace fuzz
