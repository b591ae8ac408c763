/*
 * Builds commuters in code and checks the coat, head, extras and height each one picks as it
 * awakens. The seed fixes a whole crowd rather than a single look: commuters sharing a seed in one
 * world still differ, while a new world with that seed repeats the same sequence. The tests read
 * the picks through pointers into the world, so a Dressed is usable only while its TestWorld
 * lives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "look/variety/CommuterLook.h"
#include "support/TestWorld.h"

namespace {

using Farebolt::Look::CommuterLook;

// A commuter the way a template copy makes one: a coat renderer, three heads and two extras,
// filled in while dormant, then awakened.
struct Dressed {
  CommuterLook* look = nullptr;
  engine::render::MeshRenderer* coat = nullptr;
  std::vector<engine::GameObject*> heads, extras;
};

Dressed Dress(test::TestWorld& t, const std::vector<std::shared_ptr<const engine::render::Material>>& coats,
              int seed = 7) {
  Dressed d;
  engine::GameObject& root = t.World().CreateObject("Commuter", {.dormant = true});
  d.look = &root.AddComponent<CommuterLook>();
  d.look->seed = seed;
  d.look->coats = coats;
  engine::GameObject& body =
      t.World().CreateObject("Body", {.parent = &root.GetTransform(), .dormant = true});
  d.coat = &body.AddComponent<engine::render::MeshRenderer>();
  d.look->coatRenderers.emplace_back(d.coat);
  for (int i = 0; i < 3; ++i) {
    d.heads.push_back(&t.World().CreateObject("Head", {.parent = &body.GetTransform(), .dormant = true}));
    // The look is given transforms, while Dressed keeps the game objects so that tests can ask
    // which are active.
    d.look->heads.emplace_back(&d.heads.back()->GetTransform());
  }
  for (int i = 0; i < 2; ++i) {
    d.extras.push_back(&t.World().CreateObject("Bag", {.parent = &body.GetTransform(), .dormant = true}));
    d.look->extras.emplace_back(&d.extras.back()->GetTransform());
  }
  // Must come last: the picks are made on awakening, from the lists and seed filled in above.
  t.World().Awaken(root);
  return d;
}

std::vector<std::shared_ptr<const engine::render::Material>> Coats(int n) {
  std::vector<std::shared_ptr<const engine::render::Material>> coats;
  // The materials are blank and differ only by address, which is enough because the tests compare
  // pointers or indices.
  for (int i = 0; i < n; ++i) coats.push_back(std::make_shared<engine::render::Material>());
  return coats;
}

TEST(CommuterLookTest, EachCommuterWearsOneCoatOneHeadAndAHeightInRange) {
  test::TestWorld t;
  const auto coats = Coats(4);
  std::set<int> coatsSeen, headsSeen;
  std::set<float> heights;
  for (int n = 0; n < 24; ++n) {
    Dressed d = Dress(t, coats);
    // Stops here on -1, which the cast below would turn into a huge index.
    ASSERT_GE(d.look->CoatIndex(), 0);
    EXPECT_EQ(d.coat->materials.at(0), coats[static_cast<std::size_t>(d.look->CoatIndex())]);
    int active = 0;
    for (std::size_t i = 0; i < d.heads.size(); ++i) {
      active += d.heads[i]->ActiveSelf();
      EXPECT_EQ(d.heads[i]->ActiveSelf(), static_cast<int>(i) == d.look->HeadIndex());
    }
    EXPECT_EQ(active, 1);
    const float h = d.look->GetTransform().LocalScale().y;
    EXPECT_GE(h, 0.92f);
    EXPECT_LE(h, 1.08f);
    coatsSeen.insert(d.look->CoatIndex());
    headsSeen.insert(d.look->HeadIndex());
    heights.insert(h);
  }
  EXPECT_EQ(coatsSeen.size(), 4u) << "a crowd shows every coat";
  EXPECT_EQ(headsSeen.size(), 3u);
  // Leaves room for equal heights, asking for at least 13 different ones among 24.
  EXPECT_GT(heights.size(), 12u);
}

TEST(CommuterLookTest, TheSameSeedDressesTheSameCrowdInANewWorldAndAnotherSeedAnotherOne) {
  auto crowd = [](int seed) {
    test::TestWorld t;
    const auto coats = Coats(5);
    std::vector<int> picks;
    for (int n = 0; n < 12; ++n) {
      Dressed d = Dress(t, coats, seed);
      // Packs one commuter's picks into a number without overlap: coat 3, head 2 and only the
      // first bag gives 300 + 20 + 2 = 322.
      picks.push_back(d.look->CoatIndex() * 100 + d.look->HeadIndex() * 10 + d.extras[0]->ActiveSelf() * 2 +
                      d.extras[1]->ActiveSelf());
    }
    return picks;
  };
  EXPECT_EQ(crowd(3), crowd(3));
  EXPECT_NE(crowd(3), crowd(4));
}

TEST(CommuterLookTest, EmptyListsLeaveTheirPartsAlone) {
  test::TestWorld t;
  Dressed d = Dress(t, {});
  // With no coats to choose from the index stays at -1, and the renderer's list stays empty rather
  // than gaining a null material.
  EXPECT_EQ(d.look->CoatIndex(), -1);
  EXPECT_TRUE(d.coat->materials.empty());
}

}  // namespace
