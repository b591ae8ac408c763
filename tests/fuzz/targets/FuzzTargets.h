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
int FuzzPointerRecording(Input data);  // a pointer recording for --replay
int FuzzBuildList(Input data);         // "build.json"

struct Target {
  std::string_view name;  // also the corpus folder's name
  int (*run)(Input);
};

// Every target, in the order ./fuzz.sh runs them.
std::span<const Target> Targets();

}  // namespace fuzz
