/*
 * Drives the debug options through the panel container named DebugOptions, then reads the effects
 * back from the recorded analytics calls, the save system or the log. StartWithProject builds the
 * project container from the fixture's settings, analytics manager and save system before it calls
 * OnStartup; a test that calls OnStartup alone gets options with nothing handed in. The current
 * instance is static state that a later OnStartup replaces, so a test starts it on its own world
 * before using the panel or Current(). The property-change tests check the order of handlers and
 * the life of their tokens.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/publisher/AnalyticsManager.h"
#include "analytics/support/RecordingWrapper.h"
#include "engine/debugpanel/DebugPanel.h"
#include "engine/di/Installer.h"
#include "engine/di/SceneContexts.h"
#include "framework/settings/GeneralSettings.h"
#include "gameplay/debug/DebugOptions.h"
#include "services/locator/ServiceLocator.h"
#include "services/save/SaveSystemJson.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

// The project container as the game has it: the settings with the build version, the analytics
// manager (initialised, so events go out at once) and the save system.
class DebugOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    general.playerSettings.buildVersion = "2.3.4";
    // Written to the temporary folder, so that a second SaveSystemJson on the same folder and name
    // can show what reached the disk.
    saves =
        std::make_shared<Tervalo::Lite::Utils::SaveSystemJson>(engine::DataFolder(data.Path()), "SaveData");
    bool valid = false;
    saves->InitSaveData(valid);
    // The key the wipe tests look for. They ask HasKey and not for the value, so the stored false
    // still counts as saved data.
    saves->SetValue("Settings:HapticsOn", false);
    analytics.TervaloInitialize(true, "tester");
    // Whatever initialising recorded is dropped, so a test sees only the calls its own presses
    // cause.
    wrapper.calls.clear();
  }

  // The container is built before OnStartup, so the bindings exist when the options start. The
  // installer ends with this method, but the objects it binds belong to the fixture.
  void StartWithProject() {
    Project installer(*this);
    t.World().Module<engine::di::SceneContexts>().BuildProject({&installer});
    DebugOptions::OnStartup(t.World());
  }
  // Looks in the panel of this fixture's world, so OnStartup must have run on t first.
  engine::debugpanel::OptionsContainer& Panel() {
    auto container = t.World().Module<engine::debugpanel::DebugPanel>().Find("DebugOptions");
    EXPECT_NE(container, nullptr);
    return *container;
  }

  // Nested in the fixture so that it may reach its protected members.
  class Project : public engine::di::Installer {
   public:
    explicit Project(DebugOptionsTest& test) : test_(test) {}
    void InstallBindings(engine::di::Container& c) override {
      c.BindInstance(test_.general);
      c.BindInstance(test_.analytics);
      // Bound under the interface, the same type under which the last test registers it with the
      // locator.
      c.Bind<Tervalo::Lite::Utils::ISaveSystem>().FromInstance(*test_.saves);
    }

   private:
    DebugOptionsTest& test_;
  };

  test::TestWorld t;
  test::TempFolder data;
  Qorvex::GeneralSettings general;
  // Declared before the analytics manager, whose initialiser takes it. Members are destroyed in
  // reverse order, so the manager goes first.
  test::RecordingWrapper wrapper;
  Tervalo::Analytics::AnalyticsManager analytics{test::SettingsWithKeys(false), wrapper};
  std::shared_ptr<Tervalo::Lite::Utils::SaveSystemJson> saves;
};

TEST_F(DebugOptionsTest, ThePanelListsFrameworkLiteUtilsFirstThenTheAnalyticsActions) {
  StartWithProject();
  const auto layout = Panel().Layout();
  // Stops the test here on a wrong count, because layout[0] and layout[1] are indexed below.
  ASSERT_EQ(layout.size(), 2u);
  std::vector<std::vector<std::string>> names;
  for (const auto& category : layout) {
    names.emplace_back();
    for (const auto* option : category.options) names.back().push_back(option->name);
  }
  EXPECT_EQ(layout[0].name, "Framework Lite Utils");
  EXPECT_EQ(names[0], (std::vector<std::string>{"VersionNumber", "BuildNumber", "RemoveAllSavedData"}));
  EXPECT_EQ(layout[1].name, "Analytics Utils");
  EXPECT_EQ(names[1],
            (std::vector<std::string>{"SendGameStartEvent", "SendGameCompletedEvent", "SendGameFailedEvent",
                                      "SendCustomEvent", "SendCustomEventWithValue"}));
  EXPECT_TRUE(Panel().Info("VersionNumber").readOnly);
  // std::get throws if the option holds another type, so these two lines check the type as well as
  // the value. The version is the buildVersion given in SetUp.
  EXPECT_EQ(std::get<std::string>(Panel().Get("VersionNumber")), "2.3.4");
  EXPECT_EQ(std::get<int>(Panel().Get("BuildNumber")), 0) << "no build-number asset in a test run";
  EXPECT_EQ(DebugOptions::Current()->VersionNumber(), "2.3.4");
}

TEST_F(DebugOptionsTest, EachAnalyticsActionSendsItsOneEventForLevelZero) {
  StartWithProject();
  // The last field of a recorded call is its value, or a dash where there is none: completing
  // sends 100, the custom event with a value sends 300.
  const std::pair<const char*, const char*> cases[] = {
      {"SendGameStartEvent", "progress Start 0 -"},
      {"SendGameCompletedEvent", "progress Complete 0 100"},
      {"SendGameFailedEvent", "progress Fail 0 -"},
      {"SendCustomEvent", "design Analytics:TestEvent -"},
      {"SendCustomEventWithValue", "design Analytics:TestEvent:Value 300"},
  };
  for (const auto& [option, call] : cases) {
    SCOPED_TRACE(option);
    // Cleared for each option, so the comparison with a one-element list fails on a second event
    // as well as on a missing one.
    wrapper.calls.clear();
    Panel().Press(option);
    EXPECT_EQ(wrapper.calls, std::vector<std::string>{call});
  }
}

TEST_F(DebugOptionsTest, WithoutAnAnalyticsManagerTheActionsDoNothing) {
  DebugOptions::OnStartup(t.World());  // an empty project: nothing to hand in
  for (const char* option : {"SendGameStartEvent", "SendGameCompletedEvent", "SendGameFailedEvent",
                             "SendCustomEvent", "SendCustomEventWithValue"})
    Panel().Press(option);
  // The fixture's manager is initialised but was not bound, so an empty list shows that the
  // options did not reach it some other way.
  EXPECT_TRUE(wrapper.calls.empty());
  EXPECT_EQ(t.Log().Count(engine::LogLevel::Error), 0);
}

TEST_F(DebugOptionsTest, RemoveAllSavedDataWipesTheSaveSystemHandedIn) {
  StartWithProject();
  // Without the key here, its absence after the press would prove nothing.
  ASSERT_TRUE(saves->HasKey("Settings:HapticsOn"));
  Panel().Press("RemoveAllSavedData");
  EXPECT_FALSE(saves->HasKey("Settings:HapticsOn"));
  // A separate instance with its own state: the first one's memory cannot answer for the file.
  Tervalo::Lite::Utils::SaveSystemJson reread(engine::DataFolder(data.Path()), "SaveData");
  reread.HashInit();
  EXPECT_FALSE(reread.HasKey("Settings:HapticsOn")) << "wiped on disk too";
}

// Needs a service locator that holds no save system, so it must run before the last test registers
// one there. Otherwise the press would find that one and wipe it.
TEST_F(DebugOptionsTest, WithoutAnySaveSystemItWarnsAndWipesNothing) {
  DebugOptions::OnStartup(t.World());
  Panel().Press("RemoveAllSavedData");
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Warning, "Save system not found"));
  EXPECT_TRUE(saves->HasKey("Settings:HapticsOn"));
}

TEST_F(DebugOptionsTest, APropertyChangeReachesTheSubscribersThenThePanelUntilTheTokenEnds) {
  StartWithProject();
  std::vector<std::string> heard;
  DebugOptions& options = *DebugOptions::Current();
  auto subscription = options.AddPropertyChanged([&](const DebugOptions& sender, std::string_view name) {
    EXPECT_EQ(&sender, &options);
    heard.push_back("options " + std::string(name));
  });
  // This handler is not tied to the token, so it still hears the raises after the token is reset.
  t.World().Module<engine::debugpanel::DebugPanel>().OnPropertyChanged(
      [&](engine::debugpanel::OptionsContainer&, std::string_view name) {
        heard.push_back("panel " + std::string(name));
      });
  // Raised by hand: the property itself does not change, only the notification is under test.
  options.OnPropertyChanged("BuildNumber");
  EXPECT_EQ(heard, (std::vector<std::string>{"options BuildNumber", "panel BuildNumber"}));
  subscription.Reset();
  heard.clear();
  options.OnPropertyChanged("BuildNumber");
  EXPECT_EQ(heard, std::vector<std::string>{"panel BuildNumber"});

  heard.clear();
  {
    auto scoped =
        options.AddPropertyChanged([&](const DebugOptions&, std::string_view) { heard.push_back("scoped"); });
    // The move hands the subscription over, so the handler lives until moved leaves the block and
    // the emptied token has nothing to end.
    auto moved = std::move(scoped);
    EXPECT_FALSE(scoped.Active());
    EXPECT_TRUE(moved.Active());
  }
  options.OnPropertyChanged("BuildNumber");
  EXPECT_EQ(heard, std::vector<std::string>{"panel BuildNumber"}) << "gone with its token";
}

// The handlers follow the runtime's re-entry rule: one removed by another during a raise is not called.
TEST_F(DebugOptionsTest, AHandlerRemovedDuringARaiseIsNotCalled) {
  StartWithProject();
  DebugOptions& options = *DebugOptions::Current();
  std::vector<std::string> heard;
  // Declared ahead of both handlers because the first captures it by reference. It is filled in
  // below, before the raise.
  DebugOptions::PropertyChangedSubscription second;
  auto first = options.AddPropertyChanged([&](const DebugOptions&, std::string_view) {
    heard.push_back("first");
    second.Reset();
  });
  second =
      options.AddPropertyChanged([&](const DebugOptions&, std::string_view) { heard.push_back("second"); });
  // The first handler runs, resets the second's token in the middle of the raise, and the second
  // is passed over: one entry in heard, not two.
  options.OnPropertyChanged("BuildNumber");
  EXPECT_EQ(heard, std::vector<std::string>{"first"});
}

// A later world's OnStartup replaces the instance: a token of the old one ends quietly and leaves
// the new instance's handlers (numbered afresh) alone.
TEST_F(DebugOptionsTest, ATokenOfAReplacedInstanceTouchesNeitherItNorTheNewOne) {
  StartWithProject();
  test::TestWorld other;
  auto old = DebugOptions::Current()->AddPropertyChanged([](const DebugOptions&, std::string_view) {});
  DebugOptions::OnStartup(other.World());
  EXPECT_FALSE(old.Active());
  int heard = 0;
  // May carry the same number as the old token. If the old token's Reset went by number alone, it
  // would remove this handler and heard would stay 0.
  auto fresh =
      DebugOptions::Current()->AddPropertyChanged([&](const DebugOptions&, std::string_view) { ++heard; });
  old.Reset();  // the sanitizers would see a write into the freed instance here
  DebugOptions::Current()->OnPropertyChanged("BuildNumber");
  EXPECT_EQ(heard, 1);
}

// Last in this file: it registers with the process-wide service locator.
TEST_F(DebugOptionsTest, WithoutOneHandedInTheLocatorsSaveSystemIsWipedAndKept) {
  DebugOptions::OnStartup(t.World());
  // Registered after OnStartup, so the options can find it only by asking the locator later, at
  // the press.
  Tervalo::Lite::AntiPattern::ServiceLocator::Instance().RegisterService<Tervalo::Lite::Utils::ISaveSystem>(
      saves);
  Panel().Press("RemoveAllSavedData");
  EXPECT_FALSE(saves->HasKey("Settings:HapticsOn"));
  // Puts the key back so that the second press has something to wipe.
  saves->SetValue("Settings:HapticsOn", true);
  Panel().Press("RemoveAllSavedData");
  EXPECT_FALSE(saves->HasKey("Settings:HapticsOn")) << "the same save system, kept from the first press";
}

}  // namespace
