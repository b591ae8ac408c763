// The game's big moments as a player sees them, drawn in a window under the test display and read
// back by regions and colours:
//   - the boot, from the splash to the level, never shows a frame of one flat colour;
//   - a level created in the shipped order shows its train in the first second;
//   - a failure with the shipped settings (no instant restart) leaves the level up and brings the
//     lose screen, its light panel and red retry button, over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopLoop.h"
#include "engine/platform/WorldWiring.h"
#include "engine/pointer/Input.h"
#include "engine/pointer/PointerRecording.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/View.h"
#include "framework/level/GameState.h"
#include "game/session/GameSession.h"
#include "gameplay/end/Compartment.h"
#include "support/TempFolder.h"
#include "support/TestDisplay.h"

namespace {

using engine::render::gl::ScreenPixels;

constexpr int kWidth = 216;
constexpr int kHeight = 384;
constexpr float kDt = 1.0f / 60.0f;

// The share of pixels that differ clearly from the frame's most common colour.
double ShareUnlike(const ScreenPixels& p, int x0, int y0, int x1, int y1) {
  const std::uint8_t* ref = p.At((x0 + x1) / 2, (y0 + y1) / 2);
  int unlike = 0, total = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2) {
      const std::uint8_t* c = p.At(x, y);
      ++total;
      if (std::abs(c[0] - ref[0]) + std::abs(c[1] - ref[1]) + std::abs(c[2] - ref[2]) > 30) ++unlike;
    }
  return total ? double(unlike) / total : 0.0;
}

bool Flat(const ScreenPixels& p) {
  // One colour everywhere (a grey clear, a black gap): sample a grid against the first pixel.
  const std::uint8_t* first = p.At(0, 0);
  for (int y = 0; y < p.height; y += 7)
    for (int x = 0; x < p.width; x += 7) {
      const std::uint8_t* c = p.At(x, y);
      if (std::abs(c[0] - first[0]) + std::abs(c[1] - first[1]) + std::abs(c[2] - first[2]) > 12)
        return false;
    }
  return true;
}

class Moments : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!test::EnsureTestDisplay(why)) GTEST_SKIP() << "no display for drawing tests: " << why;
    engine::WireWorld(*world, &preferences);
    session = std::make_unique<Farebolt::Session::GameSession>(*world, preferences,
                                                               engine::DataFolder(folder.Path()));
    session->Compose();
  }
  // The window, as the game makes it: after the pointer's source is chosen (a replay replaces it).
  void Open() {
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
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop->Frame(kDt);
  }
  void Keep(const ScreenPixels& shot, const char* name) {
    if (const char* folderName = std::getenv("FAREBOLT_KEEP_MOMENTS")) {
      std::string error;
      engine::render::gl::WritePng(std::string(folderName) + "/" + name + ".png", shot, error);
    }
  }

  engine::Preferences preferences;
  test::TempFolder folder;
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  std::unique_ptr<engine::DesktopLoop> loop;
  std::unique_ptr<Farebolt::Session::GameSession> session;
};

TEST_F(Moments, NoFrameFromTheSplashToTheLevelIsOneFlatColour) {
  Open();
  if (!loop) return;
  ASSERT_TRUE(session->Boot(false));
  auto& scenes = world->Module<engine::SceneManager>();
  int frames = 0, levelFrames = 0;
  for (; frames < 60 * 12 && levelFrames < 30; ++frames) {
    loop->Frame(kDt);
    const ScreenPixels shot = loop->ReadScreen();
    if (Flat(shot)) {
      Keep(shot, "flat");
      FAIL() << "frame " << frames << " is one flat colour";
    }
    if (scenes.GetActiveScene() && scenes.GetActiveScene()->BuildIndex() > 0) ++levelFrames;
  }
  EXPECT_EQ(levelFrames, 30) << "the level did not come up within " << frames << " frames";
}

TEST_F(Moments, TheTrainShotShowsTheTrainInTheFirstSecond) {
  Open();
  if (!loop) return;
  ASSERT_TRUE(session->LoadLevel(1));  // the shipped level: "Train Camera" is made before "Cameras"
  bool seen = false;
  for (int i = 0; i < 60 && !seen; ++i) {
    loop->Frame(kDt);
    auto* cam = engine::camera::Camera::Main(*world);
    ASSERT_NE(cam, nullptr);
    const engine::Vector2Int cameraScreen = world->Module<engine::camera::CameraSystem>().ScreenSize();
    for (auto* compartment : world->FindObjectsOfType<Farebolt::End::Compartment>(false)) {
      // Any drawn part of the carriage in the view, with something drawn around it.
      for (auto* part :
           compartment->GetGameObject().GetComponentsInChildren<engine::render::MeshRenderer>(false)) {
        // The camera projects onto its own screen size; the window's pixels are that scaled.
        engine::Vector3 p = cam->WorldToScreenPoint(part->GetTransform().Position());
        p.x *= float(kWidth) / float(cameraScreen.x);
        p.y *= float(kHeight) / float(cameraScreen.y);
        // Near enough to be seen (the player camera at the level's start is over a hundred units
        // away from the platform).
        if (p.z <= 0.0f || p.z > 40.0f || p.x < 0.05f * kWidth || p.x > 0.95f * kWidth ||
            p.y < 0.05f * kHeight || p.y > 0.95f * kHeight)
          continue;
        const ScreenPixels shot = loop->ReadScreen();
        const int x = std::clamp(int(p.x), 20, kWidth - 21), y = std::clamp(int(p.y), 20, kHeight - 21);
        if (ShareUnlike(shot, x - 20, y - 20, x + 20, y + 20) > 0.1) {
          seen = true;
          Keep(shot, "train");
          break;
        }
      }
      if (seen) break;
    }
  }
  if (!seen) Keep(loop->ReadScreen(), "no-train");
  EXPECT_TRUE(seen) << "no compartment was in view in the level's first second";
}

TEST_F(Moments, AFailureWithoutInstantRestartBringsTheLoseScreenOverTheLevel) {
  auto replay =
      engine::PointerRecording::Load(FAREBOLT_SOURCE_DIR "/tests/gameplay/play/data/TestLevelLose.txt");
  ASSERT_TRUE(replay.has_value());
  world->Module<engine::Input>().PlayBack(std::move(*replay));
  Open();
  if (!loop) return;
  ASSERT_TRUE(session->LoadScene("TestLevel"));
  // Up to the failure a frame is drawn every five steps (what is looked at comes after it).
  for (int i = 0; i < 720 && !session->Outcome(); ++i) loop->Frame(5 * kDt);
  ASSERT_TRUE(session->Outcome().has_value());
  ASSERT_EQ(*session->Outcome(), Qorvex::GameState::Fail);
  Frames(3);
  EXPECT_EQ(session->State(), Qorvex::GameState::Fail) << "the level was reloaded at once";
  Frames(150);  // the fall, the beat (showLoseUIAfter 2 s), the panel's show animation
  engine::GameObject* lose = world->Find("Lose", true);
  ASSERT_NE(lose, nullptr);
  EXPECT_TRUE(lose->GetComponent<engine::ui::View>()->IsVisible());
  const ScreenPixels shot = loop->ReadScreen();
  Keep(shot, "lose");
  auto centreOf = [&](const char* path) {
    const auto r =
        engine::ui::RectTransform::Require(lose->GetTransform().Find(path)->GetGameObject()).GetScreenRect();
    return shot.At(int((r.min.x + r.max.x) / 2), int((r.min.y + r.max.y) / 2));
  };
  const std::uint8_t* retry = centreOf("RetryButton/Body");
  // Just inside the panel's top edge, above the title: the light panel.
  const int top = int(engine::ui::RectTransform::Require(*lose).GetScreenRect().max.y) - 4;
  const std::uint8_t* panelEdge = shot.At(kWidth / 2, top);
  EXPECT_GT(panelEdge[0], 200);
  EXPECT_GT(panelEdge[1], 200);
  EXPECT_GT(panelEdge[2], 190);
  EXPECT_GT(retry[0], retry[1] + 60) << "the retry button is not red";
  EXPECT_GT(retry[0], retry[2] + 60);
}

}  // namespace
