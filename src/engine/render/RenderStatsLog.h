#pragma once
// engine::render::RenderStatsLog: the renderer's figures over a run, one Add() per drawn frame:
// the draw calls the GL backend counted (median and maximum), the draw calls the draw list said it
// would issue (frames where the two differ are counted: they should never), triangles and the CPU
// time of building the draw list (mean, median and maximum: the first frames load meshes and
// textures, so the median is the steady figure). Fixed storage (histograms of draw calls and of
// build times in 0.01 ms steps): adding a frame never allocates, so it can run in a steady frame.
#include <array>
#include <cstdint>
#include <string>

#include "engine/render/RenderPass.h"

namespace engine::render {

class RenderStatsLog {
 public:
  static constexpr int kMaxCounted = 4096;  // draw calls above this count as this many in the median
  static constexpr int kBuildSteps = 2000;  // build times in 0.01 ms steps up to 20 ms (longer: 20)

  using PassCalls = std::array<int, static_cast<std::size_t>(RenderPass::Count)>;

  void Add(int backendDrawCalls, int listDrawCalls, std::int64_t triangles, double buildMilliseconds);
  // The same, with the backend's calls pass by pass (kept for the busiest frame).
  void Add(const PassCalls& backendPerPass, int listDrawCalls, std::int64_t triangles,
           double buildMilliseconds);
  const PassCalls& BusiestFrame() const { return busiest_; }

  int Frames() const { return frames_; }
  int MedianDrawCalls() const;
  int MaxDrawCalls() const { return maxDrawCalls_; }
  int Disagreements() const { return disagreements_; }
  double MeanTriangles() const { return frames_ ? static_cast<double>(triangles_) / frames_ : 0.0; }
  std::int64_t MaxTriangles() const { return maxTriangles_; }
  double MeanBuildMilliseconds() const { return frames_ ? buildMs_ / frames_ : 0.0; }
  double MaxBuildMilliseconds() const { return maxBuildMs_; }
  double MedianBuildMilliseconds() const;

  // "render stats: 600 frames; draw calls per frame median 27, max 31 (GL backend; the draw list
  // agreed on every frame); triangles per frame mean 21034, max 25010; draw-list build per frame
  // median 0.070 ms, mean 0.081 ms, max 0.412 ms; busiest frame by pass: shadow 12, opaque 14, ..."
  std::string Summary() const;

 private:
  PassCalls busiest_{};
  std::array<int, kMaxCounted + 1> histogram_{};
  std::array<int, kBuildSteps + 1> buildHistogram_{};
  int frames_ = 0;
  int maxDrawCalls_ = 0;
  int disagreements_ = 0;
  std::int64_t triangles_ = 0;
  std::int64_t maxTriangles_ = 0;
  double buildMs_ = 0.0;
  double maxBuildMs_ = 0.0;
};

}  // namespace engine::render
