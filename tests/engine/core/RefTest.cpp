/*
 * Checks that a weak reference to an object or component reads empty once its target is destroyed,
 * and that empty references compare equal.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "support/TestWorld.h"

namespace {

struct IThing {
  virtual ~IThing() = default;
  virtual int Value() const = 0;
};

// IThing has no engine base, so a reference to it must still follow the component's lifetime
// through an unrelated interface.
struct Thing : engine::Behaviour, IThing {
  int Value() const override { return 7; }
};

TEST(RefTest, ReadsEmptyOnceTheTargetIsDestroyedEvenIfTheSlotIsReused) {
  test::TestWorld t;
  engine::GameObject& first = t.Create("first");
  engine::Ref<engine::GameObject> ref(first);
  EXPECT_EQ(ref.Get(), &first);
  t.World().DestroyImmediate(first);
  EXPECT_FALSE(ref);
  // If this object takes over the freed slot, a check for an occupied slot alone would bring the
  // old reference back to life.
  engine::GameObject& second = t.Create("second");
  EXPECT_EQ(ref.Get(), nullptr) << "a new object in the same slot has a new generation";
  EXPECT_TRUE(engine::Ref<engine::GameObject>(second));
}

TEST(RefTest, WorksForInterfacesOfComponents) {
  test::TestWorld t;
  auto& go = t.Create("go");
  auto& thing = go.AddComponent<Thing>();
  engine::Ref<IThing> ref(static_cast<IThing*>(&thing));
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->Value(), 7);
  t.World().DestroyImmediate(thing);
  EXPECT_FALSE(ref);
}

TEST(RefTest, DefaultAndNullAreEmpty) {
  engine::Ref<engine::GameObject> a;
  engine::Ref<engine::GameObject> b = nullptr;
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_TRUE(a == b);
}

}  // namespace
