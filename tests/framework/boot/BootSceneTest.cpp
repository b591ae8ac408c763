/*
 * Plays the boot sequence in simulated frames and checks when the level load is announced, when
 * the level becomes active and which scene it is. BootRun holds one world per case: Project stores
 * the level and settings, Boot assembles and activates the boot scene, and RunSeconds advances
 * time while callbacks record what happened. Project has to run before Boot, because Boot creates
 * the LevelLoader. The test reads the recorded times afterwards and compares them with the
 * expected ones, allowing for frame steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/di/InstallerAsset.h"
#include "engine/di/SceneContext.h"
#include "engine/reactive/Timers.h"
#include "engine/scene/BuildList.h"
#include "engine/storage/DataFolder.h"
#include "engine/video/VideoPlayer.h"
#include "framework/boot/AutoLoader.h"
#include "framework/boot/BootGameInstaller.h"
#include "framework/boot/BootOptions.h"
#include "framework/boot/CustomSceneLoader.h"
#include "framework/boot/GameInitializer.h"
#include "framework/boot/MainSceneInstaller.h"
#include "framework/boot/SceneLoader.h"
#include "framework/boot/TervaloMainScene.h"
#include "framework/support/FrameworkWorld.h"
#include "services/save/ISaveSystem.h"
#include "support/TempFolder.h"

namespace {

using Tervalo::Lite::Bootstrap::ISceneLoader;
using LoadType = Qorvex::LevelSettings::LevelLoadType;

// RunSeconds converts seconds to frames at the same rate of 60, so the two have to change
// together.
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kTwoSeconds = "video/two-seconds.mp4";
constexpr const char* kSixSeconds = "video/six-seconds.mp4";

// The boot scene's data folder and save system, as the project gets them from the application.
class SaveDataInstaller : public engine::di::InstallerAsset {
 public:
  explicit SaveDataInstaller(std::filesystem::path folder) : folder_(std::move(folder)) {}
  // Both bindings go into the boot scene's own container, which is why a test resolves ISaveSystem
  // from that scene's context and puts its SaveData file in this folder.
  void InstallBindings(engine::di::Container& c) override {
    c.BindInstance(engine::DataFolder(folder_));
    Tervalo::Lite::Bootstrap::GameInstaller().InstallBindings(c);
  }

 private:
  std::filesystem::path folder_;
};

// A boot scene made in code the way the scene manager builds one, with three level scenes behind it,
// and what the analytics start-up does with an announcement: after the announced wait it lets the
// load activate. Records when the load was announced and when a level became the active scene.
class BootRun {
 public:
  // Boot takes build index 0, so level n lies at index n and bears the number as its name. Twenty
  // levels cover the totalLevels of 20 that the draws go up to. The callback captures this, so a
  // BootRun must stay where it was constructed.
  BootRun() {
    std::vector<engine::BuildScene> scenes{{"Boot", "scenes/Empty.json"}};
    for (int i = 1; i <= 20; ++i) scenes.push_back({std::to_string(i), "scenes/Empty.json"});
    w.UseTestContent().SetBuildList(engine::BuildList(std::move(scenes)));
    w.World().Module<engine::SceneManager>().OnActiveSceneChanged([this](engine::Scene& next) {
      // Index 0 is the boot scene itself. The second condition keeps the first level change, so a
      // later one cannot overwrite the recorded time.
      if (next.BuildIndex() > 0 && !levelActive) {
        levelActive = w.World().GetTime().GameTimePrecise();
        levelIndex = next.BuildIndex();
      }
    });
  }

  // Call this before Boot: the LevelLoader made there answers for the level that was stored when
  // it was created. A repeatFrom of 1 keeps the boot scene at index 0 out of the replay range.
  void Project(int storedLevel, int totalLevels, int repeatFrom = 1) {
    test::FrameworkSettings settings;
    settings.general.levelSettings.levelLoadType = LoadType::SequenceThenRandom;
    settings.general.levelSettings.totalLevels = totalLevels;
    settings.general.levelSettings.repeatFrom = repeatFrom;
    w.Prefs().SetInt("LEVELKEY", storedLevel);
    w.BuildProject(settings);
  }

  // Builds and activates the boot scene; `add` puts the loader (and anything else) on the boot object.
  engine::Scene& Boot(const char* clip, const std::function<void(engine::GameObject&)>& add) {
    engine::World& world = w.World();
    engine::Scene& scene = world.CreateScene("Boot", 0);
    w.MakeKeeper();  // GameManager and LevelLoader, kept across scene loads as the game's composition does
    // Dormant until the scene is activated, so that the installers, the video and the loader's
    // fields are all in place before anything on it starts.
    engine::GameObject& boot = world.CreateObject("Boot", {.scene = &scene, .dormant = true});
    auto& context = boot.AddComponent<engine::di::SceneContext>();
    context.installerAssets.push_back(std::make_shared<Tervalo::Lite::Bootstrap::MainSceneInstaller>());
    context.installerAssets.push_back(std::make_shared<SaveDataInstaller>(data.Path()));
    // This has to come before add, because AddLoader copies the video pointer into the loader. A
    // null clip leaves the pointer null, which is the case without a video.
    if (clip) {
      video = &boot.AddComponent<engine::video::VideoPlayer>();
      video->clipPath = clip;
    }
    add(boot);
    w.Contexts().SceneBuilt(scene);
    world.ActivateScene(scene, true);
    w.Contexts().SceneActivated(scene);
    // Subscribed before the first simulated frame, so an announcement made in that frame, as when
    // the splash is skipped, is still recorded.
    if (listen) ListenAsTheAnalyticsStartUpDoes(*w.Contexts().ForScene(scene));
    return scene;
  }

  // Plays the part of the listener that releases the load. For the 2 s clip the announcement comes
  // at 2.0 s with a wait of 1.0 s, so the timer lets the load through at about 3.0 s.
  void ListenAsTheAnalyticsStartUpDoes(engine::di::Container& boot) {
    subscriptions.push_back(boot.Resolve<ISceneLoader>().OnSceneLoadStarted().Subscribe(
        [this](const ISceneLoader::SceneLoadStarted& s) {
          announced = w.World().GetTime().GameTimePrecise();
          announcedWait = s.minimumWaitTimeToActivate;
          ++announcements;
          // An announcement without a load operation still counts, but there is nothing to release
          // later.
          if (!s.sceneLoader) return;
          // The operation is copied into the timer's closure, because the announcement is a
          // reference that need not outlive this callback.
          subscriptions.push_back(w.World().Module<engine::reactive::Timers>().After(
              s.minimumWaitTimeToActivate, [op = s.sceneLoader] { op->allowSceneActivation = true; }));
        }));
  }

  // Loaders derived from SceneLoader keep the player in another field than the rest, so the field
  // is picked at compile time. set runs last and can therefore override the player as well as the
  // waits. Call it from within Boot's add callback, where video already has its value.
  template <class Loader>
  Loader& AddLoader(engine::GameObject& boot, const std::function<void(Loader&)>& set = {}) {
    auto& loader = boot.AddComponent<Loader>();
    if constexpr (std::is_base_of_v<Tervalo::Lite::Bootstrap::SceneLoader, Loader>)
      loader._splashScreenPlayer = video;
    else
      loader._videoPlayer = video;
    if (set) set(loader);
    return loader;
  }

  // Adding 0.5 rounds to the nearest frame, so 1.9 s is 114 frames even if the product comes out
  // slightly below 114.
  void RunSeconds(double seconds) { w.Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  // Members are destroyed in reverse order: the subscriptions go before the world they were made
  // in, and the folder is removed after the world that works in it.
  test::TempFolder data;
  test::FrameworkWorld w;
  engine::video::VideoPlayer* video = nullptr;
  // Read once at the end of Boot, so a test that wants no listener has to clear it before that.
  bool listen = true;
  std::vector<engine::reactive::Subscription> subscriptions;
  // Game time in seconds, empty until the event has happened.
  std::optional<double> announced, levelActive;
  // Minus one marks that nothing was announced, which an announced wait of zero could not be told
  // from otherwise.
  float announcedWait = -1.0f;
  int announcements = 0;
  int levelIndex = -1;
};

// Times in seconds of game time from the boot scene's start; one frame of tolerance either way.
constexpr double kTolerance = 1.5 * kFrame;

TEST(BootTest, CustomLoaderStartsTheLoadAtTheVideoEndOrTheForcedTimeAndActivatesAfterTheWait) {
  struct Case {
    const char* name;
    const char* clip;
    bool skipSplash;
    // activates is loadStarts plus wait: 2.0 + 1.0 = 3.0 for the short clip, 0.0 + 0.05 = 0.05 for
    // the skipped splash.
    double loadStarts, wait, activates;
  };
  const Case cases[] = {
      {"a 2 s video: the load starts when it ends", kTwoSeconds, false, 2.0, 1.0, 3.0},
      {"a 6 s video: the forced start at 3 s, activation before the video ends", kSixSeconds, false, 3.0, 1.0,
       4.0},
      {"no video: the forced start", nullptr, false, 3.0, 1.0, 4.0},
      {"skipping the splash: the first frame, 0.05 s", kSixSeconds, true, 0.0, 0.05, 0.05},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BootRun r;  // a fresh world for each case
    // Set before the boot scene exists, so the loader finds the option from its first frame.
    r.w.World().Module<Tervalo::Lite::Bootstrap::BootOptions>().skipSplash = c.skipSplash;
    r.Project(2, 20);
    Qorvex::CustomSceneLoader* loader = nullptr;
    r.Boot(c.clip, [&](engine::GameObject& boot) { loader = &r.AddLoader<Qorvex::CustomSceneLoader>(boot); });

    // Stops 0.1 s short of the expected start. For the skipped splash this is -0.1 s, a count of
    // -5, and the check relies on Frames running none for it.
    r.RunSeconds(c.loadStarts - 0.1);
    EXPECT_FALSE(r.announced) << "announced at " << r.announced.value_or(-1);
    // Eight frames are about 0.133 s, which ends some 0.033 s after the load is due. For the
    // skipped splash they also pass the activation at 0.05 s.
    r.w.Frames(8);
    ASSERT_TRUE(r.announced);
    // Once the level is active, the boot scene may have been unloaded together with the loader,
    // and the pointer must not be used.
    if (!r.levelActive) {  // the loader still exists: the forced start is no longer due
      EXPECT_FALSE(loader->IsInvoking(&Tervalo::Lite::Bootstrap::SceneLoader::ForceLoad));
    }
    // Ends about 0.13 s after the activation is due; for the short clip that is 1.9 + 0.13 + 1.1 =
    // 3.13 s.
    r.RunSeconds(c.activates - c.loadStarts + 0.1);
    EXPECT_NEAR(*r.announced, c.loadStarts, kTolerance);
    EXPECT_FLOAT_EQ(r.announcedWait, static_cast<float>(c.wait));
    ASSERT_TRUE(r.levelActive) << "the level never activated";
    EXPECT_NEAR(*r.levelActive, c.activates, kTolerance + kFrame);  // activation lands at the end of a frame
    EXPECT_EQ(r.levelIndex, 2) << "the stored level's scene";
    EXPECT_EQ(r.announcements, 1);
    EXPECT_EQ(r.w.Log().Count(engine::LogLevel::Error), 0);
  }
}

TEST(BootTest, LevelSettingsWithoutLevelsBootIntoTheLoadersSceneNotIntoTheBootSceneAgain) {
  BootRun r;
  r.Project(1, 0, 0);  // a new GeneralSettings asset: every level maps to build index 0
  r.Boot(nullptr, [&](engine::GameObject& boot) { r.AddLoader<Qorvex::CustomSceneLoader>(boot); });
  // Without a video the forced start at 3 s and the wait of 1 s make 4 s, with 0.2 s to spare. The
  // recorder skips index 0, so a set levelActive means that a scene other than the boot scene was
  // reached.
  r.RunSeconds(4.2);
  ASSERT_TRUE(r.levelActive);
  EXPECT_EQ(r.levelIndex, 1);
  EXPECT_TRUE(r.w.Log().Contains(engine::LogLevel::Warning, "maps to the boot scene itself"));
}

TEST(BootTest, TheLoadIsHeldUntilLetThroughAndAVideoEndAfterTheForcedStartLoadsNothingMore) {
  BootRun r;
  r.Project(1, 20);
  Qorvex::CustomSceneLoader* loader = nullptr;
  // Additive, so the boot scene (and its video) lives on past the forced start and the activation.
  r.Boot(kSixSeconds, [&](engine::GameObject& boot) {
    loader = &r.AddLoader<Qorvex::CustomSceneLoader>(boot, [](auto& l) {
      l._loadSceneMode = engine::LoadSceneMode::Additive;
      // With the forced start at 3 s this puts the activation near 5 s, between the check at 3.5 s
      // and the video's end at 6 s.
      l._sceneActivationWaitTimeAfterVideo = 2.0f;
    });
  });
  r.RunSeconds(3.5);
  ASSERT_TRUE(r.announced);
  ASSERT_NE(loader->PendingLoad(), nullptr);
  EXPECT_FALSE(loader->PendingLoad()->IsDone()) << "held back until the wait has passed";
  EXPECT_FALSE(r.levelActive);
  r.RunSeconds(3.0);  // past the wait and the video's end at 6 s
  EXPECT_TRUE(loader->PendingLoad()->IsDone());
  ASSERT_TRUE(r.levelActive);
  EXPECT_EQ(r.w.World().ActiveScene()->BuildIndex(), 1)
      << "additive: the loaded level becomes the active scene";
  // Confirms that the video really has ended; if it were still playing, the single announcement
  // would prove nothing about a late end.
  EXPECT_FALSE(r.video->IsPlaying());
  EXPECT_EQ(r.announcements, 1) << "the late video end starts no second load";
  EXPECT_TRUE(r.w.World().Module<engine::SceneManager>().IsSceneLoaded("Boot"));
}

TEST(BootTest, ALoadNobodyLetsThroughActivatesTwoSecondsAfterItsWaitWithAWarning) {
  BootRun r;
  // With no listener nothing here sets allowSceneActivation, so the level can only appear through
  // the loader's own fallback.
  r.listen = false;
  r.Project(1, 20);
  r.Boot(kTwoSeconds, [&](engine::GameObject& boot) { r.AddLoader<Qorvex::CustomSceneLoader>(boot); });
  // The video, the wait and the fallback add up to 2 + 1 + 2 = 5 s, and the checks at 4.9 s and
  // 5.1 s stand on either side of it.
  r.RunSeconds(4.9);
  EXPECT_FALSE(r.levelActive);
  r.RunSeconds(0.2);
  ASSERT_TRUE(r.levelActive);
  EXPECT_NEAR(*r.levelActive, 2.0 + 1.0 + 2.0, kTolerance + kFrame);
  EXPECT_TRUE(r.w.Log().Contains(engine::LogLevel::Warning, "nothing let the level load activate"));
}

TEST(BootTest, TheSaveFileLoadsOnTheAnnouncementAndTheFrameworkServicesOutliveTheBootScene) {
  BootRun r;
  // Only the data file is written, with no SaveData_hash beside it, so the key can appear only if
  // the load does not insist on the hash.
  test::WriteFile(r.data / "SaveData", R"({"Settings:HapticsOn":"false"})");
  r.Project(1, 20);
  engine::Scene& boot = r.Boot(kTwoSeconds, [&](engine::GameObject& b) {
    r.AddLoader<Qorvex::CustomSceneLoader>(b);
    b.AddComponent<Tervalo::Lite::Bootstrap::GameInitializer>();
  });
  // This reference comes from the boot scene's container, so it is used only while that scene is
  // still loaded, before the level activates.
  auto& saves = r.w.Contexts().ForScene(boot)->Resolve<Tervalo::Lite::Utils::ISaveSystem>();
  r.w.Frames(2);
  EXPECT_FALSE(saves.HasKey("Settings:HapticsOn")) << "not loaded before the load starts";
  // Two frames and 2.0 s pass the video's end at 2 s but not the activation at 3 s; the 1.2 s
  // further down pass that too.
  r.RunSeconds(2.0);
  ASSERT_TRUE(r.announced);
  EXPECT_TRUE(saves.HasKey("Settings:HapticsOn")) << "loaded on the announcement, validity ignored";
  r.RunSeconds(1.2);
  ASSERT_TRUE(r.levelActive);
  EXPECT_FALSE(r.w.World().Module<engine::SceneManager>().IsSceneLoaded("Boot"));
  EXPECT_NE(r.w.World().FindObjectOfType<Qorvex::LevelLoader>(), nullptr) << "kept across the load";
  EXPECT_NE(r.w.World().FindObjectOfType<Qorvex::GameManager>(), nullptr);
}

TEST(BootTest, MainSceneActivatesShortlyAfterTheVideoOrAtTheForcedTime) {
  struct Case {
    const char* name;
    const char* clip;
    bool showSplash;
    double activates;
  };
  const Case cases[] = {
      {"2 s video: 0.1 s after its end", kTwoSeconds, true, 2.1},
      {"6 s video: forced at 5 s", kSixSeconds, true, 5.0},
      {"no splash: 0.1 s after start", kSixSeconds, false, 0.1},
      {"a video that cannot play ends at once: the load starts and activates 0.1 s later",
       "video/missing.mp4", true, 0.12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BootRun r;
    // No listener is needed here: this loader lets its own load activate.
    r.listen = false;
    r.Project(3, 20);
    r.Boot(c.clip, [&](engine::GameObject& boot) {
      r.AddLoader<Qorvex::TervaloMainScene>(boot, [&](auto& l) { l.showSplash = c.showSplash; });
    });
    // The two checks lie 0.1 s before and after the expected time, at 2.0 s and 2.2 s for the
    // short clip. Without a splash the first run is zero frames long.
    r.RunSeconds(c.activates - 0.1);
    EXPECT_FALSE(r.levelActive) << "active at " << r.levelActive.value_or(-1);
    r.RunSeconds(0.2);
    ASSERT_TRUE(r.levelActive);
    EXPECT_NEAR(*r.levelActive, c.activates, kTolerance + kFrame);
    EXPECT_EQ(r.levelIndex, 3);
  }
}

// Which scene each loader boots into for a stored level below, equal to and above totalLevels (20),
// with the replay range 5 … 20. Draws are checked over several seeds: every scene in range, and more
// than one scene drawn.
TEST(BootTest, TheLevelDrawOfEachLoader) {
  enum class Kind { Custom, MainScene, Auto };
  struct Case {
    const char* name;
    Kind kind;
    int stored;
    // Inclusive bounds of the build index. Equal bounds mean a fixed scene, others a draw.
    int low, high;
  };
  const Case cases[] = {
      {"custom, below", Kind::Custom, 7, 7, 7},
      {"custom, equal", Kind::Custom, 20, 20, 20},
      {"custom, above: the replay range", Kind::Custom, 21, 5, 20},
      {"main scene, below", Kind::MainScene, 19, 19, 19},
      {"main scene, equal: drawn from 1", Kind::MainScene, 20, 1, 20},
      {"main scene, above: drawn from 1", Kind::MainScene, 31, 1, 20},
      {"auto loader, above: the replay range", Kind::Auto, 25, 5, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<int> seen;
    // The seeds are fixed, so the same draws come up in every run of the test.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
      BootRun r;
      // Seeded before the boot scene is built, so that no draw can happen ahead of it.
      r.w.World().GetRandom().Seed(seed);
      // Only the custom loader's load is released by the listener; the other two activate without
      // one.
      r.listen = c.kind == Kind::Custom;
      r.Project(c.stored, 20, 5);
      r.Boot(nullptr, [&](engine::GameObject& boot) {
        switch (c.kind) {
          case Kind::Custom:
            r.AddLoader<Qorvex::CustomSceneLoader>(boot);
            break;
          case Kind::MainScene:
            r.AddLoader<Qorvex::TervaloMainScene>(boot, [](auto& l) { l.showSplash = false; });
            break;
          case Kind::Auto:
            boot.AddComponent<_Project::AutoLoader>();
            break;
        }
      });
      // Long enough for the custom loader, which without a video needs 3 s for the forced start
      // and 1 s for the wait.
      r.RunSeconds(5.5);
      ASSERT_TRUE(r.levelActive);
      EXPECT_GE(r.levelIndex, c.low);
      EXPECT_LE(r.levelIndex, c.high);
      seen.insert(r.levelIndex);
      EXPECT_EQ(r.w.Prefs().GetInt("LEVELKEY", 0), c.stored) << "booting never changes the stored level";
    }
    if (c.low != c.high) {
      EXPECT_GT(seen.size(), 1u) << "a draw, not a fixed scene";
    }
  }
}

}  // namespace
