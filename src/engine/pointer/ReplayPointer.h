#pragma once
// engine::ReplayPointer: plays a PointerRecording back, one recorded frame per sample, from the first.
// After the last recorded frame the pointer stays released where it was last seen, so a run that
// outlasts its recording ends with the pointer up rather than held forever.
#include <cstddef>

#include "engine/pointer/PointerRecording.h"
#include "engine/pointer/PointerSource.h"

namespace engine {

class ReplayPointer : public PointerSource {
 public:
  explicit ReplayPointer(PointerRecording recording) : recording_(std::move(recording)) {}

  const PointerRecording& Recording() const { return recording_; }
  bool Finished() const { return next_ >= recording_.frames.size(); }

  PointerSample Sample(const Time& time) override;

 private:
  PointerRecording recording_;
  std::size_t next_ = 0;
  PointerSample last_;
};

}  // namespace engine
