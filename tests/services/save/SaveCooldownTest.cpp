/*
 * Checks when a save request reaches the disk, given its mode and a cooldown window. The fixture's
 * clock is set by hand, so every case is a timeline of requests at exact times. After each request
 * the test compares the callback, the file, the version counter and the value in memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveTestSupport.h"

namespace savetest {
namespace {

// One request: the clock time in seconds, its mode, and whether it must write.
struct Step {
  double time;
  SaveMode mode;
  bool writes;
};

struct CooldownCase {
  const char* name;
  bool cooldown;
  std::vector<Step> steps;
};

class SaveCooldown : public SaveFixture, public ::testing::WithParamInterface<CooldownCase> {};

// Each step stores its index; a step that writes must leave exactly the latest value on disk, with the
// counter one further, and call back; one that does not must leave the file and call nothing.
TEST_P(SaveCooldown, WritesOnlyWhereTheModeAndWindowAllow) {
  // The window is 1 second; the flag decides whether it applies at all.
  auto save = Loaded("SaveData", GetParam().cooldown, 1.0f, /*hash=*/false);
  // The first write is expected to store version 0, so counting starts one below.
  int expectedVersion = -1;
  for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
    const Step& step = GetParam().steps[i];
    SCOPED_TRACE("step " + std::to_string(i));
    now_ = step.time;
    const std::string before = Read();
    bool called = false;
    // `called` takes the value passed to the callback, so it becomes true when the callback runs
    // and reports success.
    save->SetValue("step", static_cast<int>(i), step.mode, [&](bool saved) { called = saved; });
    EXPECT_EQ(called, step.writes);
    if (step.writes) {
      ++expectedVersion;
      EXPECT_EQ(ReadJson()["step"], std::to_string(i));
      EXPECT_EQ(ReadJson()["_v"], std::to_string(expectedVersion));
    } else {
      EXPECT_EQ(Read(), before);
    }
    EXPECT_EQ(save->GetValue("step", -1), static_cast<int>(i));  // memory always has the change
  }
}

// With the cooldown on, the forced write at 5.6 restarts the window: 6.5 is 1.5 s after the first
// write but 0.9 s after the forced one, so it is held back. At 6.7 the window is over, yet Skip
// still does not write; the Normal request at 6.8 does.
INSTANTIATE_TEST_SUITE_P(Windows, SaveCooldown,
                         ::testing::Values(CooldownCase{"CooldownOn",
                                                        true,
                                                        {{5.0, SaveMode::Normal, true},
                                                         {5.2, SaveMode::Normal, false},
                                                         {5.4, SaveMode::Skip, false},
                                                         {5.6, SaveMode::Force, true},
                                                         {6.5, SaveMode::Normal, false},
                                                         {6.7, SaveMode::Skip, false},
                                                         {6.8, SaveMode::Normal, true}}},
                                           CooldownCase{"CooldownOff",
                                                        false,
                                                        {{5.0, SaveMode::Normal, true},
                                                         {5.1, SaveMode::Normal, true},
                                                         {5.2, SaveMode::Skip, false},
                                                         {5.3, SaveMode::Force, true}}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace savetest
