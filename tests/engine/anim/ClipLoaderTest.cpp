/*
 * Checks how animation clips are read from JSON, both from files and from documents already
 * parsed. Good input is checked through the clip's fields and by sampling its curves. Bad input
 * must give a false result whose error names the source, the place in the document and the
 * problem. Loading from a file also writes the failure to the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/anim/ClipLoader.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"

namespace {

using namespace engine;
using namespace engine::anim;

// Rooted in the source tree through a build definition, so the tests do not depend on the working
// directory.
const std::filesystem::path kData = std::filesystem::path(FAREBOLT_SOURCE_DIR) / "tests/engine/anim/data";

TEST(ClipLoaderTest, LoadsTheSampleClip) {
  const ClipLoadResult result = LoadClip(kData / "sway.json");
  ASSERT_TRUE(result) << result.error;
  const AnimationClip& clip = *result.clip;
  EXPECT_EQ(clip.Name(), "Sway");
  EXPECT_EQ(clip.Length(), 2.0f);
  EXPECT_TRUE(clip.IsLooping());
  ASSERT_EQ(clip.Curves().size(), 2u);
  EXPECT_EQ(clip.Curves()[0].path, "Hips");
  EXPECT_EQ(TransformCurve::Sample(clip.Curves()[0].position, 0.5f), Vector3(1, 1, 0));
  const TransformCurve& spine = clip.Curves()[1];
  // Rotations are compared by the angle between them, with a tolerance, because the sampled
  // quaternion need not match component for component.
  EXPECT_NEAR(rotation::Angle(TransformCurve::Sample(spine.rotation, 1.0f), rotation::Euler(0, 45, 0)), 0.0f,
              0.05f);
  EXPECT_EQ(TransformCurve::Sample(spine.scale, 1.0f), Vector3(1, 2, 1));
}

TEST(ClipLoaderTest, OptionalFieldsTakeTheirDefaults) {
  const ClipLoadResult result =
      ParseClip(nlohmann::json::parse(R"({"length": 1, "curves": []})"), "clips/Idle.json");
  ASSERT_TRUE(result) << result.error;
  // Without a name field the clip is called after the file: "clips/Idle.json" gives "Idle".
  EXPECT_EQ(result.clip->Name(), "Idle");
  EXPECT_FALSE(result.clip->IsLooping());
}

TEST(ClipLoaderTest, BadDocumentsNameTheFieldAtFault) {
  struct Case {
    const char* json;
    const char* expected;  // the pointer and the problem
  };
  // Places are written as JSON pointers with indices from 0: "/curves/0/scale/0/v/1" is the second
  // number of the first scale key of the first curve. The value 1e39 is valid JSON and fits a
  // double, but exceeds the largest float, about 3.4e38, so it needs a range check of its own.
  const Case cases[] = {
      {R"([1, 2])", "/: expected an object"},
      {R"({"curves": []})", "/length: is missing"},
      {R"({"length": "1", "curves": []})", "/length: expected a number"},
      {R"({"length": 0, "curves": []})", "/length: must be greater than 0"},
      {R"({"length": 1e39, "curves": []})", "/length: expected a number within the 32-bit float range"},
      {R"({"length": 1, "curves": [{"path": "A", "scale": [{"t": 0, "v": [1, -1e39, 1]}]}]})",
       "/curves/0/scale/0/v/1: expected a number within the 32-bit float range"},
      {R"({"length": 1, "loop": 1, "curves": []})", "/loop: expected true or false"},
      {R"({"length": 1, "curves": {}})", "/curves: expected an array"},
      {R"({"length": 1, "curves": [{"position": []}]})", "/curves/0/path: is missing"},
      {R"({"length": 1, "curves": [{"path": "A", "position": [{"t": 0, "v": [1, 2]}]}]})",
       "/curves/0/position/0/v: expected an array of 3 numbers"},
      {R"({"length": 1, "curves": [{"path": "A", "scale": [{"t": 0, "v": [1, "x", 1]}]}]})",
       "/curves/0/scale/0/v/1: expected a number"},
      {R"({"length": 1, "curves": [{"path": "A", "position": [{"t": 2, "v": [0, 0, 0]}]}]})",
       "/curves/0/position/0/t: time 2 lies outside the clip (0..1)"},
      {R"({"length": 1, "curves": [{"path": "A", "position": [{"t": 0.5, "v": [0, 0, 0]}, {"t": 0.2, "v": [0, 0, 0]}]}]})",
       "/curves/0/position/1/t: time 0.2 comes before the previous key's 0.5"},
      {R"({"length": 1, "curves": [{"path": "A", "rotation": [{"t": 0}]}]})",
       "/curves/0/rotation/0: a rotation key needs exactly one of \"euler\" and \"quat\""},
      {R"({"length": 1, "curves": [{"path": "A", "rotation": [{"t": 0, "quat": [0, 0, 0, 0]}]}]})",
       "/curves/0/rotation/0/quat: must not be all zeros"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Each case is well-formed JSON, so the parse succeeds and the error comes from ParseClip. The
    // path is just a label for the message; no such file is opened.
    const ClipLoadResult result = ParseClip(nlohmann::json::parse(c.json), "content/clips/bad.json");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, std::string("content/clips/bad.json: ") + c.expected);
  }
}

TEST(ClipLoaderTest, UnreadableFilesAreLoggedWithTheirPath) {
  LogCapture log;
  const std::filesystem::path broken = std::filesystem::path(testing::TempDir()) / "broken_clip.json";
  // The temporary stream closes at the end of this statement, so the cut-off document is on disk
  // before LoadClip reads it.
  std::ofstream(broken) << R"({"length": 1, "curves": [)";
  const std::filesystem::path missing = kData / "no_such_clip.json";

  const ClipLoadResult truncated = LoadClip(broken);
  const ClipLoadResult absent = LoadClip(missing);
  EXPECT_FALSE(truncated);
  EXPECT_FALSE(absent);
  // Searched for rather than compared whole, since the JSON parser's own details may follow this
  // text.
  EXPECT_NE(truncated.error.find(broken.string() + ": not valid JSON"), std::string::npos) << truncated.error;
  EXPECT_EQ(absent.error, missing.string() + ": file not found");
  EXPECT_TRUE(log.Contains(LogLevel::Error, missing.string()));
  // One error per failed load: the truncated file and the absent one.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  std::filesystem::remove(broken);
}

}  // namespace
