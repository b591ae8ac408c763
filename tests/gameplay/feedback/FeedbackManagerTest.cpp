// The feedback director's answers: each signal to its haptic (read back from the phone stand-in's
// vibrate calls), its sound (a recording sound manager) and its bundle (the flash colour each test
// bundle carries).
#include "gameplay/feedback/FeedbackManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/bridge/HapticActivityStandIn.h"
#include "engine/bridge/JavaBridge.h"
#include "engine/bridge/JavaBridgeScope.h"
#include "engine/effects/ScreenFlash.h"
#include "engine/reactive/Timers.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/GameEvents.h"
#include "feedback/FeedbackTypes.h"
#include "framework/signals/FareboltSignals.h"
#include "framework/signals/LevelSignals.h"
#include "gameplay/support/RecordingSounds.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace playtest {
namespace {

using engine::Color;
using engine::Vector3;
using Farebolt::Helper::FareboltSignals;
using Qorvex::FeedbackManager;

// Deliberately different places: a recorded sound's position tells whether it was played at the
// director or at the punch.
const Vector3 kHere{1.0f, 2.0f, 3.0f};
const Vector3 kHit{5.0f, 0.0f, 7.0f};
// One colour per bundle, so the colour on screen identifies the bundle that was played. Alpha is 1
// in all four because Flash() reports 1.
constexpr Color kPunchColor{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kPowerColor{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kWinColor{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color kLoseColor{1.0f, 1.0f, 0.0f, 1.0f};

// The haptic a vibrate(ms, amplitude) call stands for, by the default profiles.
std::string HapticName(const std::vector<engine::bridge::JavaArg>& args) {
  // The pairs must match the default haptic profiles. An unlisted pair comes back with its
  // numbers, for example "unknown 30/7", so a failed comparison shows what was really sent.
  const int ms = std::get<int>(args.at(0));
  const int amplitude = std::get<int>(args.at(1));
  if (ms == 40 && amplitude == 120) return "Medium";
  if (ms == 80 && amplitude == 255) return "Heavy";
  if (ms == 20 && amplitude == 40) return "Light";
  if (ms == 100 && amplitude == 120) return "Success";
  if (ms == 10 && amplitude == 5) return "Selection";
  return "unknown " + std::to_string(ms) + "/" + std::to_string(amplitude);
}

// The bundle holds a flash and nothing else, which leaves the sounds and vibrations in the records
// to the director alone.
std::shared_ptr<const engine::effects::FeedbackBundle> FlashBundle(const Color& color) {
  auto bundle = std::make_shared<engine::effects::FeedbackBundle>();
  bundle->flashes.push_back({color, 0.2f});
  return bundle;
}

// The expected sounds are compared by clip name, so the samples are plain zeros.
engine::audio::AudioClipPtr Clip(const char* name) {
  return engine::audio::AudioClip::FromSamples(name, 8000, 1, std::vector<float>(800));
}

// Builds what the director talks to: a recording bridge for vibrations, a bus with its signals
// declared, a recording sound manager and a haptics manager with an empty save folder. Make then
// adds the director. Tests fire a signal and read Haptics(), the played sounds and Flash().
class Director : public ::testing::Test {
 protected:
  Director() {
    bridge.Register(std::string(engine::bridge::HapticActivityStandIn::kClassName),
                    std::make_shared<engine::bridge::HapticActivityStandIn>(nullptr, true));
    bridge.SetRecording(true);
    Qorvex::RegisterFeedbackTypes(t.World().Module<engine::Assets>().Types());
    t.World().Module<engine::Assets>().Root().SetFolder(folder / "content");
    bus.DeclareSignal<Qorvex::LevelCompleteSignal>();
    bus.DeclareSignal<Qorvex::LevelFailSignal>();
    using P = engine::signals::SubscriberPolicy;
    // The two level signals keep the default subscriber policy, while these are declared Optional.
    bus.DeclareSignal<FareboltSignals::PowerupStartSignal>(P::Optional);
    bus.DeclareSignal<FareboltSignals::PowerupEndSignal>(P::Optional);
    bus.DeclareSignal<FareboltSignals::GloveMoveSignal>(P::Optional);
    bus.DeclareSignal<FareboltSignals::GlovePunchSignal>(P::Optional);
    bus.DeclareSignal<FareboltSignals::GloveCollectSignal>(P::Optional);
    bus.DeclareSignal<FareboltSignals::PlayerMoveStartSignal>(P::Optional);
    bus.DeclareSignal<FareboltSignals::PlayerMoveStopSignal>(P::Optional);
    sounds = std::make_unique<RecordingSounds>(t.World(), folder / "content");
    haptics = Qorvex::HapticsManager::ForSaveData(t.World().Module<engine::reactive::Timers>(),
                                                  engine::DataFolder(folder / "data"));
  }

  // The director at kHere with every field set, woken after its injection as a scene load does it.
  FeedbackManager& Make(const std::function<void(FeedbackManager&)>& tweak = {}) {
    // Created dormant so that the injected pointers and the bundles are in place before the
    // component wakes.
    engine::GameObject& go = t.World().CreateObject("Director", {.dormant = true});
    go.GetTransform().SetPosition(kHere);
    auto& d = go.AddComponent<FeedbackManager>();
    d._signalBus = &bus;
    d._hapticsManager = haptics.get();
    d._soundManager = &sounds->Manager();
    d.glovePunchFb = FlashBundle(kPunchColor);
    d.powerFb = FlashBundle(kPowerColor);
    d.winFb = FlashBundle(kWinColor);
    d.loseFb = FlashBundle(kLoseColor);
    d.glovePunchSound = Clip("punch");
    d.gloveCollectSound = Clip("collect");
    d.powerSpawnSound = Clip("spawn");
    d.powerDespawnSound = Clip("despawn");
    d.winSound = Clip("win");
    // Runs after the defaults and before waking, so a test can blank a field and the director's
    // wake-up already sees it missing.
    if (tweak) tweak(d);
    t.World().Awaken(go);
    t.Frame();
    // Drops whatever the start-up sent over the bridge; the tests then see only calls caused by
    // their own signals.
    bridge.ClearCalls();
    return d;
  }

  std::vector<std::string> Haptics() const {
    std::vector<std::string> out;
    // The bridge records other methods too, so only vibrate calls are kept, in the order they were
    // made.
    for (const auto& call : bridge.Calls())
      if (call.method == "vibrate") out.push_back(HapticName(call.args));
    return out;
  }
  // The colour of the flash started last, if one runs.
  std::optional<Color> Flash() {
    auto& flash = t.World().Module<engine::effects::ScreenFlash>();
    if (!flash.IsFlashing()) return std::nullopt;
    // Alpha is overwritten because it may change while the flash runs; only red, green and blue
    // take part in the comparison.
    Color c = flash.CurrentColor();
    c.a = 1.0f;
    return c;
  }

  // The bus and the bridge outlive the world, as the scene's bus outlives the scene's objects.
  test::TempFolder folder;
  engine::bridge::JavaBridge bridge;
  engine::bridge::JavaBridgeScope scope{bridge};
  engine::signals::SignalBus bus;
  // Steps of 10 ms, fine enough to land on either side of the 85 ms haptic cooldown.
  test::TestWorld t{0.01f};
  std::unique_ptr<RecordingSounds> sounds;
  std::shared_ptr<Qorvex::HapticsManager> haptics;
};

// One row of the table: how to cause the event, and everything the director should do about it.
// Empty lists and nullopt are expectations as well: nothing else may happen. `fire` also gets the
// world, because game events travel through a world module and not over the bus.
struct AnswerCase {
  const char* name;
  std::function<void(engine::signals::SignalBus&, engine::World&)> fire;
  std::vector<std::string> haptics;
  std::vector<PlayedSound> sounds;
  std::optional<Color> flash;
};
// Lets the test framework print the case by name. It must stay in the namespace of AnswerCase,
// where argument-dependent lookup finds it.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

// The record is captured by value, since the cases are built when the tests are registered and
// fired much later. Without an argument, a default-made record is sent.
template <class T>
std::function<void(engine::signals::SignalBus&, engine::World&)> FireOf(T record = {}) {
  return [record](engine::signals::SignalBus& bus, engine::World&) { bus.Fire(record); };
}

class AnswerTest : public Director, public ::testing::WithParamInterface<AnswerCase> {};

// No frame is stepped between firing and checking, so the haptic, the sound and the flash must all
// start inside the signal's own handling.
TEST_P(AnswerTest, EachEventGetsItsHapticSoundAndBundle) {
  const AnswerCase& c = GetParam();
  Make();
  c.fire(bus, t.World());
  EXPECT_EQ(Haptics(), c.haptics);
  EXPECT_EQ(sounds->Played(), c.sounds);
  EXPECT_EQ(Flash(), c.flash);
}

INSTANTIATE_TEST_SUITE_P(
    Director, AnswerTest,
    ::testing::Values(
        AnswerCase{
            "MoveStart", FireOf<FareboltSignals::PlayerMoveStartSignal>(), {"Medium"}, {}, std::nullopt},
        AnswerCase{"MoveStop", FireOf<FareboltSignals::PlayerMoveStopSignal>(), {"Medium"}, {}, std::nullopt},
        AnswerCase{"PowerupStart",
                   FireOf(FareboltSignals::PowerupStartSignal{.Duration = 5.0f}),
                   {"Heavy"},
                   {{"spawn", kHere, 1.0f, 1.0f}},
                   kPowerColor},
        AnswerCase{"PowerupEnd",
                   FireOf<FareboltSignals::PowerupEndSignal>(),
                   {"Heavy"},
                   {{"despawn", kHere, 1.0f, 1.0f}},
                   kPowerColor},
        AnswerCase{"GloveCollect",
                   FireOf<FareboltSignals::GloveCollectSignal>(),
                   {"Heavy"},
                   {{"collect", kHere, 1.0f, 1.0f}},
                   std::nullopt},
        AnswerCase{"GloveMove", FireOf<FareboltSignals::GloveMoveSignal>(), {"Medium"}, {}, std::nullopt},
        AnswerCase{"GlovePunchAtTheHit",
                   FireOf(FareboltSignals::GlovePunchSignal{.HitPosition = kHit}),
                   {"Heavy"},
                   {{"punch", kHit, 1.0f, 1.0f}},
                   kPunchColor},
        AnswerCase{"LevelFail", FireOf<Qorvex::LevelFailSignal>(), {"Heavy"}, {}, kLoseColor},
        AnswerCase{"LevelComplete",
                   FireOf<Qorvex::LevelCompleteSignal>(),
                   {"Success"},
                   {{"win", kHere, 1.0f, 1.0f}},
                   kWinColor},
        AnswerCase{"GameEventWithSender",
                   [](engine::signals::SignalBus&, engine::World& w) {
                     // A new object serves as sender; the pair of cases shows that its presence
                     // alone decides whether the selection haptic is given.
                     w.Module<engine::ui::GameEvents>().Send("OnClick", &w.CreateObject("Button"));
                   },
                   {"Selection"},
                   {},
                   std::nullopt},
        AnswerCase{"GameEventWithoutSender",
                   [](engine::signals::SignalBus&, engine::World& w) {
                     w.Module<engine::ui::GameEvents>().Send("OnClick", nullptr);
                   },
                   {},
                   {},
                   std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Director, AnEmptyPowerBundleStillGivesTheHapticAndTheSound) {
  // Cleared before the director wakes. The sound and the haptic must not depend on the bundle
  // being there.
  Make([](FeedbackManager& d) { d.powerFb = nullptr; });
  bus.Fire(FareboltSignals::PowerupStartSignal{.Duration = 5.0f});
  EXPECT_EQ(Haptics(), std::vector<std::string>{"Heavy"});
  EXPECT_EQ(sounds->Played(), (std::vector<PlayedSound>{{"spawn", kHere, 1.0f, 1.0f}}));
  EXPECT_EQ(Flash(), std::nullopt);
}

TEST_F(Director, WithHapticsSwitchedOffSoundsAndBundlesStillPlay) {
  Make();
  // This is a toggle, so the test relies on haptics starting switched on, as they do here with
  // nothing saved in the temporary folder.
  haptics->ToggleHaptics();
  bus.Fire(FareboltSignals::GlovePunchSignal{.HitPosition = kHit});
  EXPECT_TRUE(Haptics().empty());
  EXPECT_EQ(sounds->Played(), (std::vector<PlayedSound>{{"punch", kHit, 1.0f, 1.0f}}));
  EXPECT_EQ(Flash(), kPunchColor);
}

TEST_F(Director, TwoGlovesLandingGiveTwoSoundsWhileThePhoneCooldownKeepsOneVibration) {
  Make();
  const Vector3 second{6.0f, 0.0f, 7.0f};
  // Both punches fall in the same frame, so the second is surely inside the cooldown. Sounds have
  // no such limit, and each keeps its own position.
  bus.Fire(FareboltSignals::GlovePunchSignal{.HitPosition = kHit});
  bus.Fire(FareboltSignals::GlovePunchSignal{.HitPosition = second});
  EXPECT_EQ(Haptics(), std::vector<std::string>{"Heavy"});
  EXPECT_EQ(sounds->Played(),
            (std::vector<PlayedSound>{{"punch", kHit, 1.0f, 1.0f}, {"punch", second, 1.0f, 1.0f}}));
}

TEST_F(Director, PressAndReleaseInQuickSuccessionVibrateOnce) {
  Make();
  bus.Fire<FareboltSignals::PlayerMoveStartSignal>();
  t.Frames(5);  // 50 ms: inside the Medium impact's 85 ms
  bus.Fire<FareboltSignals::PlayerMoveStopSignal>();
  // Now 150 ms after the first vibration, past the 85 ms, so the third signal gets through and the
  // list holds two entries, not three.
  t.Frames(10);
  bus.Fire<FareboltSignals::PlayerMoveStartSignal>();
  EXPECT_EQ(Haptics(), (std::vector<std::string>{"Medium", "Medium"}));
}

TEST_F(Director, ADisabledDirectorAnswersNothingAndAnEnabledOneAgain) {
  FeedbackManager& d = Make();
  d.SetEnabled(false);
  bus.Fire(FareboltSignals::GlovePunchSignal{.HitPosition = kHit});
  // A sender is passed on purpose: without one even an enabled director stays silent, and the
  // check would prove nothing.
  t.World().Module<engine::ui::GameEvents>().Send("OnClick", &d.GetGameObject());
  EXPECT_TRUE(Haptics().empty());
  EXPECT_TRUE(sounds->Played().empty());
  d.SetEnabled(true);
  // The call list has not been cleared since Make, so a single "Heavy" also confirms that the
  // earlier punch left nothing behind.
  bus.Fire<FareboltSignals::GloveCollectSignal>();
  EXPECT_EQ(Haptics(), std::vector<std::string>{"Heavy"});
}

TEST_F(Director, MissingExpectedFieldsAreNamedOnceAndSkipped) {
  // Only the punch's own fields are blanked, and both are expected in a single message in this
  // order.
  Make([](FeedbackManager& d) {
    d.glovePunchFb = nullptr;
    d.glovePunchSound = nullptr;
  });
  EXPECT_TRUE(t.Log().Contains("no glovePunchFb, glovePunchSound set"));
  // The haptic needs neither field, so it is still given while the sound and the flash are left
  // out.
  bus.Fire(FareboltSignals::GlovePunchSignal{.HitPosition = kHit});
  EXPECT_EQ(Haptics(), std::vector<std::string>{"Heavy"});
  EXPECT_TRUE(sounds->Played().empty());
  EXPECT_EQ(Flash(), std::nullopt);
}

}  // namespace
}  // namespace playtest
