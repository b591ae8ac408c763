// The sound of a whole run: the level's device and clips are ready before its first frame, no clip
// goes onto the device inside a frame, and the run's wave file (--audio-out) holds the footsteps,
// the train's arrival and the win jingle at the frames the events log says they started.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioDevice.h"
#include "engine/platform/Application.h"
#include "engine/pointer/Input.h"
#include "engine/pointer/PointerRecording.h"
#include "gameplay/session/EventsLog.h"
#include "gameplay/session/GameSession.h"
#include "support/TempFolder.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// Root mean square of the file's samples (both channels) from `from` for `seconds`.
double Energy(const engine::audio::AudioClip& wave, double from, double seconds) {
  const auto samples = wave.Int16Samples();
  const int channels = wave.Channels();
  const auto first = static_cast<std::size_t>(std::max(0.0, from) * wave.Frequency()) * channels;
  const auto last =
      std::min(samples.size(), first + static_cast<std::size_t>(seconds * wave.Frequency()) * channels);
  double sum = 0.0;
  for (std::size_t i = first; i < last; ++i) sum += (samples[i] / 32768.0) * (samples[i] / 32768.0);
  return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0.0;
}

class RunSoundTest : public ::testing::Test {
 protected:
  // Plays level 2 from the won recording, as `farebolt --headless --level 2 --replay Win.txt
  // --events events.jsonl --audio-out run.wav` does.
  void Play() {
    engine::CommandLine options;
    options.headless = true;
    options.seed = 24301;
    options.frames = 7200;
    options.dataDir = (folder / "data").string();
    options.contentDir = FAREBOLT_SOURCE_DIR "/content";
    options.audioOut = (folder / "run.wav").string();
    engine::Application app(options);
    engine::World& world = app.GetWorld();
    Farebolt::Session::GameSession session(world, app.GetPreferences(), app.GetDataFolder());
    session.Compose();
    Farebolt::Session::EventsLog events(world);
    std::string error;
    ASSERT_TRUE(events.Open(folder / "events.jsonl", error)) << error;
    auto recording =
        engine::PointerRecording::Load(FAREBOLT_SOURCE_DIR "/tests/reliability/replay/data/Win.txt");
    ASSERT_TRUE(recording);
    world.Module<engine::Input>().PlayBack(std::move(*recording));
    session.OnOutcome([&app](Qorvex::GameState) { app.RequestQuit(); });
    app.Start();
    auto& audio = world.Module<engine::audio::AudioDevice>();
    EXPECT_TRUE(audio.HasDevice()) << "the output is open before the level loads";
    ASSERT_TRUE(session.LoadLevel(2));
    preparedAtLoad = audio.PreparedClips();
    app.Run();
    preparedAtEnd = audio.PreparedClips();
    outcome = session.Outcome();
    events.WriteEnd(session);
  }

  // The frames each sound started in, by clip name.
  std::map<std::string, std::vector<std::int64_t>> SoundsStarted() const {
    std::map<std::string, std::vector<std::int64_t>> started;
    std::ifstream in(folder / "events.jsonl");
    for (std::string text; std::getline(in, text);) {
      const auto line = nlohmann::json::parse(text);
      if (line.contains("sound")) started[line["sound"]].push_back(line["frame"]);
    }
    return started;
  }

  test::TempFolder folder;
  std::size_t preparedAtLoad = 0;
  std::size_t preparedAtEnd = 0;
  std::optional<Qorvex::GameState> outcome;
};

TEST_F(RunSoundTest, TheLevelsClipsAreReadyAtLoadAndEverySoundIsInTheFileAtItsFrame) {
  Play();
  if (HasFatalFailure()) return;
  ASSERT_EQ(outcome, Qorvex::GameState::Complete);
  EXPECT_GE(preparedAtLoad, 3u) << "the footstep, the doors and the jingle at least";
  EXPECT_EQ(preparedAtEnd, preparedAtLoad) << "a clip went onto the device inside a frame";

  const auto wave = engine::audio::LoadAudioClip((folder / "run.wav").string());
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->Frequency(), engine::audio::AudioDevice::kMixRate);
  const auto started = SoundsStarted();
  for (const char* clip : {"step", "door_open", "win"}) {
    SCOPED_TRACE(clip);
    ASSERT_TRUE(started.contains(clip)) << "the events log names no " << clip;
    // A sound started in frame F is mixed from the start of frame F + 1, at F steps into the file.
    for (std::int64_t frame : started.at(clip))
      EXPECT_GT(Energy(*wave, frame * kStep, 0.1), 0.003) << "silent after frame " << frame;
  }
  // The win jingle starts in the run's last frame: the file goes on until it has played out.
  const double lastFrame = static_cast<double>(started.at("win").back());
  EXPECT_GT(wave->Length(), lastFrame * kStep + 0.5);
}

}  // namespace
