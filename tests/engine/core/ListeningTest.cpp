// A Listening token takes its callback out of its owner's list when reset, when it listens anew and
// when it goes, and leaves a list alone once its owner has been destroyed with it.
#include "engine/core/Listening.h"

#include <gtest/gtest.h>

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

}  // namespace
