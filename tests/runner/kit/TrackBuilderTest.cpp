/*
 * Runs the three track creators and checks the list of templates each one builds, then checks how
 * a BlockSection measures its mesh. Tracks are compared by template name through Shape, which
 * folds the random runs of unit pieces into one entry, so the layout can be matched exactly while
 * the run lengths are tested apart. Random choices are covered by repeating Generate often enough
 * that each permitted value should turn up. Generate replaces its earlier result, which is what
 * lets the tests call it repeatedly on one creator.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "KitScene.h"
#include "engine/render/MeshFilter.h"
#include "runner/kit/BlockSection.h"
#include "runner/kit/LinearPathCreator.h"
#include "runner/kit/RunnerCurvedPathCreator.h"
#include "runner/kit/RunnerTurnedPathCreator.h"

namespace kit_test {
namespace {

using Qorvex::Runner::BlockSection;
using Qorvex::Runner::LinearPathCreator;
using Qorvex::Runner::RunnerCurvedPathCreator;
using Qorvex::Runner::RunnerTurnedPathCreator;
using TemplatePtr = std::shared_ptr<const engine::Template>;

// The result as template names, with runs of unit pieces folded into "units".
std::vector<std::string> Shape(const std::vector<TemplatePtr>& list, std::vector<int>* runs = nullptr) {
  // For Start, Unit, Unit, Right, Unit, End the result is Start, units, Right, units, End, and
  // runs gets 2 and 1. Counts are appended to runs without clearing it, so callers pass an empty
  // vector.
  std::vector<std::string> out;
  for (const TemplatePtr& piece : list) {
    // A null entry gets a name of its own, so that its place in the order stays visible.
    const std::string name = piece ? piece->Original()->Name() : "(none)";
    if (name == "Unit") {
      if (out.empty() || out.back() != "units") {
        out.push_back("units");
        if (runs) runs->push_back(0);
      }
      // back() is valid here because the first piece of a run has already pushed a counter.
      if (runs) ++runs->back();
      continue;
    }
    out.push_back(name);
  }
  return out;
}

class TrackBuilderTest : public ::testing::Test, protected KitScene {
 protected:
  RunnerTurnedPathCreator& Turned(int turns) {
    auto& creator = t.Create("Track").AddComponent<RunnerTurnedPathCreator>();
    // The names must differ, since Shape tells pieces apart by name alone.
    creator.start = MakeTemplate("Start");
    creator.end = MakeTemplate("End");
    creator.turnRight = MakeTemplate("Right");
    creator.turnLeft = MakeTemplate("Left");
    creator.unitBlock = MakeTemplate("Unit");
    creator.turns = turns;
    return creator;
  }
};

TEST_F(TrackBuilderTest, LinearTrackIsStartThenTheMiddleInOrderThenEnd) {
  auto& creator = t.Create("Track").AddComponent<LinearPathCreator>();
  creator.start = MakeTemplate("Start");
  creator.end = MakeTemplate("End");
  const TemplatePtr a = MakeTemplate("A");
  creator.middleBlocks = {MakeTemplate("B"), a, nullptr, a};  // repeats and unfilled slots stay
  creator.Generate();
  creator.Generate();  // a second run replaces the result instead of adding to it
  EXPECT_EQ(Shape(creator._pathBlocks), (std::vector<std::string>{"Start", "B", "A", "(none)", "A", "End"}));
}

// turns counts the stretches of unit pieces, not the corners: three turns give three runs with
// Right and Left between them. One turn is the exception, with a corner after its single stretch,
// and zero gives no stretch at all.
struct TurnCase {
  int turns;
  std::vector<std::string> shape;
};

class TurnedShapeTest : public TrackBuilderTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnedShapeTest, CornersAlternateStartingRightAndTheLastStretchHasNone) {
  auto& creator = Turned(GetParam().turns);
  creator.Generate();
  EXPECT_EQ(Shape(creator._list), GetParam().shape);
}

// The function at the end turns a case into a suffix such as Turns5. googletest needs these
// suffixes to be unique, so two cases cannot share a turn count.
INSTANTIATE_TEST_SUITE_P(
    Turns, TurnedShapeTest,
    ::testing::Values(TurnCase{1, {"Start", "units", "Right", "End"}},
                      TurnCase{2, {"Start", "units", "Right", "units", "End"}},
                      TurnCase{3, {"Start", "units", "Right", "units", "Left", "units", "End"}},
                      TurnCase{5,
                               {"Start", "units", "Right", "units", "Left", "units", "Right", "units", "Left",
                                "units", "End"}},
                      TurnCase{0, {"Start", "End"}}),
    [](const auto& info) { return "Turns" + std::to_string(info.param.turns); });

TEST_F(TrackBuilderTest, StretchLengthsStayWithinBothIncludedBounds) {
  auto& creator = Turned(3);
  bool sawMin = false;
  bool sawMax = false;
  // 200 runs of three stretches give 600 draws from the 11 lengths 10 to 20. With even odds, the
  // chance of missing a given bound is (10/11)^600, which is practically zero.
  for (int run = 0; run < 200; ++run) {
    creator.Generate();
    std::vector<int> lengths;
    Shape(creator._list, &lengths);
    ASSERT_EQ(lengths.size(), 3u);
    for (int n : lengths) {
      ASSERT_GE(n, 10);
      ASSERT_LE(n, 20);
      sawMin = sawMin || n == 10;
      sawMax = sawMax || n == 20;
    }
  }
  EXPECT_TRUE(sawMin && sawMax) << "both bounds are drawn";
}

TEST_F(TrackBuilderTest, CurvedTrackDrawsEachPieceFromItsOwnList) {
  auto& creator = t.Create("Track").AddComponent<RunnerCurvedPathCreator>();
  creator.start = {MakeTemplate("S1"), MakeTemplate("S2")};
  creator.blocks = {MakeTemplate("M1"), MakeTemplate("M2"), MakeTemplate("M3")};
  creator.end = {MakeTemplate("E1")};
  creator.middleBlocks = 4;
  std::set<std::string> middles;
  // Fifty runs of four middle pieces give 200 draws, enough to expect all three names in the set.
  // With one start and one end, each track has six entries.
  for (int run = 0; run < 50; ++run) {
    creator.Generate();
    const std::vector<std::string> shape = Shape(creator._list);
    ASSERT_EQ(shape.size(), 6u);
    EXPECT_TRUE(shape.front() == "S1" || shape.front() == "S2");
    EXPECT_EQ(shape.back(), "E1");
    middles.insert(shape.begin() + 1, shape.end() - 1);
  }
  EXPECT_EQ(middles, (std::set<std::string>{"M1", "M2", "M3"}));
}

TEST_F(TrackBuilderTest, CurvedTrackWithAnEmptyListFailsAndKeepsItsLastResult) {
  auto& creator = t.Create("Track").AddComponent<RunnerCurvedPathCreator>();
  creator.start = {MakeTemplate("S")};
  creator.blocks = {MakeTemplate("M")};
  creator.end = {MakeTemplate("E")};
  creator.Generate();
  // Copies the shared pointers, so the comparison at the end is by template identity and not by
  // name.
  const auto before = creator._list;
  // Start and middle pieces can still be drawn, so a build that wrote straight into _list could
  // leave a partial track behind and fail the final check.
  creator.end.clear();
  try {
    creator.Generate();
    FAIL() << "an empty list cannot be drawn from";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("'end' is empty"), std::string::npos) << e.what();
  }
  EXPECT_EQ(creator._list, before);
}

// lengthX is 4 x 2 = 8 and lengthZ is 10 x 3 = 30. Including the piece's own scale of 5 would give
// 40 and 150.
TEST_F(TrackBuilderTest, SectionMeasuresTheFirstMeshBelowItByThatObjectsScale) {
  engine::GameObject& piece = t.Create("Piece");
  piece.GetTransform().SetLocalScale({5.0f, 5.0f, 5.0f});  // the piece's own scale is not the mesh's
  auto& section = piece.AddComponent<BlockSection>();
  engine::GameObject& hidden = t.Create("Hidden", &piece.GetTransform());
  // The search has to enter inactive objects and go depth first: Model sits two levels down under
  // an inactive parent, yet it is taken before Second, a direct child.
  hidden.SetActive(false);
  engine::GameObject& model = t.Create("Model", &hidden.GetTransform());
  model.GetTransform().SetLocalScale({2.0f, 1.0f, 3.0f});
  model.AddComponent<engine::render::MeshFilter>().size = {4.0f, 1.0f, 10.0f};
  t.Create("Second", &piece.GetTransform()).AddComponent<engine::render::MeshFilter>().primitive =
      engine::render::MeshPrimitive::Plane;

  section.Init();
  EXPECT_FLOAT_EQ(section.lengthX, 8.0f);
  EXPECT_FLOAT_EQ(section.lengthZ, 30.0f);
}

// A measurement that finds nothing leaves lengths entered earlier as they are instead of zeroing
// them, and the log names the object.
TEST_F(TrackBuilderTest, SectionWithoutMeshKeepsItsLengthsAndSaysSo) {
  auto& section = t.Create("Bare").AddComponent<BlockSection>();
  section.lengthX = 3.0f;
  section.lengthZ = 7.0f;
  section.Init();
  EXPECT_EQ(section.lengthX, 3.0f);
  EXPECT_EQ(section.lengthZ, 7.0f);
  EXPECT_TRUE(t.Log().Contains("BlockSection on 'Bare': no MeshFilter"));
}

}  // namespace
}  // namespace kit_test
