#pragma once
// Farebolt::UI::StarRating: the win screen's stars, a final-score panel of its own (WinUI finds it
// like the score panel). The rating follows the multiplier boarded, as a share of the train's first
// multiplier:
//   share >= threeStarShare (0.8: X4 or X5 of five)   three stars
//   share >= twoStarShare   (0.6: X3 of five)         two stars
//   anything less, or a first multiplier of 0         one star
// A level without a train (nothing boarded) rates three: completing it is all it asks.
//   Prepare   the rating is read and kept (Stars()); every star is emptied
//   Show      after fillDelay seconds the stars fill one after another, starDuration each
// stars: the StarManager that holds the three stars in display order.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "ui/score/StarManager.h"
#include "ui/screens/IFinalScoreUI.h"

namespace Farebolt::UI {

class StarRating : public engine::Behaviour, public Qorvex::IFinalScoreUI {
 public:
  static constexpr int kMaxStars = 3;

  engine::Ref<Qorvex::StarManager> stars;
  float threeStarShare = 0.8f;
  float twoStarShare = 0.6f;
  float fillDelay = 0.3f;      // seconds after the panel's reveal starts
  float starDuration = 0.35f;  // seconds a star takes to fill

  // The rule alone: boarded and first multiplier to one, two or three stars.
  static int StarsFor(float boarded, float first, float threeShare = 0.8f, float twoShare = 0.6f);

  void Prepare(int entityScore, int currentScore) override;
  void Show(std::function<void()> onComplete = {}) override;
  int Stars() const { return stars_; }

 private:
  int stars_ = kMaxStars;
};

}  // namespace Farebolt::UI
