// The world digest sees where objects are, whether they are active and what is stored, and nothing
// that two identical runs would not share.
#include <gtest/gtest.h>

#include "engine/platform/WorldHash.h"
#include "support/TestWorld.h"

namespace {

std::string HashOf(engine::World& world, std::string_view stored = "") {
  engine::WorldHash hash;
  hash.AddWorld(world);
  hash.Add("LEVELKEY", stored);
  return hash.Hex();
}

TEST(WorldHashTest, SameStateSameDigestAndEachChangeShows) {
  auto build = [](test::TestWorld& t) {
    auto& a = t.World().CreateObject("A");
    a.GetTransform().SetLocalPosition({1, 2, 3});
    auto& b = t.World().CreateObject("B");
    b.SetActive(false);
    return &a;
  };
  test::TestWorld one, two;
  engine::GameObject* a = build(one);
  build(two);
  const std::string base = HashOf(one.World(), "3");
  EXPECT_EQ(base.size(), 16u);
  EXPECT_EQ(base, HashOf(two.World(), "3"));
  EXPECT_NE(base, HashOf(one.World(), "4")) << "stored values count";

  a->GetTransform().SetLocalPosition({1, 2, 3.0001f});
  EXPECT_NE(base, HashOf(one.World(), "3")) << "a moved object counts";
  a->GetTransform().SetLocalPosition({1, 2, 3});
  EXPECT_EQ(base, HashOf(one.World(), "3"));
  a->SetActive(false);
  EXPECT_NE(base, HashOf(one.World(), "3")) << "the active flag counts";
}

}  // namespace
