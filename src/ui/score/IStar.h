#pragma once
// Qorvex::IStar: one star of a rating. FillStar(timeToFill, completeEvent) fills it over timeToFill
// seconds and then calls completeEvent (which may be empty).
#include <functional>

namespace Qorvex {

class IStar {
 public:
  virtual ~IStar() = default;
  virtual void FillStar(float timeToFill, std::function<void()> completeEvent = {}) = 0;
};

}  // namespace Qorvex
