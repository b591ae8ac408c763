/*
 * Checks sequences, which place tweens, intervals and callbacks on one timeline and play them as a
 * unit. Append adds at the end, Join starts beside the part appended last, and InsertCallback
 * takes a time of its own. A sequence has to be put together before it starts playing, from finite
 * tweens that haven't started.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"

namespace {

using engine::Ease;
using engine::Vector3;

class SequenceTest : public test::TweenFixture {
 protected:
  std::vector<std::string> log;
  // Each entry: what happened and at which frame.
  std::function<void()> Note(std::string what) {
    // The frame is read when the callback fires, not when Note is called.
    return [this, what] { log.push_back(what + "@" + std::to_string(t.World().GetTime().FrameCount())); };
  }
};

TEST_F(SequenceTest, PartsAndCallbacksRunInTimelineOrder) {
  engine::Sequence seq = tweens.CreateSequence();
  seq.Append(tweens.LocalMoveAxis(tr, 0, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete(Note("moved")))
      .AppendCallback(Note("after move"))
      .AppendInterval(0.25f)
      .Append(tweens.Scale(tr, 3.0f, 0.5f).SetEase(Ease::Linear).OnComplete(Note("scaled")))
      .Join(tweens.LocalMoveAxis(tr, 1, 2.0f, 0.25f).SetEase(Ease::Linear))
      .InsertCallback(0.0f, Note("start"));
  seq.OnComplete(Note("sequence"));
  // 0.5 move + 0.25 interval + 0.5 scale. The joined move runs beside the scale and adds nothing.
  EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);

  t.Frame();
  EXPECT_EQ(X(), 0.5f);
  t.Frames(2);  // 0.75 s: the interval
  EXPECT_EQ(tr.LocalScale(), Vector3(1.0f));
  t.Frame();  // 1.0 s: scale and the joined y move start together
  // The scale began at 0.75 s, so a quarter second is half of its way from 1 to 3, while the
  // shorter joined move is already done.
  EXPECT_FLOAT_EQ(tr.LocalScale().x, 2.0f);
  EXPECT_FLOAT_EQ(tr.LocalPosition().y, 2.0f);
  t.Frames(3);
  EXPECT_EQ(tr.LocalScale(), Vector3(3.0f));
  // "start" was added last but comes first, because position on the timeline decides. 1.25 s is
  // frame 5, where the last part reports before the sequence does.
  EXPECT_THAT(log, testing::ElementsAre("start@1", "moved@2", "after move@2", "scaled@5", "sequence@5"));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, APartStartsFromTheValueItFindsWhenItsTurnComes) {
  engine::Sequence seq = tweens.CreateSequence();
  seq.Append(tweens.LocalMoveAxis(tr, 0, 4.0f, 0.5f))
      .Append(tweens.LocalMoveAxis(tr, 0, 2.0f, 0.5f).SetEase(Ease::Linear));
  t.Frames(3);
  // The second part takes 4 as its start at 0.5 s. Reading the start at creation would give 1
  // here.
  EXPECT_FLOAT_EQ(X(), 3.0f) << "halfway from 4, not from 0";
}

TEST_F(SequenceTest, RestartLoopsRewindThePartsAndKillAllEndsTheSequence) {
  int passes = 0;
  engine::Sequence seq = tweens.CreateSequence();
  seq.Append(tweens.LocalMoveAxis(tr, 0, 1.0f, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] { ++passes; });
  seq.SetLoops(-1);
  t.Frames(2);
  EXPECT_EQ(passes, 1);
  t.Frame();
  EXPECT_EQ(X(), 0.5f) << "the second pass starts again from the start value";
  t.Frames(5);
  // Eight frames in all, two to a pass.
  EXPECT_EQ(passes, 4);
  // The sequence counts as one; its part isn't counted separately.
  EXPECT_EQ(tweens.KillAll(), 1);
  t.Frames(2);
  EXPECT_EQ(passes, 4);
}

TEST_F(SequenceTest, KillingAPartsTargetEndsOnlyThatPart) {
  engine::GameObject& other = t.Create("other");
  engine::Sequence seq = tweens.CreateSequence();
  seq.Append(tweens.LocalMoveAxis(tr, 0, 1.0f, 0.5f).SetEase(Ease::Linear))
      .Join(tweens.LocalMoveAxis(other.GetTransform(), 0, 1.0f, 0.5f).SetEase(Ease::Linear))
      .OnComplete(Note("done"));
  t.Frame();
  EXPECT_EQ(tweens.Kill(other), 1);
  t.Frames(2);
  EXPECT_EQ(X(), 1.0f);
  // One of the two frames it needed had run, and the kill leaves the value there.
  EXPECT_EQ(other.GetTransform().LocalPosition().x, 0.5f);
  // The sequence still finishes at its planned time with one part gone.
  EXPECT_THAT(log, testing::ElementsAre("done@2"));
}

TEST_F(SequenceTest, MisuseFailsWithAMessage) {
  // Looping without end, it has no finishing time after which a next part could be placed.
  engine::Tween endless = tweens.LocalMoveAxis(tr, 0, 1.0f, 1.0f).SetLoops(-1);
  engine::Sequence seq = tweens.CreateSequence();
  EXPECT_THROW(seq.Append(endless), std::logic_error);
  engine::Tween running = tweens.Scale(tr, 2.0f, 1.0f);
  t.Frame();
  EXPECT_THROW(seq.Append(running), std::logic_error) << "started already";
  engine::Sequence fresh = tweens.CreateSequence();
  engine::Tween part = tweens.Scale(tr, 2.0f, 1.0f);
  fresh.Append(part);
  EXPECT_THROW(fresh.Append(part), std::logic_error) << "already a part";
  EXPECT_THROW(part.SetDelay(1.0f), std::logic_error);
  t.Frame();
  EXPECT_THROW(fresh.AppendInterval(1.0f), std::logic_error) << "playing already";
  // A default-made handle refers to no sequence, and using it to build throws.
  EXPECT_THROW(engine::Sequence().AppendInterval(1.0f), std::logic_error);
}

}  // namespace
