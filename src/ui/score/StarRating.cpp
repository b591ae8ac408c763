/*
 * Rates a finished level with one to three stars from the boarded multiplier, then has the star
 * manager fill them after a delay. Prepare belongs before Show: it keeps the count in stars_, and
 * the timer callback reads that field when it fires, not when Show is called.
 */
#include "ui/score/StarRating.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/reactive/Timers.h"
#include "ui/score/BoardedMultiplier.h"
#include "ui/score/Star.h"

namespace Farebolt::UI {

int StarRating::StarsFor(float boarded, float first, float threeShare, float twoShare) {
  // Written as a negation so that a NaN first multiplier also gives one star.
  if (!(first > 0.0f)) return 1;
  // A hair of tolerance: 4 of 5 is 0.8 exactly, which float division may land just under.
  const float share = boarded / first + 1e-4f;
  if (share >= threeShare) return 3;
  if (share >= twoShare) return 2;
  return 1;
}

void StarRating::Prepare(int, int) {
  const auto& boarded = GetWorld().Module<BoardedMultiplier>().Get();
  stars_ = boarded ? StarsFor(boarded->active, boarded->start, threeStarShare, twoStarShare) : kMaxStars;
  if (auto* manager = stars.Get())
    for (const auto& ref : manager->_stars)
      if (auto* star = dynamic_cast<Qorvex::Star*>(ref.Get()))
        if (auto* fill = star->starFill.Get()) fill->SetFillAmount(0.0f);
}

void StarRating::Show(std::function<void()> onComplete) {
  engine::Ref<StarRating> self(this);
  GetWorld()
      .Module<engine::reactive::Timers>()
      .After(fillDelay,
             [self] {
               auto* rating = self.Get();
               if (!rating) return;
               if (auto* manager = rating->stars.Get()) {
                 // ShowStars must not be asked for more stars than _stars holds, so a shorter list
                 // lowers the count.
                 const int n = std::min(rating->stars_, static_cast<int>(manager->_stars.size()));
                 manager->ShowStars(n, rating->starDuration);
               }
             })
      .AddTo(*this);
  // Called from here and not from the timer, so it does not mark the end of the fill.
  if (onComplete) onComplete();
}

}  // namespace Farebolt::UI
