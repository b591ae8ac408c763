#pragma once
// engine::Application: what one run of the game owns, made from the command line:
//   the data folder (resolved now, created on first write),
//   the preferences store (loaded now; one store for the whole run, whatever scenes come and go),
//   the World, its content folder located now (see ContentRoot.h), and the loop that runs it,
//   the Java bridge with the desktop stand-ins of the phone's classes, installed for the run.
// Start() opens the front-end before anything is loaded, so neither the window nor the sound device
// costs a frame of the game: the desktop window (DesktopLoop) unless --headless (headless when none
// can be made, logged), then the sound output: the system's device in a window (the null output,
// with one warning, when there is none), the null output headless, or the wave file of
// --audio-out (mixed step by step from the world's clock, in a window or headless). Give the
// replayed pointer before Start: the window takes the pointer only when nothing drives it.
// Run() starts first when Start() was not called, then runs to the command line's limits (until a
// quit request, the window closing or Escape when it gives none); both loops count fixed steps of
// 1/60 s. Its shutdown mixes the wave file on until the sounds playing at the end are over (at most
// a few seconds), finishes it and saves the preferences, after any hooks added before; OutputFailure()
// then says why the wave file was not written whole (empty when it was, or when there is none). RequestQuit()
// ends the run after the current step, whichever loop runs it. OnSceneChange() saves them too: the scene
// manager calls it on every scene change. Destruction tears the World down first and then saves again, so
// what objects write while they are destroyed is kept as well. Throws std::runtime_error when no data folder
// can be named (see DataFolder::Resolve), or when no content folder is found (see ContentRoot::Locate); the
// message says which and where it looked.
#include <memory>
#include <string>

#include "engine/bridge/JavaBridge.h"
#include "engine/bridge/JavaBridgeScope.h"
#include "engine/core/World.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"

namespace engine {

class DesktopLoop;

class Application {
 public:
  // How long the wave file of --audio-out goes on after the last step, at most, for its last sounds.
  static constexpr float kAudioTailSeconds = 5.0f;

  explicit Application(const CommandLine& options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  World& GetWorld() { return *world_; }
  Preferences& GetPreferences() { return preferences_; }
  const DataFolder& GetDataFolder() const { return dataFolder_; }
  HeadlessLoop& Loop() { return loop_; }
  // The window's loop once Start() made one; null headless.
  DesktopLoop* Desktop() { return desktop_.get(); }
  bridge::JavaBridge& Bridge() { return bridge_; }

  void Start();
  RunSummary Run();
  void RequestQuit();
  const std::string& OutputFailure() const;
  void OnSceneChange() { preferences_.OnSceneChange(); }

 private:
  void OpenAudio();

  CommandLine options_;
  DataFolder dataFolder_;
  Preferences preferences_;
  std::unique_ptr<World> world_;
  HeadlessLoop loop_;
  std::unique_ptr<DesktopLoop> desktop_;
  bool started_ = false;
  bridge::JavaBridge bridge_;
  bridge::JavaBridgeScope bridgeScope_{bridge_};
};

}  // namespace engine
