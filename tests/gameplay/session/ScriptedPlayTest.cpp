// Scripted play in process: the options, the events log's lines, and the game's composition
// playing the test level from the real content.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/OptionParser.h"
#include "engine/platform/WorldWiring.h"
#include "engine/pointer/Input.h"
#include "engine/pointer/PointerRecording.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "framework/signals/FareboltSignals.h"
#include "framework/storage/StorageManager.h"
#include "gameplay/session/EventsLog.h"
#include "gameplay/session/GameSession.h"
#include "gameplay/session/PlayOptions.h"
#include "support/TempFolder.h"

namespace {

// The executable's one grammar: the runtime's options and scripted play's on one parser.
struct Line {
  // Filled by the parser along with play, because the constructor declares both sets of options on
  // the same parser before it parses.
  engine::CommandLine runtime;
  Farebolt::Session::PlayOptions play;
  // Empty when the arguments were accepted. Otherwise it holds the parser's message or, after a
  // clean parse, the one from CheckPlayOptions.
  std::string error;

  explicit Line(std::vector<const char*> args) {
    engine::OptionParser parser;
    engine::DeclareCommandLine(parser, runtime);
    Farebolt::Session::DeclarePlayOptions(parser, play);
    error = parser.Parse(args);
    // The check on combinations runs only after a clean parse, so it cannot overwrite a parse
    // error.
    if (error.empty()) error = Farebolt::Session::CheckPlayOptions(play);
  }
};

TEST(PlayOptionsTest, OneParserReadsTheRuntimesAndScriptedPlaysOptionsInEitherForm) {
  // Mixes "--level 3" with "--seed=4" on purpose: a value may follow as its own argument or after
  // an equals sign.
  const Line line({"--headless", "--level", "3", "--frames", "10", "--replay=a.txt", "--events", "out.jsonl",
                   "--seed=4", "--set", "GeneralSettings.instantRestart=false", "--after-outcome=30",
                   "--set=GameSettings.visualSettings.showWinUIAfter=0.5"});
  ASSERT_EQ(line.error, "");
  EXPECT_TRUE(line.runtime.headless);
  EXPECT_EQ(line.runtime.frames, 10);
  EXPECT_EQ(line.runtime.seed, 4u);
  EXPECT_EQ(line.play.level, 3);
  EXPECT_EQ(line.play.replay, "a.txt");
  EXPECT_EQ(line.play.events, "out.jsonl");
  EXPECT_EQ(line.play.afterOutcome, 30);
  ASSERT_EQ(line.play.overrides.size(), 2u);  // every --set, in order
  EXPECT_EQ(line.play.overrides[0].record, "GeneralSettings");
  EXPECT_EQ(line.play.overrides[0].value, "false");
  // The record's name is not part of the pointer: the dots after it become slashes, so
  // GameSettings.visualSettings.showWinUIAfter gives /visualSettings/showWinUIAfter.
  EXPECT_EQ(line.play.overrides[1].Pointer(), "/visualSettings/showWinUIAfter");
  EXPECT_EQ(line.play.overrides[1].value, "0.5");
  EXPECT_EQ(Line({"--scene=TestLevel"}).play.scene, "TestLevel");
  // --frames belongs to the runtime's options, so on its own it does not make the run a scripted
  // one.
  EXPECT_FALSE(Line({"--frames", "5"}).play.Scripted());
  // Values are kept as JSON text: false and 0.5 stay as typed, while a value that does not parse
  // gets quotes and becomes a JSON string.
  EXPECT_EQ(Line({"--set", "GateData.text=Go on"}).play.overrides.at(0).value,
            "\"Go on\"");  // not JSON: text
}

TEST(PlayOptionsTest, BadValuesAndCombinationsAreErrorsNamingTheOption) {
  // The mentions text is only a fragment of the expected message, so the rest of the wording can
  // change without breaking a case.
  struct Case {
    std::vector<const char*> args;
    const char* mentions;
  };
  for (const Case& c :
       {Case{{"--level"}, "--level needs a value"}, Case{{"--level", "two"}, "'two'"},
        Case{{"--level=-1"}, "build index"}, Case{{"--level", "1x"}, "'1x'"},
        Case{{"--level", "0"}, "run `farebolt` without --level"}, Case{{"--scene="}, "--scene needs"},
        Case{{"--replay"}, "--replay needs a value"}, Case{{"--events="}, "--events needs"},
        Case{{"--level", "1", "--scene", "A"}, "give one"},
        Case{{"--replay", "r.txt"}, "need --level or --scene"},
        Case{{"--after-outcome", "9"}, "need --level or --scene"},
        Case{{"--level", "1", "--after-outcome", "-2"}, "--after-outcome needs a whole number"},
        Case{{"--set", "instantRestart=false"}, "Record.field=value"},
        Case{{"--set", "GeneralSettings.instantRestart"}, "Record.field=value"},
        Case{{"--set", "GeneralSettings..x=1"}, "not a field path"}, Case{{"--set"}, "--set needs a value"},
        Case{{"--levl", "2"}, "unknown option \"--levl\""}}) {
    const Line line(c.args);
    // Arguments that are wrongly accepted fail here too: the error is then empty, and find returns
    // npos for every fragment.
    EXPECT_NE(line.error.find(c.mentions), std::string::npos) << c.args[0] << ": " << line.error;
  }
}

// Parses one JSON value per line. A malformed or blank line throws and so fails the calling test,
// while a file that cannot be opened gives an empty vector, which is why callers assert the size
// before they index.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

class SessionTest : public ::testing::Test {
 protected:
  // The body runs after all the members are built, so the session already exists when the world is
  // wired. Tests that play a level call Compose afterwards, on the wired world.
  SessionTest() {
    engine::WireWorld(world, &preferences);
    world.Module<engine::Assets>().Root().SetFolder(FAREBOLT_SOURCE_DIR "/content");
  }
  // The order of these members matters: they are destroyed in reverse, so the session goes before
  // the world and preferences it was given, and the world goes before the preferences it was wired
  // to.
  engine::LogCapture log;
  test::TempFolder data;
  engine::Preferences preferences;
  engine::World world;
  Farebolt::Session::GameSession session{world, preferences, engine::DataFolder(data.Path())};
};

TEST_F(SessionTest, HoldingFromTheStartFailsTheTestLevelAndTheLogEndsWithTheOutcome) {
  // Seeded before composing and loading, so that random draws made in either step are the same on
  // every run.
  world.GetRandom().Seed(24301);
  session.Compose();
  Farebolt::Session::EventsLog events(world);
  std::string error;
  // The log is opened before the scene loads; otherwise the level's start signal could be missed
  // and the count of starts below would be off.
  ASSERT_TRUE(events.Open(data.Path() / "events.jsonl", error)) << error;
  auto recording =
      engine::PointerRecording::Load(FAREBOLT_SOURCE_DIR "/tests/gameplay/play/data/TestLevelLose.txt");
  ASSERT_TRUE(recording);
  world.Module<engine::Input>().PlayBack(std::move(*recording));
  std::optional<Qorvex::GameState> heard;
  // The callback holds a reference to this test's local, so the world may be stepped only while
  // that local is in scope.
  session.OnOutcome([&](Qorvex::GameState s) { heard = s; });
  ASSERT_TRUE(session.LoadScene("TestLevel"));
  // At most 1200 frames of 1/60 s, or 20 seconds of play. The loop ends with the frame that
  // reports the outcome.
  for (int i = 0; i < 1200 && !heard; ++i) world.Step(1.0f / 60.0f);
  ASSERT_EQ(heard, Qorvex::GameState::Fail);
  // The lose screen's instant restart reloads the level at the end of the fail's frame: the outcome
  // and its score are what the session heard.
  EXPECT_EQ(session.Outcome(), Qorvex::GameState::Fail);
  EXPECT_GT(session.OutcomeScore(), 0);
  // The log is still open when the file is read below, so the test relies on the end line having
  // reached the file once this call returns.
  events.WriteEnd(session);

  const auto lines = ReadLines(data.Path() / "events.jsonl");
  ASSERT_GT(lines.size(), 3u);
  int starts = 0, fails = 0, progress = 0, footsteps = 0;
  std::int64_t lastFrame = 0;
  // Stops one short of the last line, which is the end record and has neither a signal nor a
  // sound. Writing i + 1 on the left avoids an unsigned subtraction.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const auto& l = lines[i];
    ASSERT_TRUE(l.contains("frame") && l.contains("time")) << l;
    EXPECT_GE(l["frame"].get<std::int64_t>(), lastFrame);  // firing order
    lastFrame = l["frame"];
    if (l.contains("sound")) {  // a sound that started playing
      // The comparison adds 1 for a footstep and 0 for another sound.
      footsteps += l["sound"] == "step";
      continue;
    }
    ASSERT_TRUE(l.contains("signal") && l.contains("fields")) << l;
    starts += l["signal"] == "LevelStartSignal";
    fails += l["signal"] == "LevelFailSignal";
    if (l["signal"] == "ProgressUpdateSignal") {
      ++progress;
      EXPECT_TRUE(l["fields"].contains("Progress"));
    }
  }
  // One start even though the level reloads after the fail: no second LevelStartSignal gets in
  // before the end line.
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(fails, 1);
  EXPECT_GT(progress, 100);
  EXPECT_GT(footsteps, 0) << "the walk into the gate is heard";
  const auto& end = lines.back()["end"];
  EXPECT_EQ(end["state"], "Fail");
  EXPECT_EQ(end["score"], session.OutcomeScore());
  EXPECT_EQ(end["level"], 1);
  // No frame is stepped after the outcome, so the end line carries the same frame number as the
  // last event.
  EXPECT_EQ(end["frame"], lastFrame);
  // The order of the end line's keys is the documented one.
  std::ifstream in(data.Path() / "events.jsonl");
  // The raw text is needed here because nlohmann::json sorts an object's keys, so a parsed line
  // cannot show the order they were written in.
  std::string text((std::istreambuf_iterator<char>(in)), {});
  const std::string last = text.substr(text.rfind("{\"end\""));
  EXPECT_LT(last.find("\"frame\""), last.find("\"time\""));
  EXPECT_LT(last.find("\"state\""), last.find("\"score\""));
  EXPECT_LT(last.find("\"level\""), last.find("\"highScore\""));
}

// Every text that names a level (the hidden screens' too: the win screen fills its text as it shows).
std::vector<std::string> LevelTexts(engine::World& world) {
  // Holds copies of the strings, so a result taken before the run is not changed when the screens
  // later alter their texts.
  std::vector<std::string> texts;
  for (const engine::ui::Text* text : world.FindObjectsOfType<engine::ui::Text>())
    if (text->text.starts_with("LEVEL ") && text->IsActiveAndEnabled()) texts.push_back(text->text);
  return texts;
}

TEST_F(SessionTest, ALevelStartedDirectlyIsTheLevelShownStoredAndReported) {
  world.GetRandom().Seed(24301);
  session.Compose();
  auto recording =
      engine::PointerRecording::Load(FAREBOLT_SOURCE_DIR "/tests/reliability/replay/data/PowerUp.txt");
  ASSERT_TRUE(recording);
  world.Module<engine::Input>().PlayBack(std::move(*recording));
  // The board ride level (build index 10, as tools/update-replays.sh records it).
  ASSERT_TRUE(session.LoadLevel(10));
  // Checked before any frame is stepped: LoadLevel itself must store the level.
  EXPECT_EQ(session.Storage().CurrentLevel(), 10);
  world.Step(1.0f / 60.0f);
  const auto before = LevelTexts(world);
  EXPECT_NE(std::find(before.begin(), before.end(), "LEVEL 10"), before.end()) << "the pre-game screen";
  // Up to 3000 frames, or 50 seconds of play, ending early at the outcome.
  for (int i = 0; i < 3000 && !session.Outcome(); ++i) world.Step(1.0f / 60.0f);
  ASSERT_EQ(session.Outcome(), Qorvex::GameState::Complete);
  // Another 120 frames, or two seconds, give the win screen time to appear and fill its text.
  for (int i = 0; i < 120; ++i) world.Step(1.0f / 60.0f);
  const auto shown = LevelTexts(world);
  EXPECT_NE(std::find(shown.begin(), shown.end(), "LEVEL 10 COMPLETE"), shown.end()) << "the win screen";

  // The analytics events of the run name level 10, the start included.
  std::vector<std::string> reported;
  std::ifstream in(data.Path() / "analytics" / "events.jsonl");
  for (std::string line; std::getline(in, line);) {
    // With exceptions turned off, a malformed line gives a discarded value. That is not an object,
    // so the next test skips it instead of ending the run.
    const auto event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_object() && event.contains("level") && !event["level"].is_null())
      reported.push_back(event["kind"].dump() + " " + event["status"].dump() + " " +
                         event["level"].get<std::string>());
  }
  // dump() keeps the quotes around kind and status while get<std::string>() drops them from the
  // level, hence "progression" "Start" 10. Comparing whole vectors also catches an extra, missing
  // or reordered event.
  EXPECT_EQ(reported,
            (std::vector<std::string>{R"("progression" "Start" 10)", R"("progression" "Complete" 10)"}));
}

TEST_F(SessionTest, ARecordTheRegistryKnowsIsWrittenWithItsContentNameAndFields) {
  session.Compose();
  using Farebolt::Helper::FareboltSignals;
  // A bus of the test's own, outside the game's containers. The log still hears it because the tap
  // is set on the SignalBus class and not on one bus.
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
  // Fired with the log already destroyed; the file must still hold one line.
  bus.Fire(FareboltSignals::MultiplierChangeSignal{});
  const auto lines = ReadLines(data.Path() / "one.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  // The name includes the enclosing FareboltSignals, unlike the level signals, which are logged by
  // their bare names.
  EXPECT_EQ(lines[0]["signal"], "FareboltSignals.MultiplierChangeSignal");
  EXPECT_EQ(lines[0]["fields"]["ActiveMultiplier"], 4.0);
  EXPECT_EQ(lines[0]["fields"]["StartMultiplier"], 5.0);
}

TEST_F(SessionTest, AnEventsFileThatCannotBeWrittenIsAnErrorNamingIt) {
  Farebolt::Session::EventsLog events(world);
  std::string error;
  // A folder standing at the target path cannot be opened as a file, whatever rights the user
  // running the tests has.
  std::filesystem::create_directories(data.Path() / "dir.jsonl");
  EXPECT_FALSE(events.Open(data.Path() / "dir.jsonl", error));
  EXPECT_NE(error.find("dir.jsonl"), std::string::npos);
}

TEST_F(SessionTest, AnEventsFileGetsItsOwnFolderMadeButNothingAboveIt) {
  std::string error;
  {
    // The inner scope destroys the log, so the file is closed before its presence is checked.
    Farebolt::Session::EventsLog events(world);
    EXPECT_TRUE(events.Open(data.Path() / "runs" / "one.jsonl", error)) << error;
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(data.Path() / "runs" / "one.jsonl"));
  Farebolt::Session::EventsLog events(world);
  // Two folders, a and b, are missing here. Only the file's direct parent may be created, so Open
  // refuses.
  EXPECT_FALSE(events.Open(data.Path() / "a" / "b" / "two.jsonl", error));
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
  // A refused path must leave nothing behind, not even the first missing folder.
  EXPECT_FALSE(std::filesystem::exists(data.Path() / "a"));
}

}  // namespace
