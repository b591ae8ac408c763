/*
 * Checks the on/off switch above the Java haptics, and that the player's choice outlives the
 * object that made it. HapticManager lets a request through only when it is enabled and the phone
 * supports haptics; HapticsManager also keeps the choice in a save file. The tests look at the
 * calls the bridge recorded, and open the save folder again to see what was really written. Calls
 * made during construction are cleared first where a test expects none.
 */
#include "feedback/haptics/HapticsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "HapticFixture.h"
#include "feedback/haptics/HapticEditor.h"
#include "feedback/haptics/HapticManager.h"
#include "services/save/SaveSystemJson.h"
#include "support/TempFolder.h"

namespace haptictest {
namespace {

using Qorvex::HapticsManager;
using Tervalo::Lite::Utils::SaveSystemJson;
using Tervalo::Native::HapticImpactType;
using Tervalo::Native::HapticManager;
using Tervalo::Native::HapticNotificationType;

// Every play and cancel request, once.
void RequestEverything(HapticManager& m) {
  // Heavy comes first on purpose: with haptics on, its cooldown drops the two plays after it, so
  // one "vibrate" and one "hapticCancel" are expected.
  m.HapticImpact(HapticImpactType::Heavy);
  m.HapticNotification(HapticNotificationType::Success);
  m.HapticSelection();
  m.HapticCancel();
}

TEST_F(HapticFixture, SwitchedOffNothingReachesJavaNotEvenCancel) {
  HapticManager manager(timers, /*hapticEnabled=*/false);
  bridge.ClearCalls();
  RequestEverything(manager);
  EXPECT_TRUE(bridge.Calls().empty());

  manager.ToggleHaptic();
  RequestEverything(manager);
  // No time has passed since the requests made while switched off, so Heavy getting through also
  // shows that those started no cooldown.
  EXPECT_EQ(CallsOf("vibrate"), (std::vector<std::vector<JavaArg>>{{80, 255}}));  // the rest hit the cooldown
  EXPECT_EQ(CallsOf("hapticCancel").size(), 1u);
}

class UnsupportedPhone : public HapticFixture {
 protected:
  UnsupportedPhone() : HapticFixture(/*supported=*/false) {}
};

TEST_F(UnsupportedPhone, NothingReachesJava) {
  HapticManager manager(timers);
  bridge.ClearCalls();
  RequestEverything(manager);
  EXPECT_FALSE(manager.HapticSupported());
  EXPECT_TRUE(bridge.Calls().empty());
}

TEST(HapticManagerEditor, TheSilentImplementationIsNeverSupported) {
  // Enabled is true here, so the false answer below comes from the implementation that was passed
  // in.
  HapticManager manager(true, std::make_shared<Tervalo::Native::HapticEditor>());
  EXPECT_FALSE(manager.HapticSupported());
  RequestEverything(manager);  // does nothing, needs no bridge
  EXPECT_THROW(HapticManager(true, nullptr), std::invalid_argument);
}

class HapticsSwitch : public HapticFixture {
 protected:
  // Each call builds a new save system on the same folder, so its values come from the disk and
  // not from what another instance holds in memory.
  std::shared_ptr<SaveSystemJson> LoadedSave() {
    auto save =
        std::make_shared<SaveSystemJson>(engine::DataFolder(folder.Path()), "SaveData", false, 1.0f, true);
    bool valid = false;
    save->InitSaveData(valid);
    return save;
  }
  test::TempFolder folder;
};

TEST_F(HapticsSwitch, TheChoiceIsStoredAtOnceAndReadByTheNextManager) {
  auto save = LoadedSave();
  HapticsManager haptics(timers, save);
  EXPECT_TRUE(haptics.HapticEnabled());  // no key yet

  haptics.ToggleHaptics();
  EXPECT_FALSE(haptics.HapticEnabled());
  // A second instance on the same folder reads the file itself: the write was not held back.
  EXPECT_FALSE(LoadedSave()->GetValue<bool>(HapticsManager::_hapticsOnKey, true));
  // The choice must also be found when the manager opens the data folder by itself. Without a
  // stored value it would be true, so false proves the write.
  EXPECT_FALSE(HapticsManager::ForSaveData(timers, engine::DataFolder(folder.Path()))->HapticEnabled());

  haptics.ToggleHaptics();
  EXPECT_TRUE(HapticsManager(timers, LoadedSave()).HapticEnabled());
}

TEST_F(HapticsSwitch, PlaysGoThroughTheSwitch) {
  HapticsManager haptics(timers, LoadedSave());
  haptics.PlayHapticImpact(HapticImpactType::Medium);
  haptics.ToggleHaptics();
  // Well past the 40 + 45 = 85 ms that Medium blocks for, so it is the switch that stops the next
  // two plays and not the cooldown.
  Millis(200);
  haptics.PlayHapticNotification(HapticNotificationType::Error);
  haptics.PlayHapticSelection();
  EXPECT_EQ(CallsOf("vibrate"), (std::vector<std::vector<JavaArg>>{{40, 120}}));
}

// The data folder cannot be made (its parent is a file): the toggle still works, the failed save is
// reported, and it is written once the folder can be made.
TEST_F(HapticsSwitch, AToggleWhoseSaveFailsIsReportedAndRetried) {
  test::WriteFile(folder.Path() / "blocker", "a file, not a folder");
  const engine::DataFolder unwritable(folder.Path() / "blocker" / "data");
  // Must exist before the toggle whose failed save it is to catch.
  engine::LogCapture log;
  auto haptics = HapticsManager::ForSaveData(timers, unwritable);
  haptics->ToggleHaptics();
  EXPECT_FALSE(haptics->HapticEnabled());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot save"));

  // With the file gone, the folder can be made under that name.
  std::filesystem::remove(folder.Path() / "blocker");
  haptics->ToggleHaptics();
  // The choice goes from off to on and back to off. It has to end on off, because a manager that
  // finds nothing saved starts switched on.
  haptics->ToggleHaptics();
  EXPECT_FALSE(HapticsManager::ForSaveData(timers, unwritable)->HapticEnabled());
}

TEST(HapticsManagerMisuse, ANullSaveSystemIsRefused) {
  test::TestWorld t;
  EXPECT_THROW(HapticsManager(t.World().Module<engine::reactive::Timers>(), nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace haptictest
