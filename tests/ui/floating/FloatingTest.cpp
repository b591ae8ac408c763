// Floating labels: rise, fade and return to the pool; icon on and off; facing the camera.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/di/SceneContext.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/floating/FloatingImageText.h"
#include "ui/floating/FloatingImageTextInstaller.h"
#include "ui/floating/FloatingImageTextSpawner.h"
#include "ui/support/UiWorld.h"

namespace {

using UI::Floating::FloatingImageText;
using UI::Floating::FloatingImageTextInstaller;
using UI::Floating::FloatingImageTextSpawner;

// Drives floating labels through a scene with its own container: an installer sets up the label
// pool, a spawner takes labels from it, and each label shows its text, fades and goes back.
// MakeLabels builds that scene from a template and returns the spawner and the pool; the tests
// then spawn, let simulated time pass and inspect the one live label that OnlyLabel finds. Both
// pointers are borrowed from the test's UiWorld, which must outlive them.
struct Labels {
  FloatingImageTextSpawner* spawner;
  FloatingImageText::Pool* pool;
};

// A label template: root with the label and its canvas group, a moving part holding the billboard,
// the text and the icon.
std::shared_ptr<const engine::Template> LabelTemplate(test::UiWorld& w) {
  // The tree is root, Part, Face, Icon, each under the one before. The references set on the label
  // all point inside this tree.
  return w.MakeTemplate("Label", [&](engine::GameObject& root) {
    auto& label = root.AddComponent<FloatingImageText>();
    label.targetCanvas = &root.AddComponent<engine::ui::CanvasGroup>();
    engine::GameObject& part = w.World().CreateObject("Part", {.scene = &w.TestScene(), .dormant = true});
    part.GetTransform().SetParent(&root.GetTransform(), false);
    engine::GameObject& face = w.World().CreateObject("Face", {.scene = &w.TestScene(), .dormant = true});
    face.GetTransform().SetParent(&part.GetTransform(), false);
    engine::GameObject& icon = w.World().CreateObject("Icon", {.scene = &w.TestScene(), .dormant = true});
    icon.GetTransform().SetParent(&face.GetTransform(), false);
    label.movingPart = &part.GetTransform();
    label.billboard = &face.GetTransform();
    label.targetTextMesh = &face.AddComponent<engine::ui::Text>();
    // The icon sits on an object of its own, so it can be switched off while the text on Face
    // stays.
    label.targetImage = &icon.AddComponent<engine::ui::Image>();
  });
}

// A scene built as the scene manager builds one, its container installing the floating labels.
Labels MakeLabels(test::UiWorld& w, std::shared_ptr<const engine::Template> tmpl) {
  engine::Scene& scene = w.World().CreateScene("Floating", 2);
  // Kept dormant so that the installer and the spawner are attached before the scene is activated.
  engine::GameObject& o = w.World().CreateObject("Spawner", {.scene = &scene, .dormant = true});
  auto installer = std::make_shared<FloatingImageTextInstaller>();
  // May be null, which is how the last test reaches the installer's own labels.
  installer->floatingImageTextTemplate = std::move(tmpl);
  o.AddComponent<engine::di::SceneContext>().installerAssets.push_back(installer);
  auto& spawner = o.AddComponent<FloatingImageTextSpawner>();
  // The installer has to be listed before this call, and the contexts hear of the scene twice:
  // once when it is built and again after it is activated. The pool is resolved only when all
  // three steps are done.
  w.Contexts().SceneBuilt(scene);
  w.World().ActivateScene(scene, true);
  w.Contexts().SceneActivated(scene);
  return {&spawner, &w.Contexts().For(o).Resolve<FloatingImageText::Pool>()};
}

FloatingImageText* OnlyLabel(test::UiWorld& w) {
  std::vector<FloatingImageText*> live;  // neither the template's dormant original nor an idle label
  for (FloatingImageText* l : w.World().FindObjectsOfType<FloatingImageText>(true))
    if (l->GetGameObject().IsLive() && l->GetGameObject().ActiveSelf()) live.push_back(l);
  // Null stands for no live label and also for two or more, so a non-null result proves there is
  // exactly one.
  return live.size() == 1 ? live[0] : nullptr;
}

TEST(FloatingImageText, RisesAndFadesThenGoesBackToThePool) {
  test::UiWorld w;
  Labels l = MakeLabels(w, LabelTemplate(w));
  EXPECT_EQ(l.pool->NumTotal(), FloatingImageTextInstaller::kInitialLabels);  // made at load
  EXPECT_EQ(l.pool->NumActive(), 0);
  l.spawner->Spawn({1, 2, 3}, "+10", "ui/coin.png");
  FloatingImageText* label = OnlyLabel(w);
  ASSERT_NE(label, nullptr);
  engine::ui::CanvasGroup& group = *label->targetCanvas.Get();
  // No frame has run since the spawn, so position and text are set within the call itself.
  EXPECT_EQ(label->GetTransform().Position(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(label->targetTextMesh->text, "+10");
  w.Seconds(0.48f);
  EXPECT_EQ(group.Alpha(), 1.0f);
  // 0.73 s after the spawn: the fade has begun but not ended. At 0.48 s the label was still fully
  // opaque.
  w.Seconds(0.25f);
  EXPECT_GT(group.Alpha(), 0.0f);
  EXPECT_LT(group.Alpha(), 1.0f);
  EXPECT_TRUE(label->GetGameObject().ActiveSelf());
  // 1.03 s in all, by which time the label has finished and returned to the pool.
  w.Seconds(0.3f);
  EXPECT_EQ(group.Alpha(), 0.0f);
  // Spawned at y = 2, so it has risen 2 units. Going back to the pool does not reset the position.
  EXPECT_NEAR(label->GetTransform().Position().y, 4.0f, 0.001f);
  EXPECT_FALSE(label->GetGameObject().ActiveSelf());
  EXPECT_EQ(l.pool->NumIdle(), FloatingImageTextInstaller::kInitialLabels);
  EXPECT_EQ(l.pool->NumActive(), 0);
}

TEST(FloatingImageText, ReusesIdleLabelsAndTheIconFollowsEachSpawn) {
  test::UiWorld w;
  Labels l = MakeLabels(w, LabelTemplate(w));
  l.spawner->Spawn({0, 0, 0}, "text only", "");
  FloatingImageText* label = OnlyLabel(w);
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->targetImage->GetGameObject().ActiveSelf());
  w.Seconds(1.1f);
  l.spawner->Spawn({5, 0, 0}, "with icon", "ui/glove.png");
  // Three labels are active at the end without the pool having grown, so it holds at least three.
  // At least two others were therefore idle here, and still the label just returned is the one
  // handed out.
  EXPECT_EQ(OnlyLabel(w), label);  // the same label again, not a new one
  EXPECT_TRUE(label->targetImage->GetGameObject().ActiveSelf());
  EXPECT_EQ(label->targetImage->sprite, "ui/glove.png");
  EXPECT_TRUE(label->GetGameObject().ActiveSelf());
  // The first run left the alpha at 0, so a spawn has to restore it or a reused label would be
  // invisible.
  EXPECT_EQ(label->targetCanvas->Alpha(), 1.0f);
  w.Seconds(1.1f);
  // Three spawns with no frame between them need three labels at once. The second burst comes 1.1
  // s later, when the first has been returned.
  for (int i = 0; i < 3; ++i) l.spawner->Spawn({0, 0, 0}, "burst");
  w.Seconds(1.1f);
  for (int i = 0; i < 3; ++i) l.spawner->Spawn({0, 0, 0}, "again");
  EXPECT_EQ(l.pool->NumTotal(), FloatingImageTextInstaller::kInitialLabels);  // reused, none made
  EXPECT_EQ(l.pool->NumActive(), 3);
}

TEST(FloatingImageText, FacesTheCameraSquarely) {
  test::UiWorld w;
  auto& cam = w.Make("Camera");
  cam.AddComponent<engine::camera::Camera>().isMain = true;
  // Pitch as well as yaw, so a label that only turned about the vertical axis would fail the
  // checks below.
  cam.GetTransform().SetEulerAngles({20, 135, 0});
  w.Live(cam);
  Labels l = MakeLabels(w, LabelTemplate(w));
  l.spawner->Spawn({3, 0, 3}, "hi");
  w.Frame();
  FloatingImageText* label = OnlyLabel(w);
  ASSERT_NE(label, nullptr);
  const engine::Vector3 faceForward = label->billboard->Forward();
  // The label copies the camera's orientation rather than pointing at its position. A dot product
  // within 1e-4 of 1 allows an angle of about 0.8 degrees between the two directions.
  EXPECT_NEAR(glm::dot(faceForward, cam.GetTransform().Forward()), 1.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(label->billboard->Up(), cam.GetTransform().Up()), 1.0f, 1e-4f);
}

TEST(FloatingImageTextInstaller, WithoutATemplateReportsTheFieldAndUsesPlainLabels) {
  test::UiWorld w;
  Labels l = MakeLabels(w, nullptr);
  // Already logged once the scene is set up, before any spawn. The labels made without a template
  // must still have a text component, as the next checks use it.
  EXPECT_TRUE(w.Log().Contains("field 'floatingImageTextTemplate' has no template"));
  l.spawner->Spawn({0, 0, 0}, "plain");
  ASSERT_NE(OnlyLabel(w), nullptr);
  EXPECT_EQ(OnlyLabel(w)->targetTextMesh->text, "plain");
}

}  // namespace
