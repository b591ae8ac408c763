/*
 * Checks that the UI scene gets one main canvas when loadUI is on, and none when it is off or no
 * template is set. LoadUIScene builds and activates the scene and runs its first frame, so the
 * project must be built before it is called; Canvases then counts the result by name.
 */
#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "framework/installers/UIInstaller.h"
#include "framework/installers/UIManager.h"
#include "framework/support/FrameworkWorld.h"

namespace {

// The "UI" scene with its installer and a UIManager, loaded the way the scene manager loads one.
engine::Scene& LoadUIScene(test::FrameworkWorld& w, bool withCanvas) {
  engine::Scene& scene = w.World().CreateScene("UI", 3);
  engine::GameObject& go = w.World().CreateObject("UIManager", {.scene = &scene, .dormant = true});
  go.AddComponent<Qorvex::UIInstaller>();
  auto& manager = go.AddComponent<Qorvex::UIManager>();
  if (withCanvas)
    manager.mainCanvas = w.World().Module<engine::Assets>().Load<engine::Template>("templates/MainCanvas");
  w.Contexts().SceneBuilt(scene);
  w.World().ActivateScene(scene, true);
  w.Contexts().SceneActivated(scene);
  w.Frame();  // UIManager's first frame
  return scene;
}

// The callback returns true for each object, so the walk goes on after a match and a duplicate
// would be counted.
int Canvases(test::FrameworkWorld& w) {
  int n = 0;
  w.World().VisitObjects(true, [&](engine::GameObject& go) {
    n += go.Name() == "MainCanvas";
    return true;
  });
  return n;
}

TEST(UIManager, MakesOneMainCanvasInItsSceneOnlyWhenLoadUIIsOn) {
  for (bool loadUI : {true, false}) {
    SCOPED_TRACE(loadUI);
    test::FrameworkWorld w;
    w.UseTestContent();
    test::FrameworkSettings settings;
    settings.game.visualSettings.loadUI = loadUI;
    w.BuildProject(settings);
    engine::Scene& scene = LoadUIScene(w, true);
    EXPECT_EQ(Canvases(w), loadUI ? 1 : 0);
    if (loadUI) {
      // The UIManager object and the canvas make two roots. This is an assertion because the next
      // line indexes the second root.
      ASSERT_EQ(scene.RootCount(), 2);
      EXPECT_EQ(scene.Roots()[1]->Name(), "MainCanvas");
    }
    w.Frame();
    EXPECT_EQ(Canvases(w), loadUI ? 1 : 0);  // once, not every frame
  }
}

TEST(UIManager, WithoutACanvasTemplateItWarnsAndMakesNothing) {
  test::FrameworkWorld w;
  w.BuildProject();
  // No test content is needed, since no template is loaded in this case.
  LoadUIScene(w, false);
  EXPECT_EQ(Canvases(w), 0);
  EXPECT_TRUE(w.Log().Contains(engine::LogLevel::Warning, "no mainCanvas template"));
}

}  // namespace
