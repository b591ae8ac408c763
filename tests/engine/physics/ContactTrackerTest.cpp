#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <tuple>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/ContactTracker.h"

namespace {

using engine::detail::ContactEventKind;
using engine::detail::ContactTracker;

// The tracker against a plain model (a sorted map of the pairs touching after each step), over many
// steps of pairs that start, stay and end at random, are reported more than once, and are
// forgotten while a step's events are still being read. Many pairs come and go, so the pair table
// fills, grows and empties in every pattern.
class ContactTrackerTest : public ::testing::Test, protected physics_test::PhysicsScene {};

TEST_F(ContactTrackerTest, EventsMatchAModelOfTouchingPairs) {
  constexpr int kColliders = 48;
  std::vector<engine::Collider*> colliders;
  for (int i = 0; i < kColliders; ++i)
    colliders.push_back(&Sphere(Object("C" + std::to_string(i), {0.0f, 0.0f, 0.0f}), 0.5f));

  using Key = std::tuple<std::uint64_t, std::uint64_t, bool>;  // seqA, seqB, trigger
  struct Pair {
    int a, b;
    bool trigger;
  };
  std::map<Key, Pair> touching;  // the model
  ContactTracker tracker;
  std::mt19937 random(7);
  const auto keyOf = [&](const Pair& p) {
    return Key{colliders[p.a]->Sequence(), colliders[p.b]->Sequence(), p.trigger};
  };

  for (int step = 0; step < 300; ++step) {
    // This step's pairs: most of the last step's stay, some end, some start; a few are reported
    // twice, and the deeper report must win.
    std::map<Key, std::pair<Pair, float>> now;
    for (const auto& [key, p] : touching)
      if (random() % 5 != 0) now[key] = {p, -0.1f};
    const int fresh = static_cast<int>(random() % 12);
    for (int n = 0; n < fresh; ++n) {
      int a = static_cast<int>(random() % kColliders), b = static_cast<int>(random() % kColliders);
      if (a == b) continue;
      if (a > b) std::swap(a, b);
      const Pair p{a, b, random() % 3 == 0};
      now[keyOf(p)] = {p, -0.1f};
    }
    tracker.BeginStep();
    for (auto& [pairKey, entry] : now) {
      // Plain names: clang 14 cannot capture structured bindings in a lambda.
      const auto& key = pairKey;
      const Pair& p = entry.first;
      const float depth = entry.second;
      const auto report = [&](float separation) {
        tracker.Touch(*colliders[p.a], *colliders[p.b], std::get<0>(key), std::get<1>(key), p.trigger, {}, {},
                      separation);
      };
      switch (random() % 6) {
        case 0:  // the shallower report first
          report(-0.05f);
          report(depth);
          break;
        case 1:  // the deeper one first
          report(depth);
          report(-0.05f);
          break;
        default:
          report(depth);
      }
    }

    // What the model expects: exits, enters, then stays, each in key order.
    std::vector<std::pair<ContactEventKind, Key>> expected;
    for (const auto& [key, p] : touching)
      if (!now.contains(key))
        expected.push_back(
            {p.trigger ? ContactEventKind::TriggerExit : ContactEventKind::CollisionExit, key});
    for (const auto& [key, entry] : now)
      if (!touching.contains(key))
        expected.push_back(
            {entry.first.trigger ? ContactEventKind::TriggerEnter : ContactEventKind::CollisionEnter, key});
    for (const auto& [key, entry] : now)
      if (!entry.first.trigger) expected.push_back({ContactEventKind::CollisionStay, key});

    const auto& events = tracker.EndStep();
    std::vector<std::pair<ContactEventKind, Key>> got;
    for (const auto& e : events) {
      const auto& pair = tracker.Pair(e.pair);
      got.push_back({e.kind, Key{pair.seqA, pair.seqB, pair.trigger}});
      if (e.kind == ContactEventKind::CollisionStay) {
        EXPECT_FLOAT_EQ(pair.separation, -0.1f);
      }
    }
    ASSERT_EQ(got, expected) << "step " << step;

    touching.clear();
    for (const auto& [key, entry] : now) touching[key] = entry.first;

    // Now and then a collider leaves while the events are read: its pairs of this step, exits
    // included, read as forgotten, and it touches nothing from then on.
    if (random() % 6 == 0) {
      const engine::Collider* gone = colliders[random() % kColliders];
      tracker.Forget(*gone);
      for (const auto& e : events) {
        const auto& pair = tracker.Pair(e.pair);
        EXPECT_EQ(pair.forgotten, pair.a == gone || pair.b == gone) << "step " << step;
      }
      std::erase_if(touching, [&](const auto& item) {
        return colliders[item.second.a] == gone || colliders[item.second.b] == gone;
      });
    }
    ASSERT_EQ(tracker.PairCount(), touching.size()) << "step " << step;
  }
}

}  // namespace
