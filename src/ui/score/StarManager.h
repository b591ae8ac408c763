#pragma once
// Qorvex::StarManager: fills the first `stars` of _stars one after another. ShowStars(stars,
// starDuration), only while its object is active and it is enabled, starts a routine that fills star
// i (FillStar(starDuration), no callback) and waits starDuration seconds of game time, for
// i = 0 … stars − 1; otherwise it does nothing. Asking for more stars than _stars holds is the
// caller's error: the routine stops at the last star and logs it.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "ui/score/IStar.h"

namespace Qorvex {

class StarManager : public engine::Behaviour {
 public:
  std::vector<engine::Ref<IStar>> _stars;

  void ShowStars(int stars, float starDuration);

 private:
  engine::Routine CR_ShowStars(int stars, float starDuration);
};

}  // namespace Qorvex
