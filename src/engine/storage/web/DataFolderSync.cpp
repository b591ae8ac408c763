// The browser's data folder: an IndexedDB-backed folder mounted before main (data-folder.js); this
// side asks for the copies and reports the ones that fail in the game's log.
#include "engine/storage/DataFolderSync.h"

#include <emscripten/emscripten.h>

#include "engine/core/Log.h"

extern "C" {
// data-folder.js: schedules the copy; does nothing where no IndexedDB folder is mounted (node).
void farebolt_data_folder_sync();

// Called by data-folder.js when a copy to IndexedDB (or the load at start-up) has failed.
EMSCRIPTEN_KEEPALIVE void farebolt_data_folder_failed(const char* what, const char* reason) {
  engine::Log::Error(
      "DataFolder: {} browser storage failed: {}; progress since the last good copy is only "
      "in this page",
      what, reason);
}
}

namespace engine {

void SyncDataFolder() { farebolt_data_folder_sync(); }

}  // namespace engine
