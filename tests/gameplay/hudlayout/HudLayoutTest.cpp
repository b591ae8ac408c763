// The HUD and the screens of a shipped level laid out at three screen shapes (9:16, 9:19.5, 16:9),
// read as the UI dump reads them (no drawing): before the first touch and while the level runs (with
// the coin counter and the power bar forced up, so the whole strip is there at once), no two boxes
// overlap, nothing leaves the screen, nothing leaves the box it belongs to, every text on a panel is
// readable against it, and the running HUD keeps off the play area (the top strip in portrait, the
// side columns in landscape).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/WorldWiring.h"
#include "engine/pointer/Input.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDump.h"
#include "engine/ui/View.h"
#include "game/session/GameSession.h"
#include "support/TempFolder.h"

namespace {

using engine::ui::ScreenRect;
using engine::ui::UiElement;

// A screen size in pixels; the name becomes part of the test's name and of its failure messages.
struct Shape {
  const char* name;
  int width;
  int height;
};

// Relative luminance as the web accessibility guidelines define it: each sRGB channel is made
// linear, then weighted by how bright it looks. Black gives 0 and white gives 1.
float Luminance(const engine::Color& c) {
  auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

// The contrast ratio from the same guidelines, from 1 for equal colours to 1.05 / 0.05 = 21 for
// black and white. The order of the arguments does not matter.
float Contrast(const engine::Color& a, const engine::Color& b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Boxes may cut into each other by up to half a pixel. With a right edge at 100, a neighbour
// starting at 99.6 passes and one starting at 99.4 counts as an overlap.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  const float e = 0.5f;  // touching edges are fine
  return a.min.x < b.max.x - e && b.min.x < a.max.x - e && a.min.y < b.max.y - e && b.min.y < a.max.y - e;
}

// Each side may stick out by up to 0.75 of a pixel, which absorbs rounding in the layout.
bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
  const float e = 0.75f;
  return inner.min.x >= outer.min.x - e && inner.min.y >= outer.min.y - e && inner.max.x <= outer.max.x + e &&
         inner.max.y <= outer.max.y + e;
}

std::string Show(const ScreenRect& r) {
  return "[" + std::to_string(r.min.x) + "," + std::to_string(r.min.y) + " .. " + std::to_string(r.max.x) +
         "," + std::to_string(r.max.y) + "]";
}

bool EndsWith(const std::string& s, const std::string& tail) {
  // The length is compared first; otherwise the unsigned subtraction would wrap round for a short
  // string.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Loads a real level into a world of the given screen shape. Tests bring it into a state, step
// frames to let the layout and animations settle, then pass the expected boxes to CheckLayout.
class HudLayout : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override {
    engine::WireWorld(*world, &preferences);
    // Set before the session composes its screens, so that they are laid out for this shape from
    // the start.
    world->Module<engine::Input>().SetScreen({GetParam().width, GetParam().height, 96.0f});
    session = std::make_unique<Farebolt::Session::GameSession>(*world, preferences,
                                                               engine::DataFolder(folder.Path()));
    session->Compose();
    ASSERT_TRUE(session->LoadLevel(3));
    Frames(30);
  }
  void TearDown() override {
    // The session was built on the world, so it has to go first.
    session.reset();
    world.reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(1.0f / 60.0f);
  }
  // Finds an object by the end of its path. The added "/" makes whole names match, so
  // "Currency/Box" does not find "OldCurrency/Box", and it also means that the path must have an
  // ancestor above it. With several matches the first one visited is returned.
  engine::GameObject& Object(const std::string& path) {
    engine::GameObject* found = nullptr;
    world->VisitObjects(false, [&](engine::GameObject& go) {
      if (!found && EndsWith(FullPath(go), "/" + path)) found = &go;
      return found == nullptr;
    });
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  static std::string FullPath(const engine::GameObject& go) {
    std::string p = go.Name();
    for (const engine::Transform* t = go.GetTransform().Parent(); t; t = t->Parent())
      p = t->GetGameObject().Name() + "/" + p;
    return p;
  }
  ScreenRect RectOf(const std::string& path) {
    return engine::ui::RectTransform::Require(Object(path)).GetScreenRect();
  }

  // The checks every state shares; `boxes` are the state's top-level boxes (paths below a screen).
  void CheckLayout(const std::vector<std::string>& boxes, const char* state) {
    SCOPED_TRACE(std::string(GetParam().name) + ", " + state);
    const ScreenRect screen{{0.0f, 0.0f}, {float(GetParam().width), float(GetParam().height)}};
    std::vector<ScreenRect> rects;
    for (const auto& b : boxes) rects.push_back(RectOf(b));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_TRUE(Inside(rects[i], screen)) << boxes[i] << " leaves the screen: " << Show(rects[i]);
      for (std::size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_FALSE(Overlap(rects[i], rects[j]))
            << boxes[i] << " " << Show(rects[i]) << " overlaps " << boxes[j] << " " << Show(rects[j]);
    }
    const auto elements = engine::ui::CollectUiElements(*world);
    int checkedTexts = 0;
    for (std::size_t k = 0; k < elements.size(); ++k) {
      const UiElement& e = elements[k];
      // Elements of hidden or fully faded screens are still collected; nobody sees them, so they
      // are not held to the rules.
      if (e.alpha < 0.02f) continue;
      // Shadows and dimming layers may reach past their box or the screen, so they are left out of
      // the containment checks.
      const bool decoration = EndsWith(e.path, "/Shadow") || EndsWith(e.path, "/Dim");
      if (!decoration) {
        EXPECT_TRUE(Inside(e.rect, screen)) << e.path << " leaves the screen: " << Show(e.rect);
      }
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Belonging is decided by path. The closing "/" limits this to elements below the box, not
        // the box itself.
        if (e.path.find("/" + boxes[i] + "/") == std::string::npos) continue;
        if (!decoration) {
          EXPECT_TRUE(Inside(e.rect, rects[i])) << e.path << " leaves its box " << boxes[i];
        }
        if (e.kind == "text" && !e.text.empty()) {
          // The panel under the text: the box's own body (or the button's).
          const UiElement* panel = nullptr;
          // Only elements collected before the text can be its panel, and the last match wins.
          // Cutting the four letters of "Body" leaves the parent's path: ".../ScoreBox/Body"
          // becomes ".../ScoreBox/", and the text must lie below it. A body that is half
          // transparent or fainter does not count.
          for (std::size_t p = 0; p < k; ++p)
            if (elements[p].kind != "text" && EndsWith(elements[p].path, "/Body") &&
                elements[p].alpha > 0.5f && Inside(e.rect, elements[p].rect) &&
                e.path.find(elements[p].path.substr(0, elements[p].path.size() - 4)) == 0)
              panel = &elements[p];
          ASSERT_NE(panel, nullptr) << e.path << " has no panel behind it";
          // 4.5 is the guidelines' minimum contrast for normal-sized text.
          EXPECT_GE(Contrast(e.color, panel->color), 4.5f) << e.path << " on " << panel->path;
          ++checkedTexts;
        }
      }
    }
    // Without this, a wrong path or an empty dump would pass with no text examined.
    EXPECT_GT(checkedTexts, 0);
  }

  engine::Preferences preferences;
  test::TempFolder folder;
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  std::unique_ptr<Farebolt::Session::GameSession> session;
};

TEST_P(HudLayout, BeforeTheFirstTouchTheScreensFitWithoutOverlap) {
  CheckLayout({"PreGame/TitleBox", "PreGame/Shop", "PreGame/PlayButton", "Tutorial/HintBand", "Tutorial/Hand",
               "Currency/Box", "SafeArea/Restart", "SafeArea/Multiplier"},
              "pre-game");
}

TEST_P(HudLayout, WhileTheLevelRunsTheWholeStripFitsAndKeepsOffThePlayArea) {
  auto* play = Object("PreGame/PlayButton").GetComponent<engine::ui::Button>();
  ASSERT_NE(play, nullptr);
  // Starts the level through the real button, so the HUD appears the way it does for a player.
  ASSERT_TRUE(play->Click());
  Object("SafeArea/Currency").GetComponent<engine::ui::View>()->InstantShow();
  // At alpha 0 the elements of the power bar would be skipped by CheckLayout.
  Object("SafeArea/Power").GetComponent<engine::ui::CanvasGroup>()->SetAlpha(1.0f);
  Frames(40);  // the HUD's show animation
  ASSERT_TRUE(Object("SafeArea/Hud").GetComponent<engine::ui::View>()->IsVisible());
  const std::vector<std::string> strip = {"Hud/LevelBox",   "Hud/ScoreBox",     "SafeArea/Multiplier",
                                          "SafeArea/Power", "SafeArea/Restart", "Currency/Box"};
  CheckLayout(strip, "running");
  const float w = float(GetParam().width), h = float(GetParam().height);
  for (const auto& box : strip) {
    const ScreenRect r = RectOf(box);
    if (w < h) {
      // Screen y grows upwards, so the top strip has the large values: on a 960 high screen each
      // box must stay at or above 768.
      EXPECT_GE(r.min.y, 0.8f * h) << box << " reaches into the play area: " << Show(r);
    } else {
      // Landscape: the play area is the portrait column in the middle.
      const float half = h * 9.0f / 32.0f;
      // The play column is as wide as a 9:16 portrait screen of this height, and `half` is half of
      // that. At 960x540 it is 151.875, so the column runs from 328.125 to 631.875 and each box
      // must lie wholly on one side of it.
      EXPECT_TRUE(r.max.x <= w * 0.5f - half || r.min.x >= w * 0.5f + half)
          << box << " covers the play column: " << Show(r);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, HudLayout,
                         ::testing::Values(Shape{"Phone9x16", 540, 960}, Shape{"Tall9x19_5", 720, 1560},
                                           Shape{"Landscape16x9", 960, 540}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
