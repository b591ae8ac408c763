/*
 * Carries one scene load from file to built objects. A worker reads and parses; TakeRead, called
 * through Advance or FinishRead, takes the result over, and later steps build on the calling
 * thread. The state moves from Reading to Building and then Built, or to Failed with error_ set.
 */
#include "engine/scene/detail/SceneBuild.h"

#include <utility>

#include "engine/assets/ContentRoot.h"
#include "engine/assets/ObjectTreeReader.h"
#include "engine/core/WorkerThreads.h"

namespace engine::detail {

SceneBuild::SceneBuild(Assets& assets, ContentPath file, Scene& scene)
    : assets_(assets), file_(std::move(file)), scene_(scene) {
  reading_ = std::async(kWorkerLaunch, [file = file_] { return ReadAndParse(file); });
}

SceneBuild::~SceneBuild() {
  if (reading_.valid()) reading_.wait();
}

// On the worker: the same messages as ContentRoot::ReadJson, returned rather than logged.
SceneBuild::Parsed SceneBuild::ReadAndParse(const ContentPath& file) {
  Parsed out;
  out.document = ContentRoot::ParseJsonFile(file, out.error);
  return out;
}

// True means the reading is over, also when it failed, so Advance checks the state as well.
bool SceneBuild::TakeRead(bool wait) {
  if (state_ != State::Reading) return true;
  // A deferred read (no worker threads) runs in get() below.
  if (!wait && reading_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return false;
  Parsed parsed = reading_.get();
  if (!parsed.document) {
    error_ = std::move(parsed.error);
    state_ = State::Failed;
    return true;
  }
  document_ = std::move(*parsed.document);
  reader_ = std::make_unique<ObjectTreeReader>(assets_, file_);
  steps_ = 2 * reader_->BeginScene(document_, scene_);
  // Three root entries give 6 steps. None gives 0, and going straight to Built keeps Fraction from
  // dividing by zero.
  state_ = steps_ == 0 ? State::Built : State::Building;
  return true;
}

void SceneBuild::FinishRead() { TakeRead(/*wait=*/true); }

int SceneBuild::Advance(int maxSteps, std::chrono::steady_clock::time_point deadline, bool waitForRead) {
  if (!TakeRead(waitForRead) || state_ != State::Building || maxSteps <= 0) return 0;
  int steps = 0;
  while (steps < maxSteps && done_ < steps_) {
    // With 3 root entries, steps 1 to 3 build objects; BuildNext then returns false and steps 4 to
    // 6 read fields.
    if (!reader_->BuildNext()) reader_->ReadNext();
    ++done_;
    ++steps;
    if (std::chrono::steady_clock::now() >= deadline) break;
  }
  if (done_ == steps_) {
    state_ = State::Built;
    reader_.reset();
    document_ = nullptr;
  }
  return steps;
}

float SceneBuild::Fraction() const {
  switch (state_) {
    case State::Reading:
      return 0.0f;
    case State::Building:
      // With 3 of 6 steps done this is 0.2 + 0.4 = 0.6, which Progress shows as 0.54.
      return 0.2f + 0.8f * static_cast<float>(done_) / static_cast<float>(steps_);
    case State::Built:
    case State::Failed:
      return 1.0f;
  }
  return 0.0f;
}

}  // namespace engine::detail
