/*
 * Records pointer input frame by frame, saves it as text, loads it and plays it into another
 * world, expecting the same states. A recording holds the screen and one sample per frame, so
 * replay depends on frame order and not on real time. The other tests cover a replay that runs
 * out, a stop without a start, and files that Load must refuse with an empty result and a logged
 * error naming the path.
 */
#include "engine/pointer/PointerRecording.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/pointer/Input.h"
#include "engine/pointer/ScriptedPointer.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using engine::Input;
using engine::PointerRecording;
using engine::PointerSample;
using engine::PointerWhen;

// Reads the state after each frame has run, so entry i is what game code could see at the end of
// the frame i + 1 steps into the call.
std::vector<PointerSample> StepAndRead(test::TestWorld& t, int frames) {
  std::vector<PointerSample> states;
  Input& input = t.World().Module<Input>();
  for (int i = 0; i < frames; ++i) {
    t.Frame();
    states.push_back({input.PointerHeld(), input.PointerPosition()});
  }
  return states;
}

TEST(PointerRecording, ARecordedSessionPlaysBackFrameForFrame) {
  test::TempFolder folder;
  // Kept outside the block so that it outlives the recording world; the replay then shares nothing
  // with that world but the file.
  std::vector<PointerSample> original;
  {
    test::TestWorld t;
    Input& input = t.World().Module<Input>();
    input.SetScreen({720, 1280, 320.5f});
    auto& pointer = input.UseSource<engine::ScriptedPointer>();
    // Values such as 0.1f and 1/3 have no exact short decimal form, so a text form with too few
    // digits would fail the exact comparison after loading.
    pointer.Press({0.1f, 1279.9f}, PointerWhen::AtFrame(2));
    pointer.MoveTo({1.0f / 3.0f, 640.25f}, PointerWhen::AtFrame(3));
    pointer.Release(PointerWhen::AtFrame(5));
    // Recording starts before the first frame is stepped, so its samples line up one to one with
    // those read by StepAndRead.
    input.StartRecording();
    original = StepAndRead(t, 6);
    const PointerRecording recording = input.StopRecording();
    EXPECT_EQ(recording.frames, original);
    ASSERT_TRUE(recording.Save(folder / "session.txt"));
  }

  const auto loaded = PointerRecording::Load(folder / "session.txt");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->screen, (engine::ScreenInfo{720, 1280, 320.5f}));
  EXPECT_EQ(loaded->frames, original) << "positions must survive the text form exactly";

  test::TestWorld replay;
  Input& input = replay.World().Module<Input>();
  engine::ReplayPointer& source = input.PlayBack(*loaded);
  // This world never had its screen set: the 720 comes from the recording, through PlayBack.
  EXPECT_EQ(input.ScreenWidth(), 720);
  EXPECT_EQ(StepAndRead(replay, 6), original);
  // Six samples were recorded and six frames stepped, so the source is used up exactly here.
  EXPECT_TRUE(source.Finished());
}

TEST(PointerRecording, AReplayThatRunsOutLetsGo) {
  PointerRecording recording;
  recording.frames = {{true, {5.0f, 6.0f}}, {true, {7.0f, 8.0f}}};
  test::TestWorld t;
  Input& input = t.World().Module<Input>();
  input.PlayBack(recording);
  // One frame more than was recorded: the third has no sample, so the held pointer is released at
  // the last known position, (7, 8).
  t.Frames(3);
  EXPECT_TRUE(input.PointerWentUp());
  EXPECT_EQ(input.PointerPosition(), engine::Vector2(7.0f, 8.0f));
}

TEST(PointerRecording, StopWithoutStartIsAMisuse) {
  test::TestWorld t;
  EXPECT_THROW(t.World().Module<Input>().StopRecording(), std::logic_error);
}

struct BadFile {
  const char* name;
  const char* contents;
  const char* where;  // the line and field the error must name
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class BadRecording : public ::testing::TestWithParam<BadFile> {};

// The error must read as path, line, field, for example "bad.txt:6: frame" after the folder. The
// capture has to exist before Load is called, or the line would be missed.
TEST_P(BadRecording, IsRefusedWithItsPathLineAndField) {
  test::TempFolder folder;
  const auto file = folder / "bad.txt";
  test::WriteFile(file, GetParam().contents);
  engine::LogCapture log;
  EXPECT_FALSE(PointerRecording::Load(file));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, file.string() + ":" + GetParam().where))
      << (log.Lines().empty() ? "no error logged" : log.Lines().back().text);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadRecording,
    ::testing::Values(BadFile{"WrongHeader", "pointer 2\n", "1: header"},
                      BadFile{"NoScreen", "farebolt-pointer 1\n", "1: screen"},
                      BadFile{"ZeroWidth", "farebolt-pointer 1\nscreen 0 10 1\n", "2: screen"},
                      BadFile{"HeldIsTwo", "farebolt-pointer 1\n# comment\n\nscreen 9 9 1\n0 1 1\n2 1 1\n",
                              "6: frame"},
                      BadFile{"MissingY", "farebolt-pointer 1\nscreen 9 9 1\n1 1\n", "3: frame"},
                      BadFile{"NotANumber", "farebolt-pointer 1\nscreen 9 9 1\n1 1 y\n", "3: frame"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PointerRecording, AMissingFileIsNamed) {
  test::TempFolder folder;
  engine::LogCapture log;
  EXPECT_FALSE(PointerRecording::Load(folder / "none.txt"));
  // Only the path is required here; the wording of the reason is left open.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, (folder / "none.txt").string()));
}

}  // namespace

namespace {

// An endless file (/dev/zero) or a folder given to --replay is refused by name after at most the
// recording size limit, never read to the end of memory.
TEST(PointerRecording, AnEndlessFileOrAFolderIsRefusedByName) {
  test::TempFolder folder;
  const struct {
    std::filesystem::path file;
    // These refusals concern the file as a whole, so the path is followed by the reason with no
    // line number.
    const char* why;
  } cases[] = {{"/dev/zero", "larger than 16 MB; refused"}, {folder.Path(), "is a folder, not a file"}};
  for (const auto& c : cases) {
    // A fresh capture for each case keeps one case's error from satisfying the next.
    engine::LogCapture log;
    EXPECT_FALSE(PointerRecording::Load(c.file));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.file.string() + ": " + c.why)) << c.file;
  }
}

}  // namespace
