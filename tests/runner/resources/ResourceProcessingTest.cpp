/*
 * Checks the arithmetic of a single ResourceEntity and the choice ResourceProcessor_Max makes from
 * a list of them. The entities are built directly, so no scene or content is needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "runner/resources/ResourceEntity.h"
#include "runner/resources/ResourceProcessor_Max.h"

namespace {

using Qorvex::Runner::ResourceEntity;
using Qorvex::Runner::ResourceProcessor_Max;

// Rounding up moves negative values towards zero, so -1.5 gives -1. Values beyond the int range
// end at its nearest limit and NaN gives 0, since converting them directly would be undefined in
// C++.
TEST(ResourceEntityTest, CurrentIntRoundsUp) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float value;
    int expected;
  } cases[] = {{2.1f, 3},
               {2.0f, 2},
               {0.0f, 0},
               {-0.5f, 0},
               {-1.5f, -1},
               {1e20f, std::numeric_limits<int>::max()},
               {-1e20f, std::numeric_limits<int>::min()},
               {nan, 0}};
  for (const auto& c : cases) EXPECT_EQ(ResourceEntity(1, c.value).CurrentInt(), c.expected) << c.value;
}

TEST(ResourceEntityTest, GainAndDropHaveNoLimits) {
  ResourceEntity e(4, 1.0f);
  e.Drop(3.0f);
  EXPECT_EQ(e.Value(), -2.0f);
  e.Gain(0.5f);
  EXPECT_EQ(e.Value(), -1.5f);
  EXPECT_EQ(e.id, 4);
}

struct MaxCase {
  const char* name;
  std::vector<float> values;
  // Empty if no entity should win and the result is null.
  std::optional<std::size_t> picked;  // index into the list
};
void PrintTo(const MaxCase& c, std::ostream* os) { *os << c.name; }

class ProcessorMaxTest : public ::testing::TestWithParam<MaxCase> {};

TEST_P(ProcessorMaxTest, PicksTheEarliestLargestPositiveEntity) {
  std::vector<ResourceEntity> entities;
  for (float v : GetParam().values) entities.emplace_back(static_cast<int>(entities.size()), v);
  // The processor is a temporary, but the result points into entities, which lives on.
  const ResourceEntity* picked = ResourceProcessor_Max().ProcessResources(entities);
  if (!GetParam().picked) {
    EXPECT_EQ(picked, nullptr);
  } else {
    // Comparing addresses tells equal amounts apart: for 0, 3, 3, 2 it must be index 1 and not 2.
    EXPECT_EQ(picked, &entities[*GetParam().picked]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Processor, ProcessorMaxTest,
    ::testing::Values(MaxCase{"TieGoesToTheEarliest", {0, 3, 3, 2}, 1},
                      MaxCase{"NothingAboveZero", {0, -1}, std::nullopt}, MaxCase{"Empty", {}, std::nullopt},
                      MaxCase{"LargestLater", {1, 5, 2, 7, 7}, 3},
                      MaxCase{"NaNNeverWins", {std::numeric_limits<float>::quiet_NaN(), 0.5f}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
