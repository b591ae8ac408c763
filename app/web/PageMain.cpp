// farebolt-web: the game in a browser page. The page passes the command line (the same options as
// the desktop game's; index.html adds the content and data folders of the page's file system and
// what the address asks for, as ?level=3). Without --level or --scene the game boots as on a phone:
// the splash, then the stored level, played by touch. With one, that level is loaded first and the
// game goes on from there as usual.
// The browser calls every frame after main has returned (see engine/platform/web/DesktopLoopRun.cpp),
// so what the frames use lives on the heap for as long as the page.
// farebolt_page_state() gives the page's tests what is going on as one line of JSON.
#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "demo/DemoTypes.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/OptionParser.h"
#include "engine/pointer/Input.h"
#include "engine/pointer/PointerRecording.h"
#include "engine/scene/SceneManager.h"
#include "game/session/EventsLog.h"
#include "game/session/GameSession.h"
#include "game/session/PlayOptions.h"
#include "gameplay/player/PlayerMover.h"
#include "runner/kit/PathRunner.h"

namespace {

struct Page {
  explicit Page(const engine::CommandLine& options)
      : app(options), session(app.GetWorld(), app.GetPreferences(), app.GetDataFolder()) {}

  engine::Application app;
  Farebolt::Session::GameSession session;
  std::string state;  // farebolt_page_state's last answer
};

Page* page = nullptr;  // made once, never freed: the page ends with the tab

// The same line as the desktop game's, so the page's log tells when a level began.
void ReportLevelStart(engine::World& world) {
  world.Module<engine::SceneManager>().OnActiveSceneChanged([&world](engine::Scene& next) {
    if (next.BuildIndex() <= 0) return;
    std::printf("farebolt: scene '%s' active after frame %lld, %.2f s game time\n", next.Name().c_str(),
                static_cast<long long>(world.GetTime().FrameCount()), world.GetTime().GameTimePrecise());
  });
}

int Start(const engine::CommandLine& options, const Farebolt::Session::PlayOptions& play) {
  page = new Page(options);
  engine::World& world = page->app.GetWorld();
  demo::RegisterDemoTypes(world.Module<engine::Assets>().Types());
  // ?set=Record.field=value, as --set on the desktop: in before anything is read, checked once the
  // session has registered the game's types.
  for (const engine::SettingsOverride& change : play.overrides)
    world.Module<engine::Assets>().AddOverride(change);
  page->session.Compose();
  const std::vector<std::string> problems = world.Module<engine::Assets>().CheckOverrides();
  for (const std::string& problem : problems) std::fprintf(stderr, "farebolt: %s\n", problem.c_str());
  if (!problems.empty()) return 2;
  ReportLevelStart(world);
  // ?replay=FILE drives the pointer from a recording in the page's file system (the page's tests).
  if (!play.replay.empty()) {
    auto recording = engine::PointerRecording::Load(play.replay);
    if (!recording) {
      std::fprintf(stderr, "farebolt: cannot replay '%s' (see the log line above)\n", play.replay.c_str());
      return 1;
    }
    world.Module<engine::Input>().PlayBack(std::move(*recording));
  }
  // A scene that cannot be loaded later (the next level) ends the run, named on the console.
  page->session.OnLoadFailure([](const std::string& why) {
    std::fprintf(stderr, "farebolt: %s\n", why.c_str());
    page->app.RequestQuit();
  });
  page->app.Start();
  const bool loaded = play.level            ? page->session.LoadLevel(*play.level)
                      : !play.scene.empty() ? page->session.LoadScene(play.scene)
                                            : page->session.Boot(options.skipSplash);
  if (!loaded) {
    std::fprintf(stderr, "farebolt: %s\n", page->session.LoadFailure().value_or("nothing to play").c_str());
    return 1;
  }
  page->app.Run();  // returns only when the run ended at once
  return 0;
}

}  // namespace

// {"frame":N,"scene":"...","state":"...","player":[x,y,z]} (player null when no level is loaded).
extern "C" EMSCRIPTEN_KEEPALIVE const char* farebolt_page_state() {
  if (!page) return "{}";
  engine::World& world = page->app.GetWorld();
  const engine::Scene* scene = world.ActiveScene();
  // The commuter of a station level, or the runner of a bonus run.
  const engine::Behaviour* player = world.FindObjectOfType<Farebolt::PlayerMover>();
  if (!player) player = world.FindObjectOfType<Qorvex::Runner::Common::PathRunner>();
  char text[256];
  if (player) {
    const engine::Vector3 at = player->GetTransform().Position();
    std::snprintf(text, sizeof(text), "[%.3f,%.3f,%.3f]", at.x, at.y, at.z);
  } else {
    std::snprintf(text, sizeof(text), "null");
  }
  page->state = "{\"frame\":" + std::to_string(world.GetTime().FrameCount()) + ",\"scene\":\"" +
                (scene ? scene->Name() : std::string()) + "\",\"state\":\"" +
                Farebolt::Session::EventsLog::StateName(static_cast<int>(page->session.State())) +
                "\",\"player\":" + text + "}";
  return page->state.c_str();
}

int main(int argc, char** argv) {
  engine::CommandLine options;
  Farebolt::Session::PlayOptions play;
  engine::OptionParser parser;
  engine::DeclareCommandLine(parser, options);
  Farebolt::Session::DeclarePlayOptions(parser, play);
  std::string error =
      parser.Parse(std::span<const char* const>(argv + (argc > 0 ? 1 : 0), argc > 0 ? argc - 1 : 0));
  if (error.empty()) error = Farebolt::Session::CheckPlayOptions(play);
  if (!error.empty()) std::fprintf(stderr, "farebolt: %s\n", error.c_str());
  int status = 2;
  if (error.empty()) {
    try {
      status = Start(options, play);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "farebolt: %s\n", e.what());
      status = 1;
    }
  }
  // main returns only when there is no run: the page says so (the console has the reason).
  if (status != 0) emscripten_run_script("if (window.fareboltEnded) window.fareboltEnded('failed');");
  return status;
}
