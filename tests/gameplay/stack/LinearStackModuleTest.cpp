// The glove pile: where each object goes, what leaves first, what the capacity means, and the
// frame-by-frame clearing.
#include "gameplay/stack/LinearStackModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/stack/FollowXZ.h"
#include "gameplay/support/PowerScene.h"

namespace playtest {
namespace {

using Stackyard::Player::LinearStackModule;

class Stack : public PowerScene, public ::testing::Test {
 protected:
  Stack() {
    engine::GameObject& player = Object("Player", {2, 0, 5});
    rootObject = &Object("StackRoot", {2, 1, 5}, &player.GetTransform());
    stack = &player.AddComponent<LinearStackModule>();
    stack->stackRoot = &rootObject->GetTransform();
  }
  engine::GameObject& Push(const std::string& name) {
    engine::GameObject& go = Object(name, {9, 9, 9});
    // The far position and the 45 degree turn ensure that the later checks on position and
    // rotation can pass only if Push() resets both.
    go.GetTransform().SetEulerAngles({0, 45, 0});
    stack->Push(go);
    return go;
  }
  // Height of each stacked object above the root, bottom first, and their names.
  std::vector<std::string> Pile() const {
    std::vector<std::string> out;
    // The root is at y = 1, hence the subtraction: an object at y = 1.4 reads 0.4.
    for (const auto& ref : stack->resourcePreviews)
      out.push_back(ref->Name() + Format("@%.1f", ref->GetTransform().Position().y - 1.0f));
    return out;
  }

  engine::GameObject* rootObject = nullptr;
  LinearStackModule* stack = nullptr;
};

TEST_F(Stack, ObjectsPileUpOneGapApartUnrotatedOnTheRoot) {
  engine::GameObject& a = Push("a");
  Push("b");
  Push("c");
  EXPECT_EQ(Pile(), (std::vector<std::string>{"a@0.0", "b@0.2", "c@0.4"}));
  EXPECT_EQ(a.GetTransform().Parent(), &rootObject->GetTransform());
  EXPECT_FLOAT_EQ(a.GetTransform().Position().x, 2.0f);
  EXPECT_FLOAT_EQ(a.GetTransform().Position().z, 5.0f);
  EXPECT_EQ(a.GetTransform().LocalRotation(), engine::IdentityRotation());
  EXPECT_NEAR(stack->GetOpenPosition().y - 1.0f, 0.6f, 1e-5f);
}

TEST_F(Stack, PopTakesTheTopAndTheNextPushTakesItsPlace) {
  Push("a");
  Push("b");
  engine::GameObject& c = Push("c");
  EXPECT_EQ(stack->Pop(), &c);
  Push("d");
  EXPECT_EQ(Pile(), (std::vector<std::string>{"a@0.0", "b@0.2", "d@0.4"}));
}

TEST_F(Stack, PoppingAMiddleObjectLeavesTheOthersWhereTheyAre) {
  Push("a");
  engine::GameObject& b = Push("b");
  Push("c");
  EXPECT_EQ(stack->Pop(1), &b);
  // The hole is not closed: c stays at 0.4, while the open position falls by one gap, from 0.6 to
  // 0.4.
  EXPECT_EQ(Pile(), (std::vector<std::string>{"a@0.0", "c@0.4"}));
  EXPECT_NEAR(stack->GetOpenPosition().y - 1.0f, 0.4f, 1e-5f);
}

TEST_F(Stack, IndicesOutsideThePileGiveNothing) {
  Push("a");
  EXPECT_FALSE(stack->CanPop(1));
  EXPECT_FALSE(stack->CanPop(-1));
  EXPECT_EQ(stack->Pop(1), nullptr);
  EXPECT_EQ(stack->Pop(-1), nullptr);
  stack->Pop();
  EXPECT_EQ(stack->Pop(), nullptr);
  // Popping the empty pile must not take another gap off the height, which would make it -0.2.
  EXPECT_FLOAT_EQ(stack->_lastStackHeight, 0.0f);
}

TEST_F(Stack, CapacityIsOnlyReportedPushStillStacksBeyondIt) {
  stack->maxStack = 2;
  Push("a");
  EXPECT_TRUE(stack->CanPush());
  Push("b");
  // Two of two places are taken, so CanPush() says no, but Push() does not enforce it; a caller
  // that wants the limit must check first.
  EXPECT_FALSE(stack->CanPush());
  Push("c");
  EXPECT_EQ(stack->Count(), 3);
}

TEST_F(Stack, APoppedFollowerStopsFollowing) {
  engine::GameObject& a = Push("a");
  auto& follow = a.AddComponent<Stackyard::Helper::FollowXZ>();
  follow.Init(1.0f, &rootObject->GetTransform(), 0, 0.0f);
  stack->Pop();
  // The object outlives the pop, so its follower must let go of the target or it could keep moving
  // towards the stack.
  EXPECT_FALSE(follow._toFollow.Get());
}

TEST_F(Stack, ClearDestroysTopFirstOneAFrame) {
  engine::Ref<engine::GameObject> a(Push("a")), b(Push("b")), c(Push("c"));
  stack->Clear();  // the top goes at once (destroyed at the end of the frame), the rest a frame each
  EXPECT_FLOAT_EQ(stack->_lastStackHeight, 0.0f);
  // Here c has left the list although it is destroyed only at the frame's end; a and b wait for
  // the following frames, while the height is already 0.
  EXPECT_EQ(stack->Count(), 2);
  t.Frame();
  EXPECT_FALSE(c.Get());
  EXPECT_EQ(stack->Count(), 1);
  EXPECT_TRUE(a.Get());
  t.Frame();
  EXPECT_FALSE(a.Get() || b.Get());
  EXPECT_TRUE(stack->resourcePreviews.empty());
}

TEST_F(Stack, HideAndShowSwitchEveryObject) {
  engine::GameObject& a = Push("a");
  engine::GameObject& b = Push("b");
  stack->Hide();
  EXPECT_FALSE(a.ActiveSelf() || b.ActiveSelf());
  stack->Show();
  EXPECT_TRUE(a.ActiveSelf() && b.ActiveSelf());
}

// FollowXZ: stay when close, jump when far, otherwise clamped steps over the ground.
struct FollowCase {
  const char* name;
  engine::Vector3 from;
  float deltaTime;
  engine::Vector3 expected;
};
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }
class FollowTest : public PowerScene, public ::testing::TestWithParam<FollowCase> {};

TEST_P(FollowTest, StepsTowardsTheTarget) {
  engine::GameObject& target = Object("Target", {0, 0, 0});
  engine::GameObject& follower = Object("Follower", GetParam().from);
  auto& follow = follower.AddComponent<Stackyard::Helper::FollowXZ>();
  follow.Init(1.95f, &target.GetTransform(), 1, 0.3f);  // speed 2 with the sibling's extra 0.05
  follow.UpdatePosition(GetParam().deltaTime);
  const engine::Vector3 at = follower.GetTransform().Position();
  EXPECT_NEAR(at.x, GetParam().expected.x, 1e-5f);
  EXPECT_NEAR(at.y, GetParam().expected.y, 1e-5f);
  EXPECT_NEAR(at.z, GetParam().expected.z, 1e-5f);
}

// The speed is 2. At 0.8 away, 0.5 s would give a step of 1.0, clamped to 0.2, which ends at 0.6;
// at 0.5 away, 0.05 s gives 0.1, unclamped, and ends at 0.4. Stepping puts y at the 0.3 offset,
// but the far jump lands on the target itself, at y = 0.
INSTANTIATE_TEST_SUITE_P(
    Stack, FollowTest,
    ::testing::Values(
        FollowCase{"CloseStays", {0.2f, 0.05f, 0.0f}, 0.5f, {0.2f, 0.05f, 0.0f}},
        FollowCase{"FarJumps", {3.0f, 1.0f, 0.0f}, 0.5f, {0.0f, 0.0f, 0.0f}},
        FollowCase{"BetweenStepsClampedAndHoldsItsHeight", {0.8f, 0.0f, 0.0f}, 0.5f, {0.6f, 0.3f, 0.0f}},
        FollowCase{"ShortStepIsNotClamped", {0.0f, 0.0f, 0.5f}, 0.05f, {0.0f, 0.3f, 0.4f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace playtest
