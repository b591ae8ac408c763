#include "engine/platform/Application.h"

#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentRoot.h"
#include "engine/audio/AudioDevice.h"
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
      desktop_ = std::make_unique<DesktopLoop>(*world_, desktopOptions);
    } catch (const std::runtime_error& e) {
      Log::Warning("no desktop window ({}); running headless", e.what());
    }
  }
  OpenAudio();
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

RunSummary Application::Run() {
  Start();
  const RunLimit limit{.frames = options_.frames, .seconds = options_.seconds};
  // The sounds of the last steps are heard out in the file, before the scenes go away with their sources.
  auto finish = [this] {
    world_->Module<audio::AudioDevice>().MixTail(kAudioTailSeconds);
    preferences_.Save();
  };
  if (desktop_) {
    desktop_->AddShutdownHook(finish);
    return desktop_->Run(limit);
  }
  loop_.AddShutdownHook(finish);
  return loop_.Run(limit);
}

}  // namespace engine
