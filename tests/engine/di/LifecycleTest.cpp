/*
 * Checks which bound services a Container drives and in what order: Initialize on Start, Tick
 * during a frame, Dispose on teardown. The services append lines to the vector that gLog points
 * at, which the fixture sets for the length of a test. Take empties that log, so an assertion
 * covers what happened since the previous Take.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "support/TestWorld.h"

namespace {

using engine::di::Container;
using engine::di::IDisposable;
using engine::di::IInitializable;
using engine::di::ITickable;
using ::testing::ElementsAre;
using Log = std::vector<std::string>;

Log* gLog = nullptr;  // the plain services below have default constructors, as bindings make them

class Input : public IInitializable, public ITickable, public IDisposable {
 public:
  void Initialize() override { gLog->push_back("Input:Initialize"); }
  void Tick() override { gLog->push_back("Input:Tick"); }
  void Dispose() override { gLog->push_back("Input:Dispose"); }
};
class Haptics : public IInitializable, public IDisposable {
 public:
  void Initialize() override { gLog->push_back("Haptics:Initialize"); }
  void Dispose() override { gLog->push_back("Haptics:Dispose"); }
};
class Ticker : public ITickable {
 public:
  void Tick() override { gLog->push_back("Ticker:Tick"); }
};
class Throwaway : public IInitializable {
 public:
  void Initialize() override { gLog->push_back("Throwaway:Initialize"); }
};
class IInput {
 public:
  virtual ~IInput() = default;
};
// Lists IInput but not IInitializable in Interfaces; the start-up test expects Initialize to run
// all the same.
class Swerve : public IInput, public IInitializable {
 public:
  using Interfaces = engine::di::Interfaces<IInput>;
  void Initialize() override { gLog->push_back("Swerve:Initialize"); }
};

struct UpdateProbe : engine::Behaviour {
  void Update() override { gLog->push_back("Update"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gLog = &log; }
  // Containers are locals of the test bodies, so their destructors have already logged any Dispose
  // before the pointer is cleared.
  void TearDown() override { gLog = nullptr; }
  Log Take() {
    Log out;
    out.swap(log);
    return out;
  }
  Log log;
  test::TestWorld t;
};

TEST_F(LifecycleTest, StartUpPerFrameAndTeardownRunInBindingOrder) {
  t.Create("probe").AddComponent<UpdateProbe>();
  {
    Container c(t.World());
    c.Bind<Haptics>().AsSingle();
    c.BindInstance(std::make_shared<Input>());  // given, not made: still its container's to run
    c.Bind<Ticker>().AsSingle();
    c.Bind<Throwaway>().AsTransient();  // transients are not managed
    c.BindInterfacesAndSelfTo<Swerve>().AsSingle();
    c.Start();
    EXPECT_THAT(Take(), ElementsAre("Haptics:Initialize", "Input:Initialize", "Swerve:Initialize"));

    t.Frame();
    // Within a frame, Update of the behaviours comes before the container's ticks.
    EXPECT_THAT(Take(), ElementsAre("Update", "Input:Tick", "Ticker:Tick"));
    c.Resolve<Throwaway>();
    EXPECT_TRUE(Take().empty());
  }
  // Leaving the block destroys the container, which disposes in binding order, not in reverse:
  // Haptics was bound first and goes first.
  EXPECT_THAT(Take(), ElementsAre("Haptics:Dispose", "Input:Dispose"));
  t.Frame();
  EXPECT_THAT(Take(), ElementsAre("Update"));  // no more ticks once disposed
}

TEST_F(LifecycleTest, OneObjectUnderSeveralBindingsRunsOnce) {
  auto input = std::make_shared<Input>();
  Container c(t.World());
  c.BindInstance(input);
  // The same object is now reached by its own type, by an interface and by a conditional binding.
  // It has to be recognised as one object, or a single frame would log Input:Tick more than once.
  c.Bind<ITickable>().FromInstance(std::static_pointer_cast<ITickable>(input));
  c.Bind<Input>().FromInstance(input).WhenInjectedInto<Swerve>();
  c.Start();
  t.Frame();
  c.Dispose();
  // The repeated call must not log a second Input:Dispose.
  c.Dispose();
  EXPECT_THAT(Take(), ElementsAre("Input:Initialize", "Input:Tick", "Input:Dispose"));
}

TEST_F(LifecycleTest, AContainerThatNeverStartedRunsNoTeardown) {
  {
    Container c(t.World());
    c.Bind<Haptics>().AsSingle();
    // Makes the object, so there is something that could be disposed; without Start it gets
    // neither Initialize nor Dispose.
    c.Resolve<Haptics>();
  }
  EXPECT_TRUE(log.empty());
}

}  // namespace
