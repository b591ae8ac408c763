// Every level of the build list loads and plays its first seconds without an error in the log: a
// component whose injection fails there is left without what it needed (a hazard that cannot fail
// the run, a view that never updates), and the level still looks as if it worked.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "game/session/GameSession.h"
#include "support/TempFolder.h"

namespace {

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, LoadsAndPlaysWithoutAnError) {
  // The checkout's content, as for the game run from it, in the game's own headless application.
  setenv("FAREBOLT_CONTENT_DIR", FAREBOLT_SOURCE_DIR "/content", 0);
  engine::LogCapture log;
  test::TempFolder data;
  engine::CommandLine line;
  line.headless = true;
  line.dataDir = data.Path().string();
  engine::Application app(line);
  engine::World& world = app.GetWorld();
  Farebolt::Session::GameSession session(world, app.GetPreferences(), app.GetDataFolder());
  session.Compose();
  ASSERT_TRUE(session.LoadLevel(GetParam()));
  for (int frame = 0; frame < 120; ++frame) world.Step(1.0f / 60.0f);
  std::string errors;
  for (const engine::LogLine& line : log.Lines())
    if (line.level == engine::LogLevel::Error) errors += line.text + "\n";
  EXPECT_EQ(errors, "");
}

// The station levels and the bonus runs, at their build indexes.
INSTANTIATE_TEST_SUITE_P(BuildList, ShippedLevel, ::testing::Range(1, 20));

}  // namespace
