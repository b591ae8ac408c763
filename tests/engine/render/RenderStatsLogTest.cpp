// A run's render figures: the median and maximum of the backend's draw calls, frames where the
// draw list disagreed, triangles and build times, and the line --render-stats prints.
#include <gtest/gtest.h>

#include "engine/render/RenderStatsLog.h"

namespace {

using engine::render::RenderStatsLog;

TEST(RenderStatsLogTest, MediansMaximaAndDisagreementsOverARun) {
  RenderStatsLog log;
  EXPECT_EQ(log.Summary(), "render stats: no frame drawn");
  // Five frames: draw calls 30, 12, 14, 12, 90 (the list said 89 on the last); the first frame's
  // build is slow (it loads meshes).
  const struct {
    int backend, list;
    long triangles;
    double ms;
  } frames[] = {{30, 30, 1000, 40.0},
                {12, 12, 800, 0.10},
                {14, 14, 900, 0.12},
                {12, 12, 800, 0.11},
                {90, 89, 5000, 0.13}};
  for (const auto& f : frames) log.Add(f.backend, f.list, f.triangles, f.ms);
  EXPECT_EQ(log.Frames(), 5);
  EXPECT_EQ(log.MedianDrawCalls(), 14);
  EXPECT_EQ(log.MaxDrawCalls(), 90);
  EXPECT_EQ(log.Disagreements(), 1);
  EXPECT_DOUBLE_EQ(log.MeanTriangles(), 1700.0);
  EXPECT_EQ(log.MaxTriangles(), 5000);
  EXPECT_NEAR(log.MedianBuildMilliseconds(), 0.12, 0.006);
  EXPECT_NEAR(log.MaxBuildMilliseconds(), 40.0, 1e-9);
  const std::string line = log.Summary();
  EXPECT_NE(line.find("median 14, max 90"), std::string::npos) << line;
  EXPECT_NE(line.find("disagreed on 1"), std::string::npos) << line;
  EXPECT_NE(line.find("max 40.000 ms"), std::string::npos) << line;
}

TEST(RenderStatsLogTest, CountsPastTheHistogramStillGiveTheirMaximum) {
  RenderStatsLog log;
  log.Add(RenderStatsLog::kMaxCounted + 500, RenderStatsLog::kMaxCounted + 500, 0, 100.0);
  EXPECT_EQ(log.MedianDrawCalls(), RenderStatsLog::kMaxCounted);
  EXPECT_EQ(log.MaxDrawCalls(), RenderStatsLog::kMaxCounted + 500);
  EXPECT_EQ(log.Disagreements(), 0);
}

}  // namespace
