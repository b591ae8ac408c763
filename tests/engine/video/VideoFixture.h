#pragma once
// Helpers of the video tests: tiny videos encoded with libavcodec (MPEG-4 Visual in an MP4
// container, every frame a key frame), each frame one flat colour so a decoded picture tells which
// frame it is.
#include <gtest/gtest.h>

#include <unistd.h>
#include "support/TempFolder.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace videotest {

using Rgb = std::array<int, 3>;

// Frame i of every test video.
inline Rgb ColourOfFrame(int i) { return {20 + 20 * i, 200 - 15 * i, 100}; }

// Writes `frames` frames of width × height at `fps`; false (with a test failure) when encoding fails.
bool WriteTestVideo(const std::string& path, int width, int height, int frames, int fps);

// A folder of its own for the running test, removed afterwards.
class ScratchDir : public test::TempFolder {
 public:
  std::string File(const std::string& name) const { return (Path() / name).string(); }
};

}  // namespace videotest
