#pragma once
// Tervalo::Analytics::Bootstrap::AnalyticsDataFolder(container): the data folder the analytics write
// into: the engine::DataFolder the container can give (the application binds its own), else the one
// the environment names (DataFolder::Resolve without a command line).
#include "engine/di/Container.h"
#include "engine/storage/DataFolder.h"

namespace Tervalo::Analytics::Bootstrap {

engine::DataFolder AnalyticsDataFolder(engine::di::Container& container);

}  // namespace Tervalo::Analytics::Bootstrap
