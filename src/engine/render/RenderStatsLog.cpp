/*
 * Collects per-frame render figures into running sums, maxima and two fixed histograms, then turns
 * them into medians and one line of text. Both Add overloads end in the one that takes a total,
 * which alone updates the counters. The medians are found by walking a histogram from its low end,
 * so they cost a scan when asked for and nothing per frame.
 */
#include "engine/render/RenderStatsLog.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine::render {

void RenderStatsLog::Add(int backendDrawCalls, int listDrawCalls, std::int64_t triangles,
                         double buildMilliseconds) {
  // The clamp keeps the index inside the array; the maximum below still takes the unclamped count.
  ++histogram_[static_cast<std::size_t>(std::clamp(backendDrawCalls, 0, kMaxCounted))];
  ++frames_;
  maxDrawCalls_ = std::max(maxDrawCalls_, backendDrawCalls);
  if (backendDrawCalls != listDrawCalls) ++disagreements_;
  triangles_ += triangles;
  maxTriangles_ = std::max(maxTriangles_, triangles);
  // Hundredths of a millisecond, truncated to a bin: 0.123 ms becomes 12.3 and lands in bin 12,
  // which the median reports as 0.125 ms.
  const double step = std::clamp(buildMilliseconds * 100.0, 0.0, static_cast<double>(kBuildSteps));
  ++buildHistogram_[static_cast<std::size_t>(step)];
  buildMs_ += buildMilliseconds;
  maxBuildMs_ = std::max(maxBuildMs_, buildMilliseconds);
}

// For frames with 10, 12, 20 and 30 calls, half is 2 and the running count reaches it at 12.
int RenderStatsLog::MedianDrawCalls() const {
  if (frames_ == 0) return 0;
  // The lower median: the first count at which half the frames are reached.
  const int half = (frames_ + 1) / 2;
  int seen = 0;
  for (int calls = 0; calls <= kMaxCounted; ++calls) {
    seen += histogram_[static_cast<std::size_t>(calls)];
    if (seen >= half) return calls;
  }
  return kMaxCounted;
}

void RenderStatsLog::Add(const PassCalls& backendPerPass, int listDrawCalls, std::int64_t triangles,
                         double buildMilliseconds) {
  int total = 0;
  for (int calls : backendPerPass) total += calls;
  // Must come before the call below, which raises the maximum and the frame count this compares
  // with. On a tie the earlier frame stays; the frame count test lets a first frame with no calls
  // in.
  if (total > maxDrawCalls_ || frames_ == 0) busiest_ = backendPerPass;
  Add(total, listDrawCalls, triangles, buildMilliseconds);
}

double RenderStatsLog::MedianBuildMilliseconds() const {
  if (frames_ == 0) return 0.0;
  const int half = (frames_ + 1) / 2;
  int seen = 0;
  for (int step = 0; step <= kBuildSteps; ++step) {
    seen += buildHistogram_[static_cast<std::size_t>(step)];
    if (seen >= half) return (step + 0.5) / 100.0;  // the step's middle
  }
  return kBuildSteps / 100.0;
}

// Passes without calls are left out, and the whole breakdown is dropped when none has any, as when
// only totals were added.
std::string RenderStatsLog::Summary() const {
  if (frames_ == 0) return "render stats: no frame drawn";
  const std::string agreement = disagreements_ == 0
                                    ? std::string("the draw list agreed on every frame")
                                    : fmt::format("the draw list disagreed on {} of them", disagreements_);
  std::string passes;
  for (std::size_t i = 0; i < busiest_.size(); ++i)
    if (busiest_[i] > 0)
      passes += fmt::format("{}{} {}", passes.empty() ? "" : ", ", kRenderPassNames[i], busiest_[i]);
  return fmt::format(
      "render stats: {} frames; draw calls per frame median {}, max {} (GL backend; {}); triangles per "
      "frame mean {:.0f}, max {}; draw-list build per frame median {:.3f} ms, mean {:.3f} ms, max {:.3f} "
      "ms{}",
      frames_, MedianDrawCalls(), maxDrawCalls_, agreement, MeanTriangles(), maxTriangles_,
      MedianBuildMilliseconds(), MeanBuildMilliseconds(), maxBuildMs_,
      passes.empty() ? std::string() : "; busiest frame by pass: " + passes);
}

}  // namespace engine::render
