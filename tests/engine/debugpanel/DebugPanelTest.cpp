/*
 * Exercises a debug panel through which named options of a live object can be read, changed,
 * stepped and pressed. An options object describes its members to a shared container as getter and
 * setter lambdas; the fixture adds that container to the panel and records the name in each change
 * announcement. The tests mostly act on the container and then look at the value read back, the
 * object's own members or the recorded names. The panel holds no ownership, so a container
 * vanishes from it when its last shared pointer goes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/debugpanel/DebugPanel.h"
#include "engine/debugpanel/OptionsContainer.h"
#include "support/TestWorld.h"

using engine::debugpanel::DebugPanel;
using engine::debugpanel::OptionKind;
using engine::debugpanel::OptionsContainer;
using engine::debugpanel::OptionValue;

namespace {

enum class Mode { Walk, Run, Fly };

// An options object the way game code writes one: plain members, described once, announcing the
// changes it makes itself (`lives` announces from its setter; `speed` leaves it to the panel).
struct TestOptions {
  float speed = 2.0f;
  int lives = 3;
  bool godMode = false;
  Mode mode = Mode::Walk;
  int saves = 3;
  int wipes = 0;
  int analyticsSent = 0;
  std::shared_ptr<OptionsContainer> options = std::make_shared<OptionsContainer>("TestOptions");

  // The lambdas capture `this`, so the object has to stay where it was built for as long as the
  // options are used.
  TestOptions() {
    auto& o = *options;
    // Registered first yet listed last: categories are ordered by the lowest sort priority among
    // their options, and here that is 2.
    o.Action("SendGameStartEvent", [this] { ++analyticsSent; }).Category("Analytics Utils").Sort(2);
    o.Action("SendCustomEvent", [this] { ++analyticsSent; }).Category("Analytics Utils").Sort(2);
    o.Property<float>(
         "Speed", [this] { return speed; }, [this](float v) { speed = v; })
        .Category("Tuning")
        .Sort(0)
        .Range(0.0, 10.0)
        .Increment(0.5)
        .DisplayName("Walk speed");
    o.Property<int>(
         "Lives", [this] { return lives; },
         [this](int v) {
           lives = v;
           // As the setter announces the change itself, Set and Step must not add a second
           // announcement for this option.
           options->NotifyPropertyChanged("Lives");
         })
        .Category("Tuning")
        .Sort(1)
        .Range(1, 5);
    o.Property<bool>(
         "GodMode", [this] { return godMode; }, [this](bool v) { godMode = v; })
        .Category("Tuning")
        .Sort(1);
    o.Enum<Mode>(
         "Mode", [this] { return mode; }, [this](Mode m) { mode = m; },
         {{"Walk", Mode::Walk}, {"Run", Mode::Run}, {"Fly", Mode::Fly}})
        .Category("Tuning")
        .Sort(1);
    o.Action("RemoveAllSavedData", [this] { saves = 0, ++wipes; }).Category("Framework Lite Utils").Sort(1);
    // Leaving out the setter makes the option read-only. Leaving out Sort gives it priority 0,
    // which places it ahead of RemoveAllSavedData at 1.
    o.Property<std::string>("VersionNumber", [] {
       return std::string("1.4.2");
     }).Category("Framework Lite Utils");
    // Computed from `saves` at each read: 43 at first, and 40 once RemoveAllSavedData has set
    // `saves` to 0.
    o.Property<int>("BuildNumber", [this] { return 40 + saves; }).Category("Framework Lite Utils");
  }
};

class DebugPanelTest : public ::testing::Test {
 protected:
  DebugPanelTest() {
    panel().Add(object.options);
    panel().OnPropertyChanged(
        [this](OptionsContainer&, std::string_view name) { changes.emplace_back(name); });
  }
  DebugPanel& panel() { return t.World().Module<DebugPanel>(); }
  OptionsContainer& options() { return *object.options; }

  test::TestWorld t;
  TestOptions object;
  std::vector<std::string> changes;
};

TEST_F(DebugPanelTest, ListsByCategoryThenSortPriorityThenRegistration) {
  std::vector<std::pair<std::string, std::vector<std::string>>> seen;
  for (const auto& category : panel().Find("TestOptions")->Layout()) {
    seen.push_back({category.name, {}});
    for (const auto* option : category.options) seen.back().second.push_back(option->name);
  }
  // Tuning and Framework Lite Utils both start at priority 0: Tuning was met first.
  const decltype(seen) expected = {
      {"Tuning", {"Speed", "Lives", "GodMode", "Mode"}},
      {"Framework Lite Utils", {"VersionNumber", "BuildNumber", "RemoveAllSavedData"}},
      {"Analytics Utils", {"SendGameStartEvent", "SendCustomEvent"}},
  };
  EXPECT_EQ(seen, expected);
}

TEST_F(DebugPanelTest, DescribesEachOption) {
  const auto& speed = options().Info("Speed");
  EXPECT_EQ(speed.displayName, "Walk speed");
  EXPECT_EQ(speed.kind, OptionKind::Float);
  EXPECT_FALSE(speed.readOnly);
  // An ASSERT, because the lines below dereference both optionals.
  ASSERT_TRUE(speed.range && speed.increment);
  EXPECT_EQ(speed.range->max, 10.0);
  EXPECT_EQ(*speed.increment, 0.5);
  EXPECT_TRUE(options().Info("BuildNumber").readOnly);
  // Without DisplayName an option is shown under its registered name.
  EXPECT_EQ(options().Info("VersionNumber").displayName, "VersionNumber");
  EXPECT_EQ(options().Info("Mode").enumNames, (std::vector<std::string>{"Walk", "Run", "Fly"}));
  EXPECT_FALSE(options().Info("RemoveAllSavedData").readOnly);
  EXPECT_EQ(options().Get("VersionNumber"), OptionValue(std::string("1.4.2")));
  // Enum values travel as the names given at registration, not as numbers.
  EXPECT_EQ(options().Get("Mode"), OptionValue(std::string("Walk")));
}

struct SetCase {
  const char* property;
  OptionValue value;
  OptionValue expected;
};

TEST_F(DebugPanelTest, SetClampsNumbersIntoTheirRangeWithoutSnapping) {
  // Speed 3.25 lies between two increments of 0.5 and stays as it is, and the integer 4 is
  // accepted for a float and reads back as 4.0. Lives 9 becomes 5 and 0 becomes 1, the two ends of
  // its range.
  const SetCase cases[] = {
      {"Speed", 12.0, 10.0}, {"Speed", -1.0, 0.0},    {"Speed", 3.25, 3.25},
      {"Speed", 4, 4.0},     {"Lives", 9, 5},         {"Lives", 0, 1},
      {"Lives", 4, 4},       {"GodMode", true, true}, {"Mode", std::string("Fly"), std::string("Fly")},
  };
  for (const auto& c : cases) {
    options().Set(c.property, c.value);
    EXPECT_EQ(options().Get(c.property), c.expected) << c.property << " set to index " << c.value.index();
  }
  EXPECT_EQ(object.mode, Mode::Fly);
}

struct StepCase {
  const char* property;
  OptionValue from;
  int steps;
  OptionValue expected;
};

TEST_F(DebugPanelTest, StepMovesByTheIncrementAndStaysInRange) {
  // Three increments of 0.5 take 2.0 to 3.5, while 9.75 plus one increment is cut to 10.0. Lives
  // declares no increment and moves by 1 per step, so 4 plus 7 stops at 5.
  const StepCase cases[] = {
      {"Speed", 2.0, 3, 3.5}, {"Speed", 9.75, 1, 10.0}, {"Speed", 0.25, -1, 0.0},
      {"Lives", 2, 2, 4},     {"Lives", 1, -1, 1},      {"Lives", 4, 7, 5},
  };
  for (const auto& c : cases) {
    // Setting the start value first makes each case independent of the one before it.
    options().Set(c.property, c.from);
    options().Step(c.property, c.steps);
    EXPECT_EQ(options().Get(c.property), c.expected) << c.property << " stepped " << c.steps;
  }
}

TEST_F(DebugPanelTest, PressingAnActionRunsItAndReadOnlyValuesFollowTheObject) {
  EXPECT_EQ(options().Get("BuildNumber"), OptionValue(43));
  options().Press("RemoveAllSavedData");
  // An action has no value to compare, so the second press runs it again although `saves` is
  // already 0.
  options().Press("RemoveAllSavedData");
  EXPECT_EQ(object.wipes, 2);
  EXPECT_EQ(options().Get("BuildNumber"), OptionValue(40));
  options().Press("SendCustomEvent");
  EXPECT_EQ(object.analyticsSent, 1);
}

TEST_F(DebugPanelTest, MisuseThrowsNamingTheOption) {
  struct Misuse {
    const char* name;
    std::function<void()> call;
    const char* mentions;
  };
  // Options are found by registered name, so the display name 'Walk speed' counts as unknown. A
  // double is refused for the int option Lives even when it lies within the range, although an int
  // is accepted for a float.
  const Misuse cases[] = {
      {"set read-only", [&] { options().Set("BuildNumber", 1); }, "read-only"},
      {"unknown", [&] { options().Set("Walk speed", 1.0); }, "no option 'Walk speed'"},
      {"wrong kind", [&] { options().Set("Lives", 2.5); }, "Lives"},
      {"unknown enum value", [&] { options().Set("Mode", std::string("Swim")); }, "Swim"},
      {"press a property", [&] { options().Press("Speed"); }, "Speed"},
      {"read an action", [&] { options().Get("SendCustomEvent"); }, "Press it"},
      {"step a bool", [&] { options().Step("GodMode", 1); }, "GodMode"},
      {"range on a bool", [&] { options().Property<bool>("B", [] { return true; }).Range(0, 1); }, "'B'"},
      {"described twice", [&] { options().Action("SendCustomEvent", [] {}); }, "twice"},
      {"added twice", [&] { panel().Add(object.options); }, "already"},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      // Reached only when the call did not throw. ADD_FAILURE records that and lets the loop go on
      // to the remaining cases, where FAIL would leave the test.
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << c.name << ": " << e.what();
    }
  }
  // Refused values must not reach the setters, so both members still hold their initial values.
  EXPECT_EQ(object.lives, 3);
  EXPECT_EQ(object.mode, Mode::Walk);
}

TEST_F(DebugPanelTest, EveryChangeIsAnnouncedOnce) {
  options().Set("Speed", 5.0);                 // the panel announces it
  options().Set("Lives", 4);                   // the object announces it from its setter
  options().Set("Speed", 50.0);                // clamped to 10: a change
  options().Set("Speed", 11.0);                // clamped to 10 again: no change
  options().Step("Lives", 5);                  // 5
  options().Set("GodMode", false);             // unchanged
  options().NotifyPropertyChanged("GodMode");  // the object changed it by itself
  // Seven calls give five announcements: the second clamp to 10 and the unchanged GodMode stay
  // quiet, while stepping Lives from 4 stops at 5 and still counts as a change.
  EXPECT_EQ(changes, (std::vector<std::string>{"Speed", "Lives", "Speed", "Lives", "GodMode"}));
}

TEST_F(DebugPanelTest, ForgetsContainersThatAreGoneOrRemoved) {
  auto other = std::make_shared<OptionsContainer>("Other");
  other->Property<int>("X", [] { return 1; });
  panel().Add(other);
  EXPECT_EQ(panel().Containers().size(), 2u);
  // This was the last shared pointer, so the container disappears from the panel without a call to
  // Remove.
  other.reset();
  EXPECT_EQ(panel().Containers().size(), 1u);
  EXPECT_EQ(panel().Find("Other"), nullptr);
  panel().Remove(options());
  // The container lives on in `object` and can still announce changes, but after Remove the panel
  // must not pass them on.
  options().NotifyPropertyChanged("Speed");
  EXPECT_TRUE(panel().Containers().empty());
  EXPECT_TRUE(changes.empty());
}

}  // namespace
