// The shipped levels' turns, corners, flights and bonus bends as a walker meets them: the camera stands
// over the route just before the piece, looking into it, and the frame is read back by colours. A
// piece drawn as flat boxes (a dark floor slab, bare walls lit from behind) fills most of that view with
// one dark colour; dressed, it shows tiles, the lane, walls with posters, lights and signs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopLoop.h"
#include "engine/platform/WorldWiring.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "game/session/GameSession.h"
#include "support/TempFolder.h"
#include "support/TestDisplay.h"

namespace {

using engine::render::gl::ScreenPixels;

constexpr int kWidth = 216;
constexpr int kHeight = 384;

struct Colours {
  double dominant = 0.0;  // share of the commonest colour (4 bits a channel)
  double dark = 0.0;      // share of dark pixels
};

// Every other pixel.
Colours Measure(const ScreenPixels& p) {
  std::unordered_map<int, int> bins;
  int total = 0, dark = 0;
  for (int y = 0; y < p.height; y += 2)
    for (int x = 0; x < p.width; x += 2) {
      const std::uint8_t* c = p.At(x, y);
      ++bins[(c[0] >> 4) << 8 | (c[1] >> 4) << 4 | (c[2] >> 4)];
      ++total;
      if (c[0] + c[1] + c[2] < 3 * 90) ++dark;
    }
  int most = 0;
  for (const auto& [bin, count] : bins) most = std::max(most, count);
  return {double(most) / total, double(dark) / total};
}

struct Piece {
  const char* label;  // the case's name
  int level;          // build index
  const char* name;   // the station's piece object
  float lookDown;     // how far below the entry the view aims (a flight down)
};

class StationDressing : public ::testing::TestWithParam<Piece> {
 protected:
  void SetUp() override {
    std::string why;
    if (!test::EnsureTestDisplay(why)) GTEST_SKIP() << "no display for drawing tests: " << why;
    engine::WireWorld(*world, &preferences);
    session = std::make_unique<Farebolt::Session::GameSession>(*world, preferences,
                                                               engine::DataFolder(folder.Path()));
    session->Compose();
    try {
      engine::DesktopOptions options;
      options.window.width = kWidth;
      options.window.height = kHeight;
      loop = std::make_unique<engine::DesktopLoop>(*world, options);
    } catch (const std::exception& e) {
      GTEST_SKIP() << "no OpenGL 3.3 window: " << e.what();
    }
  }
  void TearDown() override {
    session.reset();
    loop.reset();
    world.reset();
  }

  engine::Preferences preferences;
  test::TempFolder folder;
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  std::unique_ptr<engine::DesktopLoop> loop;
  std::unique_ptr<Farebolt::Session::GameSession> session;
};

TEST_P(StationDressing, APieceSeenFromItsEntryIsNotOneFlatDarkColour) {
  const Piece piece = GetParam();
  ASSERT_TRUE(session->LoadLevel(piece.level));
  for (int i = 0; i < 5; ++i) loop->Frame(1.0f / 60.0f);
  engine::GameObject* found = world->Find(piece.name);
  ASSERT_NE(found, nullptr) << piece.name << " in level " << piece.level;
  // The game's cameras let go of the main camera; it stands where a walker's camera would. The HUD and
  // the pre-game panels are put away: only the station is measured.
  for (auto* canvas : world->FindObjectsOfType<engine::ui::Canvas>())
    canvas->GetGameObject().SetActive(false);
  for (auto* brain : world->FindObjectsOfType<engine::camera::CameraBrain>()) brain->SetEnabled(false);
  auto* camera = engine::camera::Camera::Main(*world);
  ASSERT_NE(camera, nullptr);
  const engine::Transform& at = found->GetTransform();
  camera->GetTransform().SetPosition(at.TransformPoint({0.0f, 5.0f, -5.5f}));
  camera->GetTransform().LookAt(at.TransformPoint({0.0f, 0.5f - piece.lookDown, 7.0f}));
  for (int i = 0; i < 3; ++i) loop->Frame(1.0f / 60.0f);
  const ScreenPixels shot = loop->ReadScreen();
  if (const char* keep = std::getenv("FAREBOLT_KEEP_STATION")) {
    std::string error;
    engine::render::gl::WritePng(std::string(keep) + "/level" + std::to_string(piece.level) + ".png", shot,
                                 error);
  }
  const Colours colours = Measure(shot);
  // Drawn as boxes these views are 30-50 % one dark grey; dressed, under 10 % of them is dark.
  EXPECT_LT(colours.dominant, 0.35) << piece.name << ": one colour fills the view";
  EXPECT_LT(colours.dark, 0.2) << piece.name << ": the view is mostly dark";
}

// A smooth turn, a square corner, stairs up and down, a bonus run's bend and its square corner.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, StationDressing,
                         ::testing::Values(Piece{"Turn", 7, "Piece 4 right", 0.0f},
                                           Piece{"Corner", 5, "Piece 4 corner_left", 0.0f},
                                           Piece{"StairsUp", 6, "Piece 3 stairs_up", 0.0f},
                                           Piece{"StairsDown", 11, "Piece 2 stairs_down", 1.5f},
                                           Piece{"BonusBend", 9, "Piece 3 bend_left", 0.0f},
                                           Piece{"BonusCorner", 13, "Piece 3 turn_right", 0.0f}),
                         [](const ::testing::TestParamInfo<Piece>& info) {
                           return std::string(info.param.label);
                         });

}  // namespace
