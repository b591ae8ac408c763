#pragma once
// Tervalo::Analytics::Sdk::ServiceOptions: what our analytics SDK is started with.
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "engine/storage/DataFolder.h"

namespace Tervalo::Analytics::Sdk {

struct ServiceOptions {
  using WallClock = std::function<std::chrono::system_clock::time_point()>;

  explicit ServiceOptions(engine::DataFolder folder) : dataFolder(std::move(folder)) {}

  engine::DataFolder dataFolder;  // the log goes to "analytics/events.jsonl" in it
  std::string collectorUrl;       // empty: no HTTP
  std::size_t offlineQueueLimit = 10000;
  std::size_t batchSize = 100;   // events per POST at most
  double firstRetryDelay = 1.0;  // seconds after the first failure; doubled on every further one
  double maxRetryDelay = 60.0;
  long requestTimeout = 15;                  // seconds
  double shutdownFlushSeconds = 1.0;         // how long Shutdown may spend sending what waits (0: not at all)
  WallClock wallClock;                       // the events' "time"; the system clock when empty
  std::string httpLibrary = "libcurl.so.4";  // what a collector's requests go through (opened at Initialize)
};

}  // namespace Tervalo::Analytics::Sdk
