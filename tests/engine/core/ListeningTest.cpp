// A Listening token takes its callback out of its owner's list when reset, when it listens anew and
// when it goes, and leaves a list alone once its owner has been destroyed with it.
#include "engine/core/Listening.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

namespace {

class Announcer : public engine::Component {
 public:
  engine::CallbackList<void(int)> said;
};

TEST(ListeningTest, TheCallbackLeavesTheListWhenTheTokenResetsRelistensOrGoes) {
  test::TestWorld t;
  auto& a = t.Create("A").AddComponent<Announcer>();
  auto& b = t.Create("B").AddComponent<Announcer>();
  int heard = 0;
  {
    engine::Listening token;
    token.Listen(a, a.said, [&](int n) { heard += n; });
    a.said.Invoke(1);
    EXPECT_EQ(heard, 1);
    token.Listen(b, b.said, [&](int n) { heard += 10 * n; });  // the first callback goes
    EXPECT_EQ(a.said.Count(), 0u);
    b.said.Invoke(1);
    EXPECT_EQ(heard, 11);
    token.Reset();
    EXPECT_EQ(b.said.Count(), 0u);
    token.Listen(a, a.said, [&](int n) { heard += n; });
  }
  EXPECT_EQ(a.said.Count(), 0u);  // gone with the token
}

TEST(ListeningTest, AListDestroyedWithItsOwnerIsNotTouchedAgain) {
  test::TestWorld t;
  engine::GameObject& owner = t.Create("Owner");
  auto& a = owner.AddComponent<Announcer>();
  engine::Listening token;
  token.Listen(a, a.said, [](int) {});
  EXPECT_TRUE(token.Active());
  t.World().DestroyImmediate(owner);
  EXPECT_FALSE(token.Active());
  token.Reset();  // the sanitizers would see a write into the freed list here
}

// A world module's list has no owner object; a token moved into a vector carries its callback.
TEST(ListeningTest, AnOwnerlessListAndAMovedTokenEndTheirCallbackOnce) {
  engine::CallbackList<void(int)> moduleList;
  int heard = 0;
  std::vector<engine::Listening> tokens;
  {
    engine::Listening token;
    token.Listen(moduleList, [&](int n) { heard += n; });
    tokens.push_back(std::move(token));
    EXPECT_FALSE(token.Active());
  }  // the moved-from token leaves the callback where it is
  tokens.emplace_back().Listen(moduleList, [&](int n) { heard += 10 * n; });
  moduleList.Invoke(1);
  EXPECT_EQ(heard, 11);
  tokens[0] = std::move(tokens[1]);  // the first callback goes, the second stays
  EXPECT_EQ(moduleList.Count(), 1u);
  tokens.clear();
  EXPECT_EQ(moduleList.Count(), 0u);
}

}  // namespace
