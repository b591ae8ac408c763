/*
 * Checks a progress bar's value and the tweens that drive alpha and fill, reading each result back
 * from the bar, image or canvas group it lands in. The bar sits on the same object as its fill
 * image. Time moves by t.Frame(), a quarter second a step, so a half-second linear tween is
 * halfway after one frame and at its end after two.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Progressor.h"
#include "engine/ui/UiTweens.h"

namespace {

using engine::ui::Image;
using engine::ui::Progressor;

class ProgressAndTweensTest : public test::UiFixture {
 protected:
  // Must stay declared before bar, whose initialiser adds the Progressor to this image's object.
  Image& fill = ImageElement("fill", {0, 0}, {100, 10});
  Progressor& bar = fill.GetGameObject().AddComponent<Progressor>();
};

TEST_F(ProgressAndTweensTest, ProgressValuesAreClampedToZeroToOne) {
  bar.fillImage = &fill;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float in, out;
  } cases[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.5f, 0.0f}, {nan, 0.0f}, {1.0f, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    bar.SetValue(c.in);
    EXPECT_EQ(bar.Value(), c.out);
    EXPECT_EQ(fill.FillAmount(), c.out);
  }
}

TEST_F(ProgressAndTweensTest, AnAnimatedProgressMovesFromWhereItIs) {
  bar.animateValue = true;
  bar.animationDuration = 0.5f;
  bar.ease = engine::Ease::Linear;
  std::vector<float> heard;
  bar.onValueChanged.Add([&](float v) { heard.push_back(v); });
  // The target is clamped to 1 at once, while the value stays at 0 until a frame runs.
  bar.SetValue(2.0f);
  EXPECT_EQ(bar.TargetValue(), 1.0f);
  EXPECT_EQ(bar.Value(), 0.0f);
  t.Frame();
  bar.SetValue(0.0f);  // interrupts at 0.5 and heads back
  t.Frames(2);
  // The way back takes a fresh half second from 0.5, hence steps of 0.25. The SetValue calls add
  // no entries of their own.
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 0.25f, 0.0f}));
  bar.SetValueInstant(0.75f);
  t.Frame();
  EXPECT_EQ(bar.Value(), 0.75f);
}

TEST_F(ProgressAndTweensTest, FadeAndFillTweensReachTheirEndsWithinRange) {
  auto& group = fill.GetGameObject().AddComponent<engine::ui::CanvasGroup>();
  fill.type = engine::ui::ImageType::Filled;
  fill.SetFillAmount(0.0f);
  engine::ui::UiTweens::Fade(tweens, group, 0.0f, 0.5f).SetEase(engine::Ease::Linear);
  engine::ui::UiTweens::Fill(tweens, fill, 1.0f, 0.5f).SetEase(engine::Ease::Linear);
  t.Frame();
  EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
  EXPECT_FLOAT_EQ(fill.FillAmount(), 0.5f);
  t.Frame();
  EXPECT_EQ(group.Alpha(), 0.0f);
  EXPECT_EQ(fill.FillAmount(), 1.0f);

  // An overshooting ease stays within 0..1.
  engine::ui::UiTweens::Fill(tweens, fill, 0.0f, 1.0f).SetEase(engine::Ease::InBack);
  // An in-back ease first pulls away from its goal, so going from 1 to 0 the raw fill would rise
  // above 1. Both extremes start at the opposite end, so they must be reached by real samples.
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 4; ++i) {
    t.Frame();
    lowest = std::min(lowest, fill.FillAmount());
    highest = std::max(highest, fill.FillAmount());
  }
  EXPECT_EQ(highest, 1.0f);
  EXPECT_EQ(lowest, 0.0f);

  EXPECT_EQ(tweens.Kill(fill), 0);  // ended
  engine::ui::UiTweens::Fill(tweens, fill, 1.0f, 1.0f);
  t.World().DestroyImmediate(fill.GetGameObject());
  t.Frame();
  EXPECT_EQ(tweens.ActiveCount(), 0);  // a destroyed target ends its tween silently
}

}  // namespace
