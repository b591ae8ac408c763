/*
 * Checks which signal records are reported when fired without a subscriber, on which bus they are
 * declared, and what their unset fields hold. The fixture builds a project container and then a
 * level scene with a container of its own, so there are two buses, the scene's having the
 * project's as its parent. The tests fire records on these buses and count the warnings in the
 * captured log. The record defaults are checked without any world.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/di/SceneContext.h"
#include "framework/installers/SwipeInputInstaller.h"
#include "framework/signals/FareboltSignals.h"
#include "framework/signals/LevelSignals.h"
#include "framework/signals/SignalBusInstaller.h"
#include "framework/support/FrameworkWorld.h"

namespace {

using engine::signals::SignalBus;
using Farebolt::Helper::FareboltSignals;

// A project container with GameInstaller and one level scene with LevelInstaller and the swipe
// installer, without any of the components that subscribe: every fire below finds no subscriber.
class SignalDeclarationsTest : public ::testing::Test {
 protected:
  // The order matters. The project container comes first, as the scene's bus has the project's bus
  // for its parent. The level object is made dormant so that its installers are in place before
  // SceneBuilt uses them, and the scene is activated last.
  void SetUp() override {
    w.BuildProject();
    scene = &w.World().CreateScene("1", 1);
    engine::GameObject& level = w.World().CreateObject("Level", {.scene = scene, .dormant = true});
    test::FrameworkWorld::AddLevelInstaller(level);
    level.AddComponent<engine::di::SceneContext>().installerAssets.push_back(
        std::make_shared<Qorvex::SwipeInputInstaller>());
    w.Contexts().SceneBuilt(*scene);
    w.World().ActivateScene(*scene, true);
  }
  SignalBus& SceneBus() { return w.Contexts().ForScene(*scene)->Resolve<SignalBus>(); }
  // Counts over the whole captured log, so a caller that wants the effect of one fire has to take
  // the difference between two calls.
  int Reports() {
    int n = 0;
    for (const auto& line : w.Log().Lines())
      if (line.level == engine::LogLevel::Warning &&
          line.text.find("with no subscriber") != std::string::npos)
        ++n;
    return n;
  }

  test::FrameworkWorld w;
  // Refers to a scene made in w's world by SetUp; it must not be used after w is gone.
  engine::Scene* scene = nullptr;
};

// The records expected to be reported are those that drive the level flow (load, start, complete,
// fail, next, same) and the swipe gesture. The others may go unheard, and their fire must leave
// the count unchanged.
TEST_F(SignalDeclarationsTest, OnlyRequiredRecordsReportAFireWithoutSubscribers) {
  // An installer that failed during SetUp would make the results below meaningless, so the test
  // stops here in that case.
  ASSERT_EQ(w.Log().Count(engine::LogLevel::Error), 0);
  SignalBus& project = w.Bus();
  SignalBus& level = SceneBus();
  struct Case {
    const char* record;
    // Fire is a template called with a different type in each row; wrapping the call lets one
    // table hold them all. The lambdas refer to the two buses above, which outlive the loop.
    std::function<void()> fire;
    bool reported;
  };
  const Case cases[] = {
      {"LevelLoadSignal", [&] { project.Fire<Qorvex::LevelLoadSignal>(); }, true},
      {"LevelStartSignal", [&] { project.Fire<Qorvex::LevelStartSignal>(); }, true},
      {"LevelCompleteSignal", [&] { project.Fire<Qorvex::LevelCompleteSignal>(); }, true},
      {"LevelFailSignal", [&] { project.Fire<Qorvex::LevelFailSignal>(); }, true},
      {"LevelLoadNextSignal", [&] { project.Fire<Qorvex::LevelLoadNextSignal>(); }, true},
      {"LevelLoadSameSignal", [&] { level.Fire<Qorvex::LevelLoadSameSignal>(); }, true},
      {"ProgressUpdateSignal", [&] { project.Fire<Qorvex::ProgressUpdateSignal>(); }, false},
      {"GameMessageSignal", [&] { project.Fire<Qorvex::GameMessageSignal>(); }, false},
      {"GamePopupSignal", [&] { project.Fire<Qorvex::GamePopupSignal>(); }, false},
      {"ScoreUpdateSignal", [&] { project.Fire<Qorvex::ScoreUpdateSignal>(); }, false},
      {"CurrencyUpdateSignal", [&] { project.Fire<Qorvex::CurrencyUpdateSignal>(); }, false},
      {"EntityUpdateSignal", [&] { project.Fire<Qorvex::EntityUpdateSignal>(); }, false},
      {"GameGestureSignal", [&] { project.Fire<Qorvex::GameGestureSignal>(); }, false},
      {"CurrencyAddPopupSignal", [&] { project.Fire<Qorvex::CurrencyAddPopupSignal>(); }, false},
      {"CrossedWinSignal", [&] { level.Fire<Qorvex::CrossedWinSignal>(); }, false},
      {"PowerupProgressSignal", [&] { level.Fire<FareboltSignals::PowerupProgressSignal>(); }, false},
      {"PowerupStartSignal", [&] { level.Fire<FareboltSignals::PowerupStartSignal>(); }, false},
      {"PowerupEndSignal", [&] { level.Fire<FareboltSignals::PowerupEndSignal>(); }, false},
      {"GloveMoveSignal", [&] { level.Fire<FareboltSignals::GloveMoveSignal>(); }, false},
      {"GlovePunchSignal", [&] { level.Fire<FareboltSignals::GlovePunchSignal>(); }, false},
      {"GloveCollectSignal", [&] { level.Fire<FareboltSignals::GloveCollectSignal>(); }, false},
      {"PlayerMoveStartSignal", [&] { level.Fire<FareboltSignals::PlayerMoveStartSignal>(); }, false},
      {"PlayerMoveStopSignal", [&] { level.Fire<FareboltSignals::PlayerMoveStopSignal>(); }, false},
      {"MultiplierChangeSignal", [&] { level.Fire<FareboltSignals::MultiplierChangeSignal>(); }, false},
      {"SwipeGestureSignal", [&] { level.Fire<Qorvex::SwipeInputInstaller::SwipeGestureSignal>(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    // Taken afresh for each row, because warnings from earlier rows stay in the log.
    const int before = Reports();
    c.fire();
    // Exactly one warning is wanted for a required record. If a fire on the scene's bus were
    // reported by its parent as well, the difference would be 2.
    EXPECT_EQ(Reports() - before, c.reported ? 1 : 0);
    if (c.reported) {
      // Contains searches the whole log, so this checks that the record is named, while the count
      // above ties the warning to this fire.
      EXPECT_TRUE(w.Log().Contains(engine::LogLevel::Warning, c.record));
    }
  }
}

// Declarations are visible in one direction: the scene's bus finds what the project's bus
// declares, but the project's bus does not find the scene's records. Code holding the project's
// bus therefore cannot count on GloveCollectSignal being declared there.
TEST_F(SignalDeclarationsTest, GameRecordsLiveOnTheScenesBusAndGoWithIt) {
  SignalBus& level = SceneBus();
  EXPECT_EQ(level.Parent(), &w.Bus());
  EXPECT_TRUE(level.IsDeclared<FareboltSignals::GloveCollectSignal>());
  EXPECT_TRUE(level.IsDeclared<Qorvex::LevelStartSignal>());  // seen through the project's bus
  EXPECT_FALSE(w.Bus().IsDeclared<FareboltSignals::GloveCollectSignal>());
  // A second installer of the same container gets the bus already bound there.
  EXPECT_EQ(&Qorvex::SignalBusInstaller::Install(*w.Contexts().ForScene(*scene)), &level);
}

// For enum fields the unset value is pinned by name, so moving the enumerators can break it: a
// popup fired without an animation means MoveUpAndFade, while an unset gesture or swipe direction
// means None.
TEST(SignalRecords, FieldsAFirerDoesNotSetArriveAsZero) {
  const Qorvex::GamePopupSignal popup{};
  EXPECT_EQ(popup.PopupAnimation, Qorvex::PopupAnimation::MoveUpAndFade);
  EXPECT_EQ(popup.TextColor.a, 0.0f);  // zero, not the colour type's own white
  EXPECT_EQ(popup.WorldPosition, engine::Vector3(0.0f));
  const Qorvex::GameGestureSignal gesture{};
  EXPECT_EQ(gesture.GestureType, Qorvex::GestureType::None);
  const Qorvex::SwipeInputInstaller::SwipeGestureSignal swipe{};
  EXPECT_EQ(swipe.SwipeDirection, Qorvex::SwipeDirection::None);
  const FareboltSignals::MultiplierChangeSignal multiplier{};
  EXPECT_EQ(multiplier.ActiveMultiplier + multiplier.WaitTime + multiplier.StartMultiplier, 0.0f);
}

}  // namespace
