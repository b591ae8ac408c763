#include "engine/platform/Application.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentRoot.h"
#include "engine/audio/AudioDevice.h"
#include "engine/bridge/DesktopBridge.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopLoop.h"
#include "engine/platform/WorldWiring.h"
#include "engine/pointer/Input.h"

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kLeakChecked = true;
#else
constexpr bool kLeakChecked = false;
#endif
#else
constexpr bool kLeakChecked = false;
#endif

// Leak-checked builds: SDL, GL and the sound stack unload the libraries they opened at exit, and what
// those kept until then would be reported at addresses no library owns any more, where no suppression
// can name it (app/window-leaks.supp names them by library). Every library loaded once the front-end
// is open stays loaded to the end instead.
void KeepLoadedLibraries() {
  if (!kLeakChecked) return;
  std::vector<std::string> loaded;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* names) {
        if (info->dlpi_name && *info->dlpi_name)
          static_cast<std::vector<std::string>*>(names)->emplace_back(info->dlpi_name);
        return 0;
      },
      &loaded);
  for (const std::string& name : loaded) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace

Application::Application(const CommandLine& options)
    : options_(options),
      dataFolder_(DataFolder::Resolve(options.dataDir)),
      preferences_(Preferences::InFolder(dataFolder_)),
      world_(std::make_unique<World>()),
      loop_(*world_, options.seed) {
  // The content folder first: everything wired below, and the publisher's settings resources, read
  // the process's folder.
  std::string error;
  const auto content = ContentRoot::LocateForProcess(options.contentDir, error);
  if (!content) throw std::runtime_error(error);
  WireWorld(*world_, &preferences_);
  world_->Module<Assets>().Root().SetFolder(*content);
  // Headless runs have no gamepad to rumble: SDL is left alone.
  // A headless run lays its UI out on the screen it is told of (--dump-ui reads that layout).
  if (options.headless && options.windowGiven) {
    world_->Module<Input>().SetScreen({options.windowWidth, options.windowHeight, 96.0f});
    world_->Module<camera::CameraSystem>().SetScreenSize({options.windowWidth, options.windowHeight});
  }
  bridge::DesktopBridge::Register(bridge_, world_->Module<Input>(),
                                  {.rumble = nullptr, .gamepad = !options.headless});
}

Application::~Application() {
  desktop_.reset();
  world_.reset();
  preferences_.Save();
}

void Application::Start() {
  if (started_) return;
  started_ = true;
  if (!options_.headless) {
    try {
      DesktopOptions desktopOptions;
      desktopOptions.window.width = options_.windowWidth;
      desktopOptions.window.height = options_.windowHeight;
      desktopOptions.window.fullscreen = options_.fullscreen;
      desktopOptions.screenshot = options_.screenshot;
      desktopOptions.screenshotFolder = dataFolder_.Root();
      desktopOptions.renderStats = options_.renderStats;
      desktopOptions.stepsPerFrame = options_.stepsPerFrame;
      desktop_ = std::make_unique<DesktopLoop>(*world_, desktopOptions);
      desktop_->AddPauseHook([this] { preferences_.Save(); });
    } catch (const std::runtime_error& e) {
      Log::Warning("no desktop window ({}); running headless", e.what());
    }
  }
  OpenAudio();
  KeepLoadedLibraries();
}

void Application::OpenAudio() {
  using audio::AudioOutput;
  auto& audio = world_->Module<audio::AudioDevice>();
  if (!options_.audioOut.empty())
    audio.Open(AudioOutput::WaveFile(options_.audioOut));
  else
    audio.Open(desktop_ ? AudioOutput::System() : AudioOutput::Null());
}

void Application::RequestQuit() {
  loop_.RequestQuit();
  if (desktop_) desktop_->RequestQuit();
}

const std::string& Application::OutputFailure() const {
  return world_->Module<audio::AudioDevice>().OutputFailure();
}

RunSummary Application::Run() {
  Start();
  const RunLimit limit{.frames = options_.frames, .seconds = options_.seconds};
  // The sounds of the last steps are heard out in the file, before the scenes go away with their sources.
  auto finish = [this] {
    auto& audio = world_->Module<audio::AudioDevice>();
    audio.MixTail(kAudioTailSeconds);
    // The file is finished now, so that whether it was written whole is known when the run returns.
    audio.FinishWaveFile();
    preferences_.Save();
  };
  if (desktop_) {
    desktop_->AddShutdownHook(finish);
    return desktop_->Run(limit);
  }
  loop_.AddShutdownHook(finish);
  if (options_.renderStats) std::printf("render stats: none (a headless run draws nothing)\n");
  return loop_.Run(limit);
}

}  // namespace engine
