/*
 * Checks components that allow one instance per world and a component that allows one object per
 * name. Instance() finds the existing component or creates one, except while the world is being
 * taken down or after the application has quit. Duplicates are removed according to the class's
 * strategy, and the tests run a frame before looking at the result.
 */
#include "services/locator/SingletonComponent.h"

#include <gtest/gtest.h>

#include "services/locator/OnlyOneInstanceOfThisObject.h"
#include "support/TestWorld.h"

namespace fixtures {

using Tervalo::Lite::AntiPattern::SingletonComponent;

// Overrides nothing, so it shows the defaults: persistent, and a duplicate loses its component but
// keeps its object.
class AudioHub : public SingletonComponent<AudioHub> {};

// The opposite choice on both points: it stays in its scene, and a duplicate takes its whole
// object with it.
class ScoreBoard : public SingletonComponent<ScoreBoard> {
 protected:
  bool IsPersistent() const override { return false; }
  DestroyStrategy MultipleInstanceDestroyStrategy() const override { return DestroyStrategy::WholeObject; }
};

// Asks for the hub while its world is being taken down, as a manager's clean-up might.
class LateCaller : public engine::Behaviour {
 public:
  bool* askedAndGotNone = nullptr;

 protected:
  // Creating a new hub here would add an object to a world that is already being destroyed, so
  // null is the right answer.
  void OnDestroy() override { *askedAndGotNone = AudioHub::Instance(GetWorld()) == nullptr; }
};

}  // namespace fixtures

namespace {

using fixtures::AudioHub;
using fixtures::ScoreBoard;
using Tervalo::Lite::AntiPattern::OnlyOneInstanceOfThisObject;
using Tervalo::Lite::AntiPattern::SingletonComponentBase;

TEST(SingletonComponent, ASecondComponentIsRemovedByTheDefaultStrategyAndItsObjectStays) {
  test::TestWorld t;
  auto& first = t.Create("first");
  auto& hub = first.AddComponent<AudioHub>();
  auto& second = t.Create("second");
  second.AddComponent<AudioHub>();
  t.Frame();
  EXPECT_EQ(AudioHub::Instance(t.World()), &hub);
  EXPECT_EQ(second.GetComponent<AudioHub>(), nullptr);
  EXPECT_TRUE(second.IsAlive());
  EXPECT_EQ(first.GetScene(), &t.World().DontDestroyOnLoadScene());  // persistent by default
}

TEST(SingletonComponent, TheWholeObjectStrategyDestroysTheSecondObject) {
  test::TestWorld t;
  auto& first = t.Create("first");
  first.AddComponent<ScoreBoard>();
  // Held through a Ref because the object is expected to be gone after the frame.
  engine::Ref<engine::GameObject> second = t.Create("second");
  second->AddComponent<ScoreBoard>();
  t.Frame();
  EXPECT_EQ(second.Get(), nullptr);
  EXPECT_NE(first.GetScene(), &t.World().DontDestroyOnLoadScene());  // not persistent
}

TEST(SingletonComponent, InstanceCreatesOneWhenNoneExistsUntilTheApplicationQuits) {
  test::TestWorld t;
  AudioHub* hub = AudioHub::Instance(t.World());
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->GetGameObject().Name(), "<fixtures::AudioHub>");
  EXPECT_EQ(hub->GetGameObject().GetScene(), &t.World().DontDestroyOnLoadScene());
  EXPECT_EQ(AudioHub::Instance(t.World()), hub);

  // The hub is destroyed first; otherwise Instance() could return the existing one and the quit
  // rule would not be tested.
  t.World().DestroyImmediate(hub->GetGameObject());
  SingletonComponentBase::OnApplicationQuit();
  const std::size_t objects = t.World().ObjectCount();
  EXPECT_EQ(AudioHub::Instance(t.World()), nullptr);
  // An unchanged count shows that nothing was created behind the null result.
  EXPECT_EQ(t.World().ObjectCount(), objects);
  // The quit state is static and outlives this world, so it has to be reset or later tests would
  // get null as well.
  SingletonComponentBase::ResetApplicationQuit();
  EXPECT_NE(AudioHub::Instance(t.World()), nullptr);
}

TEST(SingletonComponent, AWorldTakenDownLeavesNoInstanceBehind) {
  bool askedAndGotNone = false;
  {
    // The inner block ends the first world while the flag it reports to is still alive.
    test::TestWorld t;
    ASSERT_NE(AudioHub::Instance(t.World()), nullptr);
    t.Create("late").AddComponent<fixtures::LateCaller>().askedAndGotNone = &askedAndGotNone;
  }
  EXPECT_TRUE(askedAndGotNone);
  test::TestWorld next;
  AudioHub* hub = AudioHub::Instance(next.World());
  ASSERT_NE(hub, nullptr);
  // A hub remembered from the first world would fail here.
  EXPECT_EQ(&hub->GetWorld(), &next.World());
}

TEST(OnlyOneInstanceOfThisObject, LaterObjectsOfARecordedNameAreDestroyedEvenAfterTheFirstIsGone) {
  test::TestWorld t;
  engine::Ref<engine::GameObject> first = t.Create("EventSystem-once");
  first->AddComponent<OnlyOneInstanceOfThisObject>();
  engine::Ref<engine::GameObject> other = t.Create("Other-once");
  // A different name is not a duplicate, so this object survives.
  other->AddComponent<OnlyOneInstanceOfThisObject>();
  engine::Ref<engine::GameObject> second = t.Create("EventSystem-once");
  second->AddComponent<OnlyOneInstanceOfThisObject>();
  t.Frame();
  EXPECT_NE(first.Get(), nullptr);
  EXPECT_NE(other.Get(), nullptr);
  EXPECT_EQ(second.Get(), nullptr);

  // Destroying the recorded object does not free its name: the third object meets the same fate as
  // the second.
  t.World().Destroy(*first);
  t.Frame();
  engine::Ref<engine::GameObject> third = t.Create("EventSystem-once");
  third->AddComponent<OnlyOneInstanceOfThisObject>();
  t.Frame();
  EXPECT_EQ(third.Get(), nullptr);
}

}  // namespace
