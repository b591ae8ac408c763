#include "engine/storage/DataFolderSync.h"

namespace engine {

// The desktop's writes are durable when they return (the atomic writer syncs file and folder).
void SyncDataFolder() {}

}  // namespace engine
