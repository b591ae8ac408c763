#pragma once
// Qorvex::UIUtils: the screens' two shared operations. Both are static; the component exists so that
// a scene can hold one for the level installer to bind.
//
//   IncrementScore(time, from, to, duration, onUpdate, onComplete)
//       A routine over frames for StartRoutine on the component that counts. Its first step runs at
//       once and reports `from`; while elapsed < duration it reports
//       trunc(from + (to − from) × clamp(elapsed / duration, 0, 1)) (float arithmetic), then waits a
//       frame and adds the frame time read from `time`. Then it reports `to` and calls onComplete.
//       Every value lies between from and to; duration ≤ 0 reports `to` and completes inside the
//       starting call. Both callbacks are optional.
//   MakeKmb(num)
//       ≤ 999 (negative too) in plain digits; below 1,000,000 num/1000 with one decimal and "K";
//       while (float)num < 1e9, num/1e6 and "M"; above that num/1e9 and "B". The quotient is a float,
//       widened to double and rounded to the nearest tenth, halves away from zero ("2.3K" for 2250).
//       The separator is always '.'.
//
// The runtime has no process-wide clock, so the routine is given the world's time to read.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

namespace Qorvex {

class UIUtils : public engine::Behaviour {
 public:
  using OnUpdate = std::function<void(int)>;
  using OnComplete = std::function<void()>;

  static engine::Routine IncrementScore(const engine::Time& time, int from, int to, float duration,
                                        OnUpdate onUpdate = {}, OnComplete onComplete = {});
  static std::string MakeKmb(int num);
};

}  // namespace Qorvex
