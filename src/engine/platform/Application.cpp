#include "engine/platform/Application.h"

#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentRoot.h"
#include "engine/bridge/DesktopBridge.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopLoop.h"
#include "engine/platform/WorldWiring.h"
#include "engine/pointer/Input.h"

namespace engine {

Application::Application(const CommandLine& options)
    : options_(options),
      dataFolder_(DataFolder::Resolve(options.dataDir)),
      preferences_(Preferences::InFolder(dataFolder_)),
      world_(std::make_unique<World>()),
      loop_(*world_, options.seed) {
  WireWorld(*world_, &preferences_);
  std::string error;
  const auto content = ContentRoot::Locate(options.contentDir, error);
  if (!content) throw std::runtime_error(error);
  world_->Module<Assets>().Root().SetFolder(*content);
  // Headless runs have no gamepad to rumble: SDL is left alone.
  // A headless run lays its UI out on the screen it is told of (--dump-ui reads that layout).
  if (options.headless && options.windowGiven)
    world_->Module<Input>().SetScreen({options.windowWidth, options.windowHeight, 96.0f});
  bridge::DesktopBridge::Register(bridge_, world_->Module<Input>(),
                                  {.rumble = nullptr, .gamepad = !options.headless});
}

Application::~Application() {
  world_.reset();
  preferences_.Save();
}

RunSummary Application::Run() {
  const RunLimit limit{.frames = options_.frames, .seconds = options_.seconds};
  if (!options_.headless) {
    std::unique_ptr<DesktopLoop> desktop;
    try {
      DesktopOptions desktopOptions;
      desktopOptions.window.width = options_.windowWidth;
      desktopOptions.window.height = options_.windowHeight;
      desktopOptions.window.fullscreen = options_.fullscreen;
      desktopOptions.screenshot = options_.screenshot;
      desktopOptions.screenshotFolder = dataFolder_.Root();
      desktop = std::make_unique<DesktopLoop>(*world_, desktopOptions);
    } catch (const std::runtime_error& e) {
      Log::Warning("no desktop window ({}); running headless", e.what());
    }
    if (desktop) {
      desktop->AddShutdownHook([this] { preferences_.Save(); });
      return desktop->Run(limit);
    }
  }
  loop_.AddShutdownHook([this] { preferences_.Save(); });
  return loop_.Run(limit);
}

}  // namespace engine
