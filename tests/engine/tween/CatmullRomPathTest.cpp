/*
 * Checks a smooth curve that is built from points, sampled, and then looked up by distance along
 * it. Build comes before the lookups, and calling it again replaces the path.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Mathf.h"
#include "engine/tween/CatmullRomPath.h"

namespace {

using engine::Vector3;

TEST(CatmullRomPathTest, PassesThroughEveryPointInOrderAndBendsBetweenThem) {
  const std::vector<Vector3> points{{0, 0, 0}, {2, 1, 0}, {4, 0, 3}, {4, 2, 6}};
  engine::CatmullRomPath path;
  path.Build(points, 10);
  // Three segments of 10 steps share their ends, so 3 * 10 + 1 = 31 samples.
  ASSERT_EQ(path.Samples().size(), 31u);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const Vector3 at = path.PointAt(path.WaypointDistance(k));
    EXPECT_NEAR(engine::mathf::Distance(at, points[static_cast<std::size_t>(k)]), 0.0f, 1e-5f);
    if (k > 0) {
      EXPECT_GT(path.WaypointDistance(k), path.WaypointDistance(k - 1));
    }
  }
  // A curve, not a polyline: the middle of the first segment leaves the straight chord.
  const Vector3 mid = path.Samples()[5];
  // Sample 5 of 10 is half way through the first segment, whose straight chord from (0,0,0) to
  // (2,1,0) has its middle here.
  EXPECT_GT(engine::mathf::Distance(mid, Vector3(1.0f, 0.5f, 0.0f)), 0.01f);
  EXPECT_GT(path.Length(), engine::mathf::Distance(points[0], points[1]) +
                               engine::mathf::Distance(points[1], points[2]) +
                               engine::mathf::Distance(points[2], points[3]) - 1e-4f);
}

TEST(CatmullRomPathTest, ClampsDistancesAndHandlesASinglePoint) {
  engine::CatmullRomPath path;
  // The path is 5 long, so -1 and 100 lie beyond its two ends.
  path.Build(std::vector<Vector3>{{1, 2, 3}, {1, 2, 8}}, 4);
  EXPECT_EQ(path.PointAt(-1.0f), Vector3(1, 2, 3));
  EXPECT_EQ(path.PointAt(100.0f), Vector3(1, 2, 8));
  EXPECT_NEAR(path.DirectionAt(2.0f).z, 1.0f, 1e-6f);

  path.Build(std::vector<Vector3>{{5, 5, 5}}, 10);
  EXPECT_EQ(path.Length(), 0.0f);
  EXPECT_EQ(path.PointAt(3.0f), Vector3(5, 5, 5));
  EXPECT_THROW(path.Build(std::vector<Vector3>{}, 10), std::invalid_argument);
}

}  // namespace
