// The visual pick by a fraction.
#include <gtest/gtest.h>

#include <memory>

#include "gameplay/stack/visuals/ResourceData.h"
#include "gameplay/support/PowerScene.h"

namespace playtest {
namespace {

using Farebolt::Visuals::ResourceData;
using Farebolt::Visuals::ResourceVisualData;

// Pairs a fraction with the list index it should pick, and runs each pair against a list of four
// templates. A separate test covers the lookups that have nothing to return.
struct PickCase {
  float value;
  int index;  // -1: none
};
class PickTest : public PowerScene, public ::testing::TestWithParam<PickCase> {};

TEST_P(PickTest, PicksByTheFractionClampedToTheList) {
  ResourceVisualData four;
  for (const char* name : {"v0", "v1", "v2", "v3"})
    four.resourceVisuals.push_back(
        Template(std::string("templates/") + name, std::string(R"({"name": ")") + name + "\"}"));
  const auto picked = four.GetVisual(GetParam().value);
  ASSERT_NE(picked, nullptr);
  // Compares the pointers themselves, so the pick must be the very template in the list, not a
  // copy.
  EXPECT_EQ(picked, four.resourceVisuals[static_cast<std::size_t>(GetParam().index)]);
}

// With four entries, 0.5 gives 2 and 0.999 gives 3.996, cut to 3; 1.0 would give 4 and is held at
// 3, as is 7.0, while -0.1 is held at 0.
INSTANTIATE_TEST_SUITE_P(Visuals, PickTest,
                         ::testing::Values(PickCase{0.0f, 0}, PickCase{0.5f, 2}, PickCase{0.999f, 3},
                                           PickCase{1.0f, 3}, PickCase{-0.1f, 0}, PickCase{7.0f, 3}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Visuals, EmptyListsAndUnknownVariationsGiveNone) {
  EXPECT_EQ(ResourceVisualData{}.GetVisual(0.5f), nullptr);
  ResourceData data;
  EXPECT_EQ(data.GetVisual(0.5f, 0), nullptr);
  // Now variation 0 exists but its own list is empty, while 1 and -1 lie outside the outer list;
  // each gives null.
  data.resourceVisuals.push_back(std::make_shared<ResourceVisualData>());
  EXPECT_EQ(data.GetVisual(0.5f, 0), nullptr);
  EXPECT_EQ(data.GetVisual(0.5f, 1), nullptr);
  EXPECT_EQ(data.GetVisual(0.5f, -1), nullptr);
}

}  // namespace
}  // namespace playtest
