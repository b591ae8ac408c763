// Scripted play in process: the options, the events log's lines, and the game's composition
// playing the test level from the real content.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/debugpanel/DebugPanel.h"
#include "engine/di/Container.h"
#include "engine/platform/WorldWiring.h"
#include "engine/pointer/Input.h"
#include "engine/pointer/PointerRecording.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Preferences.h"
#include "framework/settings/GameSettings.h"
#include "framework/signals/FareboltSignals.h"
#include "framework/storage/StorageManager.h"
#include "game/session/EventsLog.h"
#include "game/session/GameSession.h"
#include "game/session/PlayOptions.h"
#include "support/TempFolder.h"

namespace {

using Farebolt::Session::ExtractPlayOptions;

// Mixes "--level 3" with "--replay=a.txt" in one call. Options the parser does not own come back
// in rest with their values still behind them, so "10" stays after "--frames" for the next parser.
TEST(PlayOptionsTest, ReadsItsOptionsInBothFormsAndLeavesTheRestInOrder) {
  const auto r = ExtractPlayOptions({"--headless", "--level", "3", "--frames", "10", "--replay=a.txt",
                                     "--events", "out.jsonl", "--seed=4"});
  ASSERT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(r.options.level, 3);
  EXPECT_EQ(r.options.replay, "a.txt");
  EXPECT_EQ(r.options.events, "out.jsonl");
  EXPECT_TRUE(r.options.Scripted());
  EXPECT_EQ(r.rest, (std::vector<std::string>{"--headless", "--frames", "10", "--seed=4"}));
  // Needs a call of its own, because a level and a scene given together are an error.
  const auto scene = ExtractPlayOptions({"--scene=TestLevel"});
  ASSERT_TRUE(scene.Ok());
  EXPECT_EQ(scene.options.scene, "TestLevel");
  EXPECT_FALSE(ExtractPlayOptions({"--frames", "5"}).options.Scripted());
}

TEST(PlayOptionsTest, BadValuesAreErrorsNamingTheOption) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  // "-1" is a number but no build index, so its message differs from those for "two" and "1x",
  // which quote the value. "1x" makes sure a leading digit is not enough, and "--scene=" that an
  // empty value counts as none.
  for (const Case& c :
       {Case{{"--level"}, "--level needs a value"}, Case{{"--level", "two"}, "'two'"},
        Case{{"--level=-1"}, "build index"}, Case{{"--level", "1x"}, "'1x'"},
        Case{{"--scene="}, "--scene needs"}, Case{{"--replay"}, "--replay needs a value"},
        Case{{"--events="}, "--events needs"}, Case{{"--level", "1", "--scene", "A"}, "give one"}}) {
    const auto r = ExtractPlayOptions(c.args);
    EXPECT_FALSE(r.Ok()) << c.args[0];
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
  }
}

// Parsing throws on a malformed or blank line, which fails the calling test. A file that cannot be
// opened gives an empty list, so callers check the count before they index it.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// Members are destroyed in reverse order: the session goes before the world and preferences it
// refers to, and the log capture goes last. The constructor body wires the world after the session
// object exists but before a test can call Compose().
class SessionTest : public ::testing::Test {
 protected:
  SessionTest() {
    engine::WireWorld(world, &preferences);
    world.Module<engine::Assets>().Root().SetFolder(FAREBOLT_SOURCE_DIR "/content");
  }
  engine::LogCapture log;
  test::TempFolder data;
  engine::Preferences preferences;
  engine::World world;
  Farebolt::Session::GameSession session{world, preferences, engine::DataFolder(data.Path())};
};

// Whatever the first scene is, the testers' panel has the game's options once it has loaded; and
// the shared "UI" scene comes beside a level only when the game settings ask for it.
TEST_F(SessionTest, ALevelPlayedDirectlyHasTheDebugOptionsAndHonoursLoadUi) {
  session.Compose();
  ASSERT_TRUE(session.LoadScene("TestLevel"));
  EXPECT_NE(world.Module<engine::debugpanel::DebugPanel>().Find("DebugOptions"), nullptr);
  EXPECT_TRUE(world.Module<engine::SceneManager>().IsSceneLoaded("UI"));

  // A second world with its own data folder, so the scene already loaded above cannot affect the
  // check that "UI" stays away.
  engine::World other;
  engine::WireWorld(other, &preferences);
  other.Module<engine::Assets>().Root().SetFolder(FAREBOLT_SOURCE_DIR "/content");
  test::TempFolder otherData;
  Farebolt::Session::GameSession without{other, preferences, engine::DataFolder(otherData.Path())};
  without.Compose();
  // Set after Compose(), which makes the project container available, and before the scene load
  // that has to honour it.
  without.Project().Resolve<Qorvex::GameSettings>().visualSettings.loadUI = false;
  ASSERT_TRUE(without.LoadScene("TestLevel"));
  // A few frames give a late load of "UI" time to show up, so the check does not pass merely by
  // looking too early.
  for (int i = 0; i < 3; ++i) other.Step(1.0f / 60.0f);
  EXPECT_FALSE(other.Module<engine::SceneManager>().IsSceneLoaded("UI"));
}

// A build list that names a scene whose file is missing: the load fails, naming it, and the session
// says so (the executable exits non-zero with it) rather than playing an empty world.
TEST_F(SessionTest, AMissingSceneOfTheBuildListIsAFailureNamingIt) {
  test::TempFolder content;
  test::WriteFile(content / "build.json", R"({"scenes": ["scenes/Gone.json"]})");
  // Replaces the folder set by the fixture. The new build list has one entry, index 0, whose file
  // was never written.
  world.Module<engine::Assets>().Root().SetFolder(content.Path());
  session.Compose();
  std::string heard;
  session.OnLoadFailure([&](const std::string& what) { heard = what; });
  EXPECT_FALSE(session.LoadLevel(0));
  ASSERT_TRUE(session.LoadFailure());
  EXPECT_NE(session.LoadFailure()->find("scene 'Gone' (build index 0) was not loaded"), std::string::npos)
      << *session.LoadFailure();
  // The listener and the getter must give the same text, whichever of them a caller uses.
  EXPECT_EQ(heard, *session.LoadFailure());
}

// A full disk loses the log: that is an error naming the file, never an empty file and success.
TEST_F(SessionTest, AnEventsFileThatFillsTheDiskIsAnErrorNamingIt) {
  session.Compose();
  Farebolt::Session::EventsLog events(world);
  std::string error;
  // On Linux /dev/full opens normally and refuses writes with ENOSPC, so opening has to succeed
  // and the error is expected from WriteEnd.
  ASSERT_TRUE(events.Open("/dev/full", error)) << error;
  EXPECT_FALSE(events.WriteEnd(session, error));
  EXPECT_NE(error.find("'/dev/full'"), std::string::npos) << error;
  EXPECT_NE(error.find(std::strerror(ENOSPC)), std::string::npos) << error;
}

TEST_F(SessionTest, HoldingFromTheStartFailsTheTestLevelAndTheLogEndsWithTheOutcome) {
  // The recording fixes the input and the seed fixes the random numbers, so the run ends the same
  // way each time.
  world.GetRandom().Seed(24301);
  session.Compose();
  Farebolt::Session::EventsLog events(world);
  std::string error;
  // Opened before the level loads; otherwise the start signal counted below would be missed.
  ASSERT_TRUE(events.Open(data.Path() / "events.jsonl", error)) << error;
  auto recording =
      engine::PointerRecording::Load(FAREBOLT_SOURCE_DIR "/tests/gameplay/play/data/TestLevelLose.txt");
  ASSERT_TRUE(recording);
  world.Module<engine::Input>().PlayBack(std::move(*recording));
  std::optional<Qorvex::GameState> heard;
  session.OnOutcome([&](Qorvex::GameState s) { heard = s; });
  ASSERT_TRUE(session.LoadScene("TestLevel"));
  // At most 20 seconds of play at 60 frames a second, ending with the frame in which the outcome
  // is heard. If none is heard, the empty optional fails the next check.
  for (int i = 0; i < 1200 && !heard; ++i) world.Step(1.0f / 60.0f);
  ASSERT_EQ(heard, Qorvex::GameState::Fail);
  // The lose screen's instant restart reloads the level at the end of the fail's frame: the outcome
  // and its score are what the session heard.
  EXPECT_EQ(session.Outcome(), Qorvex::GameState::Fail);
  EXPECT_GT(session.OutcomeScore(), 0);
  ASSERT_TRUE(events.WriteEnd(session, error)) << error;

  const auto lines = ReadLines(data.Path() / "events.jsonl");
  ASSERT_GT(lines.size(), 3u);
  int starts = 0, fails = 0, progress = 0;
  std::int64_t lastFrame = 0;
  // Stops one short of the last line, which is the end record and has none of the signal fields.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const auto& l = lines[i];
    ASSERT_TRUE(l.contains("signal") && l.contains("fields") && l.contains("frame") && l.contains("time"))
        << l;
    // Equal frames are allowed, since several signals can fire within one frame.
    EXPECT_GE(l["frame"].get<std::int64_t>(), lastFrame);  // firing order
    lastFrame = l["frame"];
    starts += l["signal"] == "LevelStartSignal";
    fails += l["signal"] == "LevelFailSignal";
    if (l["signal"] == "ProgressUpdateSignal") {
      ++progress;
      EXPECT_TRUE(l["fields"].contains("Progress"));
    }
  }
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(fails, 1);
  EXPECT_GT(progress, 100);
  const auto& end = lines.back()["end"];
  EXPECT_EQ(end["state"], "Fail");
  EXPECT_EQ(end["score"], session.OutcomeScore());
  EXPECT_EQ(end["level"], 1);
  // No frame is stepped between the outcome and WriteEnd, so the end record carries the frame of
  // the last signal.
  EXPECT_EQ(end["frame"], lastFrame);
  // The order of the end line's keys is the documented one.
  std::ifstream in(data.Path() / "events.jsonl");
  // Read again as raw text because nlohmann::json keeps object keys sorted, which hides the order
  // they were written in.
  std::string text((std::istreambuf_iterator<char>(in)), {});
  const std::string last = text.substr(text.rfind("{\"end\""));
  EXPECT_LT(last.find("\"frame\""), last.find("\"time\""));
  EXPECT_LT(last.find("\"state\""), last.find("\"score\""));
  EXPECT_LT(last.find("\"level\""), last.find("\"highScore\""));
}

TEST_F(SessionTest, ARecordTheRegistryKnowsIsWrittenWithItsContentNameAndFields) {
  session.Compose();
  using Farebolt::Helper::FareboltSignals;
  // A bus of the test's own, outside the session's containers, shows that the events log also
  // hears signals fired there. The optional policy lets the signal fire with no subscriber.
  engine::signals::SignalBus bus;
  bus.DeclareSignal<FareboltSignals::MultiplierChangeSignal>(engine::signals::SubscriberPolicy::Optional);
  {
    Farebolt::Session::EventsLog events(world);
    std::string error;
    ASSERT_TRUE(events.Open(data.Path() / "one.jsonl", error));
    bus.Fire(
        FareboltSignals::MultiplierChangeSignal{.ActiveMultiplier = 4, .WaitTime = 5, .StartMultiplier = 5});
    EXPECT_EQ(events.Lines(), 1u);
  }  // closed: the tap is gone and the file complete
  // Fired after the log was closed, so it must add nothing; the count of one line below proves it.
  bus.Fire(FareboltSignals::MultiplierChangeSignal{});
  const auto lines = ReadLines(data.Path() / "one.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["signal"], "FareboltSignals.MultiplierChangeSignal");
  // JSON numbers compare by value, so this holds whether the field was written as 4 or 4.0.
  EXPECT_EQ(lines[0]["fields"]["ActiveMultiplier"], 4.0);
  EXPECT_EQ(lines[0]["fields"]["StartMultiplier"], 5.0);
}

TEST_F(SessionTest, AnEventsFileThatCannotBeWrittenIsAnErrorNamingIt) {
  Farebolt::Session::EventsLog events(world);
  std::string error;
  // A folder already standing at the path makes opening it for writing fail, whatever permissions
  // the user running the test has.
  std::filesystem::create_directories(data.Path() / "dir.jsonl");
  EXPECT_FALSE(events.Open(data.Path() / "dir.jsonl", error));
  EXPECT_NE(error.find("dir.jsonl"), std::string::npos);
}

}  // namespace
