#pragma once
// Qorvex::IFinalScoreUI: a final-score panel of the win screen (WinUI finds every one on its object
// and active descendants before its first frame).
//   Prepare(entityScore, currentScore)  back to the starting look; remember the values to reach
//   Show(onComplete)                    play the reveal and count-up; onComplete may be empty
#include <functional>

namespace Qorvex {

class IFinalScoreUI {
 public:
  virtual ~IFinalScoreUI() = default;
  virtual void Prepare(int entityScore, int currentScore) = 0;
  virtual void Show(std::function<void()> onComplete = {}) = 0;
};

}  // namespace Qorvex
