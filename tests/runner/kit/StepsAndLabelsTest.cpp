/*
 * Checks step gates, the manager that gathers them, a gate label loaded from content, and a UI
 * element placed over a world target. The tests build small hierarchies, set the components'
 * references by hand or through a JSON template, then run frames or wake the object and compare
 * transforms and texts. Timing differs between the parts: a gate has its label after the first
 * frame and turns its doors over several, while FollowUI does its placing as it wakes.
 */
#include <gtest/gtest.h>

#include <string>

#include "KitScene.h"
#include "engine/camera/Camera.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "runner/kit/FollowUI.h"
#include "runner/kit/GateDataLoader.h"
#include "runner/kit/StepGate.h"
#include "runner/kit/StepsManager.h"

namespace kit_test {
namespace {

using Qorvex::Runner::GateDataLoader;
using Qorvex::Runner::StepGate;
using Qorvex::Runner::StepsManager;
using Qorvex::Runner::Common::FollowUI;

class StepsAndLabelsTest : public ::testing::Test, protected KitScene {};

// The label is an X followed by the fewest digits that identify the float: 2.0f gives X2 with no
// trailing point, and 0.1f gives X0.1 although the stored value is slightly larger.
TEST_F(StepsAndLabelsTest, MultiplierLabelUsesTheShortestNumberText) {
  const std::pair<float, const char*> cases[] = {
      {2.0f, "X2"}, {1.5f, "X1.5"}, {0.1f, "X0.1"}, {10.0f, "X10"}};
  for (const auto& [value, label] : cases) EXPECT_EQ(StepGate::MultiplierLabel(value), label) << value;
}

TEST_F(StepsAndLabelsTest, GateShowsItsMultiplierAndOpensItsDoorsOutwards) {
  engine::GameObject& gate = t.Create("Gate");
  engine::GameObject& left = t.Create("Left", &gate.GetTransform());
  engine::GameObject& right = t.Create("Right", &gate.GetTransform());
  // A starting angle other than zero shows that the door turns relative to where it stands: 10 -
  // 90 = -80, read back as 280. A turn to a fixed -90 would read 270.
  left.GetTransform().SetLocalRotation(engine::rotation::Euler({0.0f, 10.0f, 0.0f}));
  auto& label = t.Create("Label", &gate.GetTransform()).AddComponent<engine::ui::Text>();
  auto& step = gate.AddComponent<StepGate>();
  step.leftGate = &left;
  step.rightGate = &right;
  step.multiplierText = &label;
  step.multiplier = 1.5f;
  t.Frame();
  EXPECT_EQ(label.text, "X1.5");
  EXPECT_EQ(step.GetMultiplier(), 1.5f);
  EXPECT_TRUE(step.CanCross());

  step.Cross();
  // Three frames cover 0.3 s, so a frame here lasts 0.1 s. The door has to be part way by then and
  // finished at 0.6 s.
  t.Frames(3);
  EXPECT_GT(right.GetTransform().LocalEulerAngles().y, 0.0f);
  EXPECT_LT(right.GetTransform().LocalEulerAngles().y, 90.0f) << "still opening after 0.3 s";
  t.Frames(3);
  EXPECT_NEAR(left.GetTransform().LocalEulerAngles().y, 280.0f, 1e-3f) << "10° turned by −90° about its up";
  EXPECT_NEAR(right.GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
}

// Hierarchy order is depth first: B, a child of A, comes before C, a later sibling of A. The gate
// on the inactive Off is left out.
TEST_F(StepsAndLabelsTest, StepsManagerCollectsActiveStepsInHierarchyOrder) {
  engine::GameObject& root = t.Create("Steps");
  auto& manager = root.AddComponent<StepsManager>();
  engine::GameObject& a = t.Create("A", &root.GetTransform());
  engine::GameObject& b = t.Create("B", &a.GetTransform());
  engine::GameObject& off = t.Create("Off", &root.GetTransform());
  engine::GameObject& c = t.Create("C", &root.GetTransform());
  auto& first = a.AddComponent<StepGate>();
  auto& second = b.AddComponent<StepGate>();
  off.AddComponent<StepGate>();
  off.SetActive(false);
  auto& third = c.AddComponent<StepGate>();

  // Called twice on purpose: the second call must rebuild the list, since appending would leave
  // six entries.
  manager.GetSteps();
  manager.GetSteps();
  ASSERT_EQ(manager.steps.size(), 3u);
  EXPECT_EQ(manager.steps[0].Get(), &first);
  EXPECT_EQ(manager.steps[1].Get(), &second);
  EXPECT_EQ(manager.steps[2].Get(), &third);
}

TEST_F(StepsAndLabelsTest, GateLabelLoadsItsTextAndPictureFromContent) {
  Write("gates/Double.json", R"({"type": "GateData", "text": "Double!", "sprite": "sprites/double"})");
  // gateData names the content file by its path without the extension, while gateImg holds the id
  // of the SpriteRenderer in the child, so that reference must be resolved inside the new
  // instance.
  Write("templates/GateLabel.json", R"({
    "name": "GateLabel",
    "components": [{"type": "GateDataLoader", "gateData": "gates/Double", "gateImg": "img"}],
    "children": [{"name": "Picture", "components": [{"type": "SpriteRenderer", "id": "img"}]}]
  })");
  auto label = Assets().Load<engine::Template>("templates/GateLabel");
  ASSERT_NE(label, nullptr);
  auto* loader = engine::InstantiateAs<GateDataLoader>(*label);
  ASSERT_NE(loader, nullptr);
  ASSERT_TRUE(loader->gateImg);
  // UI text is not a content type yet: the title is attached in code, before the first frame.
  loader->titleText = &t.Create("Title", &loader->GetTransform()).AddComponent<engine::ui::Text>();
  t.Frame();
  EXPECT_EQ(loader->titleText->text, "Double!");
  EXPECT_EQ(loader->gateImg->sprite, "sprites/double");
  // An error logged on the way fails the test even when the text and the sprite came out right.
  for (const auto& line : t.Log().Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(StepsAndLabelsTest, FollowUIPlacesItsElementOverTheTargetOnceWhenCreated) {
  engine::GameObject& eye = t.Create("Camera");
  eye.AddComponent<engine::camera::Camera>().isMain = true;
  engine::GameObject& target = t.Create("Target");
  target.GetTransform().SetPosition({1.0f, 0.0f, 10.0f});
  const engine::Vector3 expected = engine::camera::Camera::Main(World())->WorldToScreenPoint(
      target.GetTransform().Position() + engine::Vector3(0.0f, 2.0f, 0.0f));

  engine::GameObject& element = Dormant("Marker");
  engine::ui::RectTransform::Require(element);
  auto& follow = element.AddComponent<FollowUI>();
  follow.target = &target.GetTransform();
  follow.offset = {0.0f, 2.0f, 0.0f};
  // The placing happens inside this call, so target and offset must be set before it; no frame
  // runs before the position is read.
  World().Awaken(element);
  const engine::Vector2 placed = element.GetComponent<engine::ui::RectTransform>()->ScreenPosition();
  EXPECT_NEAR(placed.x, expected.x, 1e-3f);
  EXPECT_NEAR(placed.y, expected.y, 1e-3f);

  target.GetTransform().SetPosition({-3.0f, 0.0f, 10.0f});
  t.Frames(2);
  // Compared without tolerance, since nothing may have written the position since.
  EXPECT_EQ(element.GetComponent<engine::ui::RectTransform>()->ScreenPosition(), placed)
      << "placed once only";
}

TEST_F(StepsAndLabelsTest, FollowUILeavesItsElementWhenTheTargetIsBehindTheCamera) {
  t.Create("Camera").AddComponent<engine::camera::Camera>().isMain = true;
  engine::GameObject& target = t.Create("Target");
  // The camera keeps its default pose, looking along +z, so z = -10 lies behind it. A projection
  // from there would still yield numbers, but mirrored ones, hence the element must keep the
  // position it had.
  target.GetTransform().SetPosition({1.0f, 0.0f, -10.0f});
  engine::GameObject& element = Dormant("Marker");
  element.GetTransform().SetPosition({5.0f, 6.0f, 0.0f});
  element.AddComponent<FollowUI>().target = &target.GetTransform();
  World().Awaken(element);
  EXPECT_EQ(element.GetTransform().Position(), engine::Vector3(5.0f, 6.0f, 0.0f));
}

}  // namespace
}  // namespace kit_test
