// Plain tweens (a float field, a position or a scale, nothing to call back) run on a fast lane of
// their own. These tests hold it to the general lane's behaviour: the same values bit for bit, the
// same order, and the same answers to changes, kills and destroyed targets in the middle of a run.
// A tween with an update callback never takes the fast lane, so it serves as the reference.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Behaviour.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::TweenManager;
using engine::Vector3;

struct Floats : engine::Behaviour {
  float value = 0.0f;
};

// One object per lane; `Read` gives what its tween writes, as a vector for all kinds.
struct Subject {
  engine::GameObject* object = nullptr;
  Floats* floats = nullptr;
  Vector3 Read() const {
    const engine::Transform& t = object->GetTransform();
    return t.Position() + t.LocalScale() * 10.0f + Vector3(floats->value, 0.0f, 0.0f) * 100.0f;
  }
};

using MakeTween = std::function<Tween(TweenManager&, Subject&)>;

struct LaneCase {
  const char* name;
  MakeTween make;
};

class LanesAgree : public testing::TestWithParam<LaneCase> {
 protected:
  test::TestWorld t{0.1f};  // not exact in binary, so rounding shows if the lanes differ
  TweenManager& tweens = t.World().Module<TweenManager>();
  engine::GameObject& parent = t.Create("parent");

  Subject Make(const char* name) {
    engine::GameObject& object = t.Create(name, &parent.GetTransform());
    return {&object, &object.AddComponent<Floats>()};
  }
};

TEST_P(LanesAgree, PlainAndReferenceWriteTheSameBitsEveryFrame) {
  parent.GetTransform().SetPosition({1, 2, 3});  // world and local positions differ
  t.World().GetTime().SetTimeScale(0.5f);        // and so do scaled and real time
  Subject plain = Make("plain");
  Subject reference = Make("reference");
  int plainDone = 0;
  int referenceDone = 0;
  GetParam().make(tweens, plain).OnComplete([&] { ++plainDone; });
  GetParam().make(tweens, reference).OnComplete([&] { ++referenceDone; }).OnUpdate([] {});
  for (int frame = 1; frame <= 120; ++frame) {
    t.Frame();
    ASSERT_EQ(plain.Read(), reference.Read()) << "frame " << frame;
    ASSERT_EQ(plainDone, referenceDone) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanesAgree,
    testing::Values(
        LaneCase{"FieldEndlessYoyo",
                 [](TweenManager& m, Subject& s) {
                   return m.Field(*s.floats, s.floats->value, 1.0f, 1.3f).SetLoops(-1, LoopType::Yoyo);
                 }},
        LaneCase{"WorldMoveRestartsThenEnds",
                 [](TweenManager& m, Subject& s) {
                   return m.Move(s.object->GetTransform(), {4, -1, 2}, 0.7f)
                       .SetEase(Ease::InOutSine)
                       .SetLoops(3, LoopType::Restart);
                 }},
        LaneCase{"LocalMoveYoyoFour",
                 [](TweenManager& m, Subject& s) {
                   return m.LocalMove(s.object->GetTransform(), {-2, 5, 1}, 0.9f)
                       .SetEase(Ease::OutBounce)
                       .SetLoops(4, LoopType::Yoyo);
                 }},
        LaneCase{"LocalAxisRelative",
                 [](TweenManager& m, Subject& s) {
                   return m.LocalMoveAxis(s.object->GetTransform(), 2, 3.0f, 1.1f)
                       .SetEase(Ease::InBack)
                       .SetRelative();
                 }},
        LaneCase{"ScaleUnscaledEndless",
                 [](TweenManager& m, Subject& s) {
                   return m.Scale(s.object->GetTransform(), 2.5f, 0.6f)
                       .SetEase(Ease::OutElastic)
                       .SetUnscaled()
                       .SetLoops(-1, LoopType::Yoyo);
                 }},
        LaneCase{"FieldAfterADelay",
                 [](TweenManager& m, Subject& s) {
                   return m.Field(*s.floats, s.floats->value, -3.0f, 1.7f).SetDelay(0.35f);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// A change through the handle of a tween that has been on the fast lane for a while.
struct ChangeCase {
  const char* name;
  std::function<void(Tween&, std::vector<int>& steps, std::size_t which)> change;
};

class MidRunChanges : public test::TweenFixture, public testing::WithParamInterface<ChangeCase> {};

TEST_P(MidRunChanges, ActAsOnTheGeneralLane) {
  engine::GameObject& other = t.Create("other");
  std::vector<int> steps(2, 0);
  Tween plain = tweens.LocalMoveAxis(tr, 0, 2.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
  Tween reference =
      tweens.LocalMoveAxis(other.GetTransform(), 0, 2.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnUpdate([] {});
  t.Frames(6);  // 1.5 s: one leg done on the fast lane
  GetParam().change(plain, steps, 0);
  GetParam().change(reference, steps, 1);
  for (int frame = 1; frame <= 12; ++frame) {
    t.Frame();
    ASSERT_EQ(X(), other.GetTransform().LocalPosition().x) << "frame " << frame;
  }
  EXPECT_EQ(steps[0], steps[1]);
  EXPECT_EQ(plain.IsActive(), reference.IsActive());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MidRunChanges,
    testing::Values(
        ChangeCase{"StepCallbackCountsOnlyLegsAfterIt",
                   [](Tween& tw, std::vector<int>& steps, std::size_t i) {
                     tw.OnStepComplete([&steps, i] { ++steps[i]; });
                   }},
        ChangeCase{"NewEase", [](Tween& tw, std::vector<int>&, std::size_t) { tw.SetEase(Ease::InCubic); }},
        ChangeCase{"LoopsNowEnd",
                   [](Tween& tw, std::vector<int>& steps, std::size_t i) {
                     tw.SetLoops(3, LoopType::Restart).OnComplete([&steps, i] { steps[i] += 100; });
                   }},
        ChangeCase{"PausedThenPlayed",
                   [](Tween& tw, std::vector<int>&, std::size_t) {
                     tw.Pause();
                     tw.Play();
                     tw.Pause();
                   }},
        ChangeCase{"NowUnscaled", [](Tween& tw, std::vector<int>&, std::size_t) { tw.SetUnscaled(); }}),
    [](const auto& info) { return std::string(info.param.name); });

using FastLaneTest = test::TweenFixture;

TEST_F(FastLaneTest, AStepCallbackAddedLateFiresOnlyForLegsAfterIt) {
  int steps = 0;
  Tween swing = tweens.LocalMoveAxis(tr, 0, 2.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
  t.Frames(6);  // 1.5 s
  swing.OnStepComplete([&] { ++steps; });
  t.Frames(4);  // 2.5 s: the second leg ended
  EXPECT_EQ(steps, 1);
}

// On one transform, an absolute move followed by a relative one ends each frame at the move's
// value plus the relative step; the other way round the move starts from, and overwrites, the step.
TEST_F(FastLaneTest, TweensAdvanceInCreationOrderWhicheverLaneTheyAreOn) {
  struct Case {
    bool moveFirst;
    float xAfterTwoFrames;
  };
  for (const Case c : {Case{true, 2.0f + 0.25f}, Case{false, 0.25f * 0.5f + 4.0f * 0.5f}}) {
    SCOPED_TRACE(c.moveFirst);
    engine::Transform& mover = t.Create("mover").GetTransform();
    auto move = [&] { tweens.LocalMove(mover, {4, 0, 0}, 1.0f).SetEase(Ease::Linear); };
    auto slide = [&] { tweens.LocalMoveBy(mover, {1, 0, 0}, 1.0f).SetEase(Ease::Linear); };
    if (c.moveFirst) {
      move();
      slide();
    } else {
      slide();
      move();
    }
    t.Frames(2);  // the move is on the fast lane in the second frame, the slide never is
    EXPECT_FLOAT_EQ(mover.LocalPosition().x, c.xAfterTwoFrames);
  }
}

TEST_F(FastLaneTest, KillAllCompletesInCreationOrderAcrossLanes) {
  std::vector<std::string> order;
  auto note = [&](const char* name) { return [&order, name] { order.push_back(name); }; };
  tweens.LocalMoveAxis(tr, 0, 1.0f, 1.0f).OnComplete(note("first"));
  tweens.LocalMoveBy(tr, {0, 1, 0}, 1.0f).OnComplete(note("second"));
  tweens.Scale(tr, 2.0f, 1.0f).OnComplete(note("third"));
  t.Frames(2);
  EXPECT_EQ(tweens.KillAll(true), 3);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
}

// The completion of an earlier tween acts on a later one in the same frame, before the later one's
// turn: the later one must see it in that very frame.
struct MidFrameCase {
  const char* name;
  std::function<void(Tween& victim, engine::World&, engine::GameObject& owner)> act;
  float valueThatFrame;
  float valueLater;
  int completions;
};

class MidFrame : public test::TweenFixture, public testing::WithParamInterface<MidFrameCase> {};

TEST_P(MidFrame, ALaterFastTweenSeesWhatAnEarlierCallbackDid) {
  const MidFrameCase& c = GetParam();
  engine::GameObject& owner = t.Create("owner");
  Floats& store = box.AddComponent<Floats>();  // outlives the owner, to see that nothing is written
  Tween victim;
  int completions = 0;
  tweens.LocalMoveAxis(tr, 0, 1.0f, 0.5f).OnComplete([&] { c.act(victim, t.World(), owner); });
  victim = tweens.Field({owner, &store.value}, store.value, 4.0f, 2.0f).SetEase(Ease::Linear).OnComplete([&] {
    ++completions;
  });
  t.Frame();
  ASSERT_EQ(store.value, 0.5f);
  t.Frame();  // the first tween completes
  EXPECT_FLOAT_EQ(store.value, c.valueThatFrame);
  t.Frames(4);
  EXPECT_FLOAT_EQ(store.value, c.valueLater);
  EXPECT_EQ(completions, c.completions);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MidFrame,
    testing::Values(
        MidFrameCase{"Killed", [](Tween& v, engine::World&, engine::GameObject&) { v.Kill(); }, 0.5f, 0.5f,
                     0},
        MidFrameCase{"Completed", [](Tween& v, engine::World&, engine::GameObject&) { v.Complete(); }, 4.0f,
                     4.0f, 1},
        MidFrameCase{"OwnerDestroyed",
                     [](Tween&, engine::World& w, engine::GameObject& owner) { w.DestroyImmediate(owner); },
                     0.5f, 0.5f, 0},
        MidFrameCase{"Paused", [](Tween& v, engine::World&, engine::GameObject&) { v.Pause(); }, 0.5f, 0.5f,
                     0},
        // Stepped once that frame, at its own turn, with the new curve: InQuad(0.25) and InQuad(0.75).
        MidFrameCase{"NewEase",
                     [](Tween& v, engine::World&, engine::GameObject&) { v.SetEase(Ease::InQuad); },
                     4.0f * 0.0625f, 4.0f * 0.5625f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Ended tweens leave holes that the next compaction closes, moving the others: their handles must
// still reach them.
TEST_F(FastLaneTest, HandlesReachTheirTweensAfterOthersEndedBeforeThem) {
  Floats& a = box.AddComponent<Floats>();
  Floats& b = box.AddComponent<Floats>();
  Floats& c = box.AddComponent<Floats>();
  tweens.Field(a, a.value, 1.0f, 0.5f);
  Tween first = tweens.Field(b, b.value, 8.0f, 2.0f).SetEase(Ease::Linear);
  Tween second = tweens.Field(c, c.value, 8.0f, 2.0f).SetEase(Ease::Linear);
  t.Frames(2);  // the short one ends on the second frame
  ASSERT_EQ(tweens.ActiveCount(), 2);
  second.Pause();
  t.Frames(2);
  EXPECT_EQ(b.value, 4.0f);
  EXPECT_EQ(c.value, 2.0f);
  first.Kill();
  second.Play();
  t.Frame();
  EXPECT_EQ(b.value, 4.0f);
  EXPECT_EQ(c.value, 3.0f);
  EXPECT_EQ(tweens.ActiveCount(), 1);
}

// Float setters are kept in blocks of their own beside the records: past the first block every
// tween still calls its own setter, and a record taken again calls the new tween's setter only.
TEST_F(FastLaneTest, EverySetterTweenCallsItsOwnSetterPastTheFirstBlockAndAfterReuse) {
  constexpr int kCount = 1500;  // more records than one block holds
  auto make = [&](std::vector<float>& out, float sign) {
    std::vector<Tween> made;
    for (int i = 0; i < kCount; ++i)
      made.push_back(tweens
                         .Float(
                             box, [&out, i] { return out[i]; }, [&out, i](float v) { out[i] = v; },
                             sign * static_cast<float>(i + 1), 1.0f)
                         .SetEase(Ease::Linear));
    return made;
  };
  std::vector<float> first(kCount, 0.0f);
  std::vector<Tween> handles = make(first, 1.0f);
  t.Frames(2);  // half way, on the fast lane since their first step
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(first[i], 0.5f * static_cast<float>(i + 1)) << "tween " << i;
  for (Tween& h : handles) h.Kill();
  t.Frame();
  std::vector<float> second(kCount, 0.0f);
  make(second, -1.0f);
  t.Frames(2);
  for (int i = 0; i < kCount; ++i) {
    ASSERT_EQ(first[i], 0.5f * static_cast<float>(i + 1)) << "a killed tween's setter ran, tween " << i;
    ASSERT_EQ(second[i], -0.5f * static_cast<float>(i + 1)) << "tween " << i;
  }
}

}  // namespace
