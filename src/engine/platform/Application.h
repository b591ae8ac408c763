#pragma once
// engine::Application: what one run of the game owns, made from the command line:
//   the data folder (resolved now, created on first write),
//   the preferences store (loaded now; one store for the whole run, whatever scenes come and go),
//   the World, its content folder located now (see ContentRoot.h), and the loop that runs it,
//   the Java bridge with the desktop stand-ins of the phone's classes, installed for the run.
// Run() runs to the command line's limits (until a quit request, the window closing or Escape when
// it gives none): in a desktop window (DesktopLoop) unless --headless, or headless when no window
// can be made (logged); its shutdown saves the preferences, after any hooks added before.
// OnSceneChange() saves them too: the scene manager calls it on every scene change. Destruction
// tears the World down first and then saves again, so what objects write while they are destroyed
// is kept as well.
// Throws std::runtime_error when no data folder can be named (see DataFolder::Resolve), or when no
// content folder is found (see ContentRoot::Locate); the message says which and where it looked.
#include <memory>

#include "engine/bridge/JavaBridge.h"
#include "engine/bridge/JavaBridgeScope.h"
#include "engine/core/World.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"

namespace engine {

class Application {
 public:
  explicit Application(const CommandLine& options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  World& GetWorld() { return *world_; }
  Preferences& GetPreferences() { return preferences_; }
  const DataFolder& GetDataFolder() const { return dataFolder_; }
  HeadlessLoop& Loop() { return loop_; }
  bridge::JavaBridge& Bridge() { return bridge_; }

  RunSummary Run();
  void OnSceneChange() { preferences_.OnSceneChange(); }

 private:
  CommandLine options_;
  DataFolder dataFolder_;
  Preferences preferences_;
  std::unique_ptr<World> world_;
  HeadlessLoop loop_;
  bridge::JavaBridge bridge_;
  bridge::JavaBridgeScope bridgeScope_{bridge_};
};

}  // namespace engine
