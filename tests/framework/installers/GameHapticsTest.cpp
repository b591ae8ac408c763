// GameInstaller with the game's haptics setup: the HapticsManager is bound in the project
// container over its own "SaveData" file, vibrates through the Java bridge, and the player's choice
// to switch haptics off survives a restart of the application.
#include <gtest/gtest.h>

#include "engine/bridge/DesktopBridge.h"
#include "engine/bridge/JavaBridge.h"
#include "engine/bridge/JavaBridgeScope.h"
#include "feedback/haptics/HapticsManager.h"
#include "framework/installers/SaveDataHapticsSetup.h"
#include "framework/support/FrameworkWorld.h"
#include "support/TempFolder.h"

namespace {

// One run of the application over a data folder. Making a second one over the same folder, after
// the first is destroyed, is the restart.
struct AppRun {
  explicit AppRun(const test::TempFolder& data) : w(data / "preferences.json") {
    // Registered before BuildProject, because the haptics setup needs the native class when the
    // project is built; without it no HapticsManager is bound.
    engine::bridge::DesktopBridge::Register(
        bridge, w.World().Module<engine::Input>(),
        {.rumble = nullptr, .gamepad = false, .reportHapticSupport = true});
    bridge.SetRecording(true);
    setup = std::make_shared<Qorvex::SaveDataHapticsSetup>(w.World().Module<engine::reactive::Timers>(),
                                                           engine::DataFolder(data.Path()));
    w.BuildProject({}, setup);
  }
  Qorvex::HapticsManager& Haptics() { return w.Project().Resolve<Qorvex::HapticsManager>(); }
  // Each comparison adds 0 or 1, so this counts the recorded calls named vibrate.
  int Vibrations() const {
    int n = 0;
    for (const auto& call : bridge.Calls()) n += call.method == "vibrate";
    return n;
  }

  // The order matters: the bridge and its scope are in place before the world is constructed, and
  // they outlast it on destruction.
  engine::bridge::JavaBridge bridge;
  engine::bridge::JavaBridgeScope scope{bridge};
  test::FrameworkWorld w;
  std::shared_ptr<Qorvex::SaveDataHapticsSetup> setup;
};

TEST(GameHaptics, BoundOverTheSaveDataFileAndTheSwitchSurvivesARestart) {
  test::TempFolder data;
  {
    AppRun run(data);
    Qorvex::HapticsManager& haptics = run.Haptics();
    // The container hands out the very manager that the setup made, not a second one with its own
    // state.
    EXPECT_EQ(&haptics, run.setup->Manager().get());
    // The toggle below flips whatever is set, so it switches haptics off only if they start out
    // on.
    ASSERT_TRUE(haptics.HapticEnabled());
    haptics.PlayHapticImpact(Tervalo::Native::HapticImpactType::Heavy);
    EXPECT_EQ(run.Vibrations(), 1);
    haptics.ToggleHaptics();
    EXPECT_FALSE(haptics.HapticEnabled());
    // Both files exist while the application is still running, so the choice does not depend on an
    // orderly quit.
    EXPECT_TRUE(std::filesystem::exists(data / "SaveData"));
    EXPECT_TRUE(std::filesystem::exists(data / "SaveData_hash"));
  }
  {
    AppRun again(data);
    Qorvex::HapticsManager& haptics = again.Haptics();
    EXPECT_FALSE(haptics.HapticEnabled()) << "the stored choice was read back";
    // The same call gave one vibration in the first run. This bridge is new, so its count starts
    // from zero.
    haptics.PlayHapticImpact(Tervalo::Native::HapticImpactType::Heavy);
    EXPECT_EQ(again.Vibrations(), 0);
  }
}

TEST(GameHaptics, WithoutTheNativeClassTheGameRunsWithoutHaptics) {
  test::TempFolder data;
  engine::bridge::JavaBridge empty;  // knows no class
  engine::bridge::JavaBridgeScope scope(empty);
  test::FrameworkWorld w(data / "preferences.json");
  auto setup = std::make_shared<Qorvex::SaveDataHapticsSetup>(w.World().Module<engine::reactive::Timers>(),
                                                              engine::DataFolder(data.Path()));
  w.BuildProject({}, setup);
  EXPECT_EQ(w.Project().TryResolve<Qorvex::HapticsManager>(), nullptr);
  EXPECT_TRUE(w.Log().Contains(engine::LogLevel::Warning, "haptics are unavailable"));
  // The missing haptics do not take the rest of the project with them: the storage can still be
  // obtained.
  EXPECT_NO_THROW(w.Storage());
}

}  // namespace
