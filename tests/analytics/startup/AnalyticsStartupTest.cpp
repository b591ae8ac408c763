/*
 * Boots the analytics start-up inside a test world and checks what a scene-load announcement sets
 * off. A fixture builds the project container, wakes a boot object carrying the initializer, and
 * then announces loads by pushing into a fake scene loader. Most tests put a manager over a
 * recording wrapper, so its calls can be read back as text; the last binds the real installer and
 * reads the event log from a temporary folder. The social SDK, the device id and the settings are
 * process-wide state, so the fixture resets them around each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "analytics/AnalyticsTypes.h"
#include "analytics/bootstrap/AnalyticsInitializer.h"
#include "analytics/bootstrap/AnalyticsInstaller.h"
#include "analytics/publisher/AnalyticsManager.h"
#include "analytics/publisher/DeviceIdentifier.h"
#include "analytics/publisher/UserIdManager.h"
#include "analytics/sdk/AnalyticsEvent.h"
#include "analytics/sdk/EventLog.h"
#include "analytics/sdk/EventServiceComponent.h"
#include "analytics/social/SocialSdk.h"
#include "analytics/support/RecordingWrapper.h"
#include "engine/assets/Assets.h"
#include "engine/di/Installer.h"
#include "engine/di/SceneContexts.h"
#include "engine/reactive/Subject.h"
#include "engine/reactive/Timers.h"
#include "engine/scene/SceneLoadOperation.h"
#include "framework/boot/ISceneLoader.h"
#include "services/resources/SettingsResources.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using Tervalo::Analytics::AnalyticsManager;
using Tervalo::Analytics::Bootstrap::AnalyticsInitializer;
using Tervalo::Analytics::Social::SocialSdk;
using Tervalo::Lite::Bootstrap::ISceneLoader;
using ::testing::ElementsAre;

// The test itself announces loads by calling started.OnNext; whatever subscribed through
// OnSceneLoadStarted then runs within that call, so results can be checked on the next line.
class FakeSceneLoader final : public ISceneLoader {
 public:
  engine::reactive::Subject<SceneLoadStarted> started;
  engine::reactive::IObservable<SceneLoadStarted>& OnSceneLoadStarted() override { return started; }
};

// The boot scene's services: the data folder, the loader, and either a publisher's manager over a
// recording wrapper or the real AnalyticsInstaller.
class BootInstaller : public engine::di::Installer {
 public:
  BootInstaller(engine::DataFolder folder, FakeSceneLoader& loader, std::shared_ptr<AnalyticsManager> manager)
      : folder_(std::move(folder)), loader_(loader), manager_(std::move(manager)) {}
  void InstallBindings(engine::di::Container& c) override {
    c.BindInstance(folder_);
    c.Bind<ISceneLoader>().FromInstance(loader_);
    // A null manager is how a test asks for the real installer's bindings instead of a ready-made
    // manager.
    if (manager_)
      c.BindInstance(manager_).AsSingle();
    else
      Tervalo::Analytics::Bootstrap::AnalyticsInstaller().InstallBindings(c);
  }

 private:
  engine::DataFolder folder_;
  // Held by reference, so the initializer subscribes to the very subject the test fires. The
  // loader has to outlive the installer.
  FakeSceneLoader& loader_;
  std::shared_ptr<AnalyticsManager> manager_;
};

class AnalyticsStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SocialSdk::Reset();
    // A fixed device id makes the derived user id predictable: tests compute
    // DeviceUserId("boot-device") and compare it with what was sent.
    Tervalo::Analytics::DeviceIdentifier::SetOverride("boot-device");
    Tervalo::Analytics::RegisterAnalyticsTypes(t.World().Module<engine::Assets>().Types());
  }
  void TearDown() override {
    SocialSdk::Reset();
    Tervalo::Analytics::DeviceIdentifier::SetOverride(std::nullopt);
    Tervalo::Analytics::AnalyticsSettings::ResetInstance();
  }
  // Builds the project container and the boot object with its AnalyticsInitializer, then runs the
  // first frame (its Start).
  AnalyticsInitializer& Boot(std::shared_ptr<AnalyticsManager> manager) {
    // Whatever is bound here must be in place before the injection below, which takes the
    // initializer's dependencies from the project container.
    BootInstaller installer(engine::DataFolder(data.Path()), loader, std::move(manager));
    t.World().Module<engine::di::SceneContexts>().BuildProject({&installer});
    // Created dormant so that the component does not wake when it is added. The order is add,
    // inject, awaken, frame: waking the object before InjectGameObject would run the initializer
    // without its services.
    engine::GameObject& go = t.World().CreateObject("Boot", {.dormant = true});
    auto& initializer = go.AddComponent<AnalyticsInitializer>();
    t.World().Module<engine::di::SceneContexts>().Project().InjectGameObject(go);
    t.World().Awaken(go);
    t.Frame();
    return initializer;
  }
  std::shared_ptr<engine::SceneLoadOperation> HeldLoad() {
    auto op = std::make_shared<engine::SceneLoadOperation>(t.World().CreateScene("1", 1),
                                                           engine::LoadSceneMode::Single);
    // Starts out false, so a later true shows that the initializer released the load.
    op->allowSceneActivation = false;
    return op;
  }
  std::shared_ptr<AnalyticsManager> Recorded(bool logging = false) {
    // Keys are set so that the manager registers its provider; without them nothing would reach
    // the wrapper.
    return std::make_shared<AnalyticsManager>(test::SettingsWithKeys(logging), wrapper);
  }

  test::TestWorld t;
  test::TempFolder data;
  FakeSceneLoader loader;
  test::RecordingWrapper wrapper;
};

TEST_F(AnalyticsStartupTest, ALoadStartInitialisesEverythingAndActivatesTheLoadAfterTheMinimumWait) {
  auto manager = Recorded();
  manager->OnGameStarted("1");  // queued until the start-up
  AnalyticsInitializer& initializer = Boot(manager);
  EXPECT_FALSE(initializer.Initialized()->Value());

  auto load = HeldLoad();
  // The second field is the minimum wait in seconds. Analytics starts at once, and the wait holds
  // back just the scene activation.
  loader.started.OnNext({load, 1.0f});
  const std::string userId = Tervalo::Analytics::UserIdManager::DeviceUserId("boot-device");
  // The user id goes out before the queued event. In "progress Start 1 -" the level is 1 and the
  // dash stands for the missing score.
  EXPECT_THAT(wrapper.calls, ElementsAre("instantiate " + userId, "progress Start 1 -"));
  EXPECT_TRUE(initializer.Initialized()->Value());
  EXPECT_EQ(SocialSdk::GetRecording().initCalls, 1);
  EXPECT_EQ(SocialSdk::GetRecording().activations, 1);  // reported by the initialisation's callback

  // At 1/60 s a frame this is 59 frames, just short of the second. Two more make 61, one beyond
  // the exact boundary, so float rounding in the summed time cannot decide the result.
  t.Seconds(59.0f / 60.0f);
  EXPECT_FALSE(load->allowSceneActivation);  // loaded or not, it waits the whole second
  t.Frames(2);
  EXPECT_TRUE(load->allowSceneActivation);
}

TEST_F(AnalyticsStartupTest, AnAnnouncementWithoutALoadInitialisesButActivatesNothing) {
  AnalyticsInitializer& initializer = Boot(Recorded());
  loader.started.OnNext({nullptr, 1.0f});
  EXPECT_TRUE(initializer.Initialized()->Value());
  // With no load to release, no activation timer may be left waiting.
  EXPECT_EQ(t.World().Module<engine::reactive::Timers>().PendingCount(), 0u);
}

TEST_F(AnalyticsStartupTest, TheSocialSdkIsOnlyReportedToWhenReadyAndAFailureOnlyWarns) {
  SocialSdk::Init({});  // already initialised before the boot
  Boot(Recorded());
  loader.started.OnNext({nullptr, 0.0f});
  // Still 1, from the Init call above: the start-up sees a ready SDK and does not initialise it
  // again. The single activation is the start-up's own report.
  EXPECT_EQ(SocialSdk::GetRecording().initCalls, 1);
  EXPECT_EQ(SocialSdk::GetRecording().activations, 1);
  EXPECT_FALSE(t.Log().Contains("Failed to Initialize the Facebook SDK"));

  // A second boot, with an SDK that fails and the settings' logging on.
  SocialSdk::Reset();
  SocialSdk::SetInitFails(true);
  // The recorded manager was built with logging off, so the logging flag for the warning is
  // supplied through the shared settings instead.
  Tervalo::Lite::Utils::SettingsResources::SetLoader([&](std::string_view) {
    return std::optional<nlohmann::json>(nlohmann::json{{"_loggingEnabled", true}});
  });
  // Drops the settings instance already in use, so that the next access reads through the loader
  // just set.
  Tervalo::Analytics::AnalyticsSettings::ResetInstance();
  auto load = HeldLoad();
  // The initializer booted above is still subscribed, so a second announcement runs the start-up
  // again without another Boot call.
  loader.started.OnNext({load, 0.0f});
  // The loader is process-wide, so it is put back before the checks.
  Tervalo::Lite::Utils::SettingsResources::SetLoader({});
  EXPECT_EQ(SocialSdk::GetRecording().activations, 0);
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Warning,
                               "TERVALO ANALYTICS: Failed to Initialize the Facebook SDK"));
  // The announced wait was 0 s, so a single frame is enough to release the load.
  t.Frame();
  EXPECT_TRUE(load->allowSceneActivation);  // the level still comes
}

TEST_F(AnalyticsStartupTest, ABootObjectDestroyedBeforeTheWaitEndsActivatesNothing) {
  AnalyticsInitializer& initializer = Boot(Recorded());
  auto load = HeldLoad();
  loader.started.OnNext({load, 1.0f});
  t.World().Destroy(initializer.GetGameObject());
  // Twice the announced wait, so a timer that had survived the object would have fired by now.
  t.Seconds(2.0f);
  EXPECT_FALSE(load->allowSceneActivation);
}

TEST_F(AnalyticsStartupTest, TheInstallersManagerWritesTheQueuedAndLaterEventsToTheLogUnderTheUserId) {
  Tervalo::Lite::Utils::SettingsResources::SetLoader({});  // the game's own settings asset
  Boot(nullptr);
  auto& manager = t.World().Module<engine::di::SceneContexts>().Project().Resolve<AnalyticsManager>();
  EXPECT_EQ(manager.ProviderCount(), 1u);
  // Sent before the load announcement, so it is queued and must come out as the first line of the
  // log.
  manager.OnGameStarted("-1");
  loader.started.OnNext({HeldLoad(), 1.0f});
  manager.OnGameCompleted(120, "7");
  manager.OnCustomEvent("shop", 3);

  engine::GameObject* sdk = t.World().Find("GameAnalytics");
  ASSERT_NE(sdk, nullptr);
  EXPECT_NE(sdk->GetComponent<Tervalo::Analytics::Sdk::EventServiceComponent>(), nullptr);
  // The SDK object lives in the scene that survives loads, so a level change does not take it
  // away.
  EXPECT_EQ(sdk->GetScene(), &t.World().DontDestroyOnLoadScene());

  const auto lines = Tervalo::Analytics::Sdk::EventLog::ReadFrom(data / "analytics/events.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  const auto start = Tervalo::Analytics::Sdk::AnalyticsEvent::FromJsonLine(lines[0].text);
  const auto complete = Tervalo::Analytics::Sdk::AnalyticsEvent::FromJsonLine(lines[1].text);
  const auto shop = Tervalo::Analytics::Sdk::AnalyticsEvent::FromJsonLine(lines[2].text);
  // Parsing gives an empty result for a bad line, so this must hold before the fields are read.
  ASSERT_TRUE(start && complete && shop);
  EXPECT_EQ(start->userId, Tervalo::Analytics::UserIdManager::DeviceUserId("boot-device"));
  EXPECT_EQ(start->status, "Start");
  EXPECT_EQ(start->level, "-1");
  EXPECT_EQ(complete->status, "Complete");
  EXPECT_EQ(complete->level, "7");
  EXPECT_EQ(complete->score, 120);
  EXPECT_EQ(shop->kind, "design");
  EXPECT_EQ(shop->name, "shop");
  EXPECT_EQ(shop->value, 3.0);
  EXPECT_EQ(start->session, shop->session);
  // Sequence numbers count from 1 across event kinds: start is 1, complete 2 and shop 3, within
  // one session.
  EXPECT_EQ(shop->seq, 3u);
}

}  // namespace
