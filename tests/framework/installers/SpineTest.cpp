// The framework's spine end to end: the project container with GameInstaller, the boot scene's
// keeper, two level scenes from a test build list, played through the scene manager as the game
// plays them, then the application started again over the same data folder.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "framework/signals/LevelSignals.h"
#include "framework/support/FrameworkWorld.h"
#include "support/TempFolder.h"

namespace {

using LoadType = Qorvex::LevelSettings::LevelLoadType;

// Runs one action inside the next frame's Update, where screens and gameplay fire their records.
struct InFrame : engine::Behaviour {
  std::function<void()> next;
  void Update() override {
    if (auto action = std::exchange(next, nullptr)) action();
  }
};

test::FrameworkSettings TwoLevels() {
  test::FrameworkSettings s;
  s.general.levelSettings = {.instantRestart = true,
                             .levelLoadType = LoadType::SequenceThenRandom,
                             .totalLevels = 2,
                             .repeatFrom = 1};
  return s;
}

class Game {
 public:
  explicit Game(const test::TempFolder& data) : w(data / "preferences.json") {
    scenes = &w.UseTestContent();
    w.BuildProject(TwoLevels());
    scenes->LoadScene(0);  // the boot scene: its keeper holds the GameManager and the LevelLoader
    w.World().DontDestroyOnLoad(*w.World().Find("Framework"));
    engine::GameObject& driver = w.World().CreateObject("Driver");
    w.World().DontDestroyOnLoad(driver);
    inFrame = &driver.AddComponent<InFrame>();
  }
  void Do(std::function<void()> action) {
    inFrame->next = std::move(action);
    w.Frame();  // the action runs; a load it asks for happens at the end of this frame
  }
  const std::string& ActiveScene() { return w.World().ActiveScene()->Name(); }

  test::FrameworkWorld w;
  engine::SceneManager* scenes = nullptr;
  InFrame* inFrame = nullptr;
};

TEST(Spine, PlayCompleteMoveOnFailRetryAndRestartTheApplication) {
  test::TempFolder data;
  {
    Game game(data);
    game.scenes->LoadScene(game.w.Loader().GetSceneIndexToLoad());
    ASSERT_EQ(game.ActiveScene(), "1");
    EXPECT_EQ(game.w.Level()->State(), Qorvex::GameState::WaitingToStart);

    game.w.Pointer().Press({200, 300});
    game.w.Frame();
    EXPECT_EQ(game.w.Level()->State(), Qorvex::GameState::Running);

    game.w.Storage().SetCurrentScore(120);  // what the gameplay scored
    game.Do([&] { game.w.Level()->Sim_LevelComplete(); });
    EXPECT_EQ(game.w.Storage().Currency(), 120);

    // The win screen's continue button.
    game.Do([&] { game.w.Bus().Fire<Qorvex::LevelLoadNextSignal>(); });
    EXPECT_EQ(game.ActiveScene(), "2");
    EXPECT_EQ(game.w.Storage().CurrentLevel(), 2);
    EXPECT_EQ(game.w.Storage().CurrentScore(), 0);  // the new level's load reset the run
    EXPECT_FALSE(game.scenes->IsSceneLoaded("1"));

    // Start level 2, fail, and restart at once as the lose screen does with instantRestart.
    game.w.Pointer().Release();
    game.w.Frame();
    game.w.Pointer().Press({200, 300});
    game.w.Frame();
    ASSERT_EQ(game.w.Level()->State(), Qorvex::GameState::Running);
    const int firstTry = game.w.World().ActiveScene()->Id();
    game.w.Storage().SetCurrentScore(40);
    game.Do([&] {
      game.w.Level()->Sim_LevelFail();
      game.w.Bus().Fire<Qorvex::LevelLoadSameSignal>();
    });
    EXPECT_EQ(game.ActiveScene(), "2");
    EXPECT_NE(game.w.World().ActiveScene()->Id(), firstTry);  // a fresh copy of the scene
    EXPECT_EQ(game.w.Level()->State(), Qorvex::GameState::WaitingToStart);
    EXPECT_EQ(game.w.Storage().Currency(), 120);  // nothing banked on the fail
    EXPECT_EQ(game.w.Storage().CurrentLevel(), 2);
    EXPECT_EQ(game.w.Log().Count(engine::LogLevel::Error), 0);
  }
  {
    Game again(data);
    EXPECT_EQ(again.w.Storage().CurrentLevel(), 2);
    EXPECT_EQ(again.w.Storage().Currency(), 120);
    EXPECT_EQ(again.w.Storage().HighScore(), 120);
    EXPECT_EQ(again.w.Loader().GetSceneIndexToLoad(), 2);
  }
}

TEST(Spine, RetryWhileRunningReloadsTheActiveScene) {
  test::TempFolder data;
  Game game(data);
  game.scenes->LoadScene(1);
  game.w.Pointer().Press({1, 1});
  game.w.Frame();
  ASSERT_EQ(game.w.Level()->State(), Qorvex::GameState::Running);
  const int before = game.w.World().ActiveScene()->Id();
  game.Do([&] { game.w.Bus().Fire<Qorvex::LevelLoadSameSignal>(); });
  EXPECT_EQ(game.ActiveScene(), "1");
  EXPECT_NE(game.w.World().ActiveScene()->Id(), before);
}

}  // namespace
