#pragma once
// engine::detail::SceneBuild: the work of one asynchronous scene load (SceneManager::LoadSceneAsync).
// The scene file is read and parsed on a worker thread, which touches nothing but the file and its
// own result; the objects are then built on the main thread in steps (one root entry of the file
// per step: first its objects and components, then, once all are made, its fields), as many steps
// per frame as the caller allows. Internal to the scene room.
#include <chrono>
#include <cstddef>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/assets/ContentPath.h"

namespace engine {
class Assets;
class ObjectTreeReader;
class Scene;
}  // namespace engine

namespace engine::detail {

class SceneBuild {
 public:
  enum class State { Reading, Building, Built, Failed };

  // Starts reading `file` at once.
  SceneBuild(Assets& assets, ContentPath file, Scene& scene);
  // Waits for the worker when it is still reading.
  ~SceneBuild();
  SceneBuild(const SceneBuild&) = delete;
  SceneBuild& operator=(const SceneBuild&) = delete;

  // Up to `maxSteps` steps, fewer once `deadline` has passed (at least one when there is work);
  // returns the steps done. With `waitForRead` a read still running is waited for first; without,
  // nothing is done until it has finished.
  int Advance(int maxSteps, std::chrono::steady_clock::time_point deadline, bool waitForRead);
  // Blocks until the file is read and parsed.
  void FinishRead();

  State GetState() const { return state_; }
  // 0 to 1: the read counts for a fifth of the work, the build steps for the rest.
  float Fraction() const;
  // Why it failed (the file and the reason), for the log.
  const std::string& Error() const { return error_; }

 private:
  struct Parsed {
    std::optional<nlohmann::json> document;
    std::string error;
  };
  static Parsed ReadAndParse(const ContentPath& file);
  bool TakeRead(bool wait);

  Assets& assets_;
  ContentPath file_;
  Scene& scene_;
  std::future<Parsed> reading_;
  nlohmann::json document_;
  std::unique_ptr<ObjectTreeReader> reader_;
  std::size_t steps_ = 0;  // two per root entry
  std::size_t done_ = 0;
  State state_ = State::Reading;
  std::string error_;
};

}  // namespace engine::detail
