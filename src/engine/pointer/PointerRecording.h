#pragma once
// engine::PointerRecording: the primary pointer frame by frame, with the screen it was recorded on,
// saved as a small text file that a person can read and edit:
//   farebolt-pointer 1
//   screen 1080 1920 420
//   0 540 960        one line a frame: held (0 or 1), x, y (pixels, origin bottom left)
// Lines starting with '#' and blank lines are ignored. Load() reports a bad file with its path, line
// and field (Log::Error) and returns nothing; Save() writes atomically and logs a failure.
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/pointer/PointerSample.h"
#include "engine/pointer/ScreenInfo.h"

namespace engine {

class PointerRecording {
 public:
  ScreenInfo screen;
  std::vector<PointerSample> frames;

  bool Save(const std::filesystem::path& file) const;
  static std::optional<PointerRecording> Load(const std::filesystem::path& file);

  bool operator==(const PointerRecording&) const = default;
};

}  // namespace engine
