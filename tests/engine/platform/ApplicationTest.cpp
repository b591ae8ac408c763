/*
 * Runs the application headless in a temporary data folder and checks when preferences reach the
 * disk, when the sound output opens and how a run ends. Saving is checked by opening the
 * preferences file afresh, or by starting a second application on the same folder, so values held
 * only in memory don't count. Behaviours placed in the world act during the run or its teardown.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Behaviour.h"
#include "support/TempFolder.h"

namespace {

using engine::Application;
using engine::CommandLine;
using engine::Preferences;

CommandLine Options(const test::TempFolder& folder, std::int64_t frames) {
  CommandLine options;
  options.headless = true;
  options.frames = frames;
  options.dataDir = (folder / "data").string();
  return options;
}

// Writes a preference in its last moments, as a game object saving its state might.
class SavesOnDestroy : public engine::Behaviour {
 public:
  // Must be set before the object is destroyed, as OnDestroy uses it unchecked.
  Preferences* preferences = nullptr;
  void OnDestroy() override { preferences->SetInt("ON_DESTROY", 1); }
};

TEST(Application, TheRunsShutdownAndTheTeardownBothReachTheFile) {
  test::TempFolder folder;
  const auto file = folder / "data" / "preferences.json";
  {
    // The inner scope destroys the application, and its world with it, before the last check reads
    // the file.
    Application app(Options(folder, 3));
    EXPECT_EQ(&app.GetPreferences(), &app.GetPreferences());
    app.GetPreferences().SetInt("LEVELKEY", 2);
    auto& saver = app.GetWorld().CreateObject("Saver").AddComponent<SavesOnDestroy>();
    saver.preferences = &app.GetPreferences();

    EXPECT_EQ(app.Run().frames, 3);
    EXPECT_EQ(Preferences(file).GetInt("LEVELKEY"), 2) << "the run's shutdown saves";
    // The saver is still alive after Run, so its key can only come from the teardown.
    EXPECT_FALSE(Preferences(file).HasKey("ON_DESTROY"));
  }
  EXPECT_EQ(Preferences(file).GetInt("ON_DESTROY"), 1) << "what the teardown writes is saved too";
}

TEST(Application, SceneChangesSaveAndTheNextRunStartsFromThere) {
  test::TempFolder folder;
  {
    Application app(Options(folder, 1));
    app.GetPreferences().SetInt("CURRENCYKEY", 30);
    // Neither a run nor a teardown has happened when the file is read, so the scene change alone
    // must have saved.
    app.OnSceneChange();
    EXPECT_EQ(Preferences(folder / "data" / "preferences.json").GetInt("CURRENCYKEY"), 30);
  }
  Application next(Options(folder, 1));
  EXPECT_EQ(next.GetPreferences().GetInt("CURRENCYKEY"), 30);
  EXPECT_EQ(next.GetDataFolder().Root(), folder / "data");
}

// Asks the application to end the run in one frame, as a scripted run's outcome does.
class QuitsAt : public engine::Behaviour {
 public:
  Application* app = nullptr;
  std::int64_t frame = 0;
  void Update() override {
    if (GetWorld().GetTime().FrameCount() == frame) app->RequestQuit();
  }
};

TEST(Application, StartOpensTheSoundOutputBeforeAnyFrameAndAQuitEndsTheRunAfterItsStep) {
  struct Case {
    const char* audioOut;
    engine::audio::AudioOutput::Kind kind;
  };
  for (const Case& c : {Case{"", engine::audio::AudioOutput::Kind::Null},
                        Case{"run.wav", engine::audio::AudioOutput::Kind::WaveFile}}) {
    // Declared before the application so that it is destroyed after it: the folder must outlast
    // whatever the teardown still writes.
    test::TempFolder folder;
    CommandLine options = Options(folder, 100);
    if (*c.audioOut) options.audioOut = (folder / c.audioOut).string();
    Application app(options);
    app.Start();
    const auto& audio = app.GetWorld().Module<engine::audio::AudioDevice>();
    EXPECT_TRUE(audio.HasDevice()) << c.audioOut;
    EXPECT_EQ(audio.Output().kind, c.kind) << c.audioOut;
    EXPECT_EQ(app.GetWorld().GetTime().FrameCount(), 0);
    auto& quits = app.GetWorld().CreateObject("Quits").AddComponent<QuitsAt>();
    quits.app = &app;
    // The limit is 100 frames, so a result of 5 shows that the quit ended the run and that the
    // step asking for it was counted.
    quits.frame = 5;
    EXPECT_EQ(app.Run().frames, 5) << c.audioOut;
  }
}

}  // namespace
