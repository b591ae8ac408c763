// The project container composed as the game composes it: the preferences and the data folder, then
// the GameInstaller asset of the game's own content. It must give everything an input needs,
// haptics included, with the desktop stand-in serving as the native haptics class.
#include <gtest/gtest.h>

#include <optional>

#include "engine/assets/Assets.h"
#include "engine/bridge/DesktopBridge.h"
#include "engine/bridge/JavaBridge.h"
#include "engine/bridge/JavaBridgeScope.h"
#include "engine/di/Installer.h"
#include "engine/storage/DataFolder.h"
#include "feedback/haptics/HapticsManager.h"
#include "framework/installers/GameInstaller.h"
#include "framework/support/FrameworkWorld.h"
#include "input/InputTypes.h"
#include "input/gestures/DragSwipeInput.h"
#include "support/TempFolder.h"

namespace {

// What the application binds before the game's installer: its preferences and (here optionally) its
// data folder.
class AppInstaller : public engine::di::Installer {
 public:
  AppInstaller(engine::Preferences& preferences, std::optional<engine::DataFolder> folder)
      : preferences_(preferences), folder_(std::move(folder)) {}
  void InstallBindings(engine::di::Container& c) override {
    c.BindInstance(preferences_);
    if (folder_) c.BindInstance(*folder_);
  }

 private:
  engine::Preferences& preferences_;
  std::optional<engine::DataFolder> folder_;
};

TEST(GameComposition, TheContentGameInstallerGivesAnInputItsHaptics) {
  test::TempFolder data;
  test::FrameworkWorld w(data / "preferences.json");
  engine::bridge::JavaBridge bridge;
  engine::bridge::JavaBridgeScope scope(bridge);
  engine::bridge::DesktopBridge::Register(bridge, w.World().Module<engine::Input>(),
                                          {.rumble = nullptr, .gamepad = false, .reportHapticSupport = true});
  bridge.SetRecording(true);
  Qorvex::RegisterInputTypes(w.World().Module<engine::Assets>().Types());

  auto installer = w.World().Module<engine::Assets>().Load<Qorvex::GameInstaller>("settings/GameInstaller");
  ASSERT_TRUE(installer);
  AppInstaller app(w.Prefs(), engine::DataFolder(data.Path()));
  engine::di::Container& project =
      w.Contexts().BuildProject({&app, const_cast<Qorvex::GameInstaller*>(installer.get())});

  Qorvex::DragSwipeInput input;
  ASSERT_NO_THROW(project.Inject(input));
  Qorvex::HapticsManager* haptics = project.TryResolve<Qorvex::HapticsManager>();
  ASSERT_NE(haptics, nullptr);
  haptics->PlayHapticImpact(Tervalo::Native::HapticImpactType::Heavy);
  int vibrations = 0;
  for (const auto& call : bridge.Calls()) vibrations += call.method == "vibrate";
  EXPECT_EQ(vibrations, 1);
  EXPECT_TRUE(std::filesystem::exists(data / "SaveData")) << "the haptics keep their switch in SaveData";
}

// Without the data folder the asset's setup cannot make its save system: said, not a crash.
TEST(GameComposition, SaveDataHapticsWithoutADataFolderAreReported) {
  test::FrameworkWorld w;
  auto installer = w.World().Module<engine::Assets>().Load<Qorvex::GameInstaller>("settings/GameInstaller");
  ASSERT_TRUE(installer);
  AppInstaller app(w.Prefs(), std::nullopt);
  engine::di::Container& project =
      w.Contexts().BuildProject({&app, const_cast<Qorvex::GameInstaller*>(installer.get())});
  EXPECT_EQ(project.TryResolve<Qorvex::HapticsManager>(), nullptr);
  EXPECT_TRUE(w.Log().Contains(engine::LogLevel::Error, "haptics \"SaveData\" needs the data folder"));
}

}  // namespace
