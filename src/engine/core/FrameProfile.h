#pragma once
// engine::FrameProfile: where the time of a world's frames goes, by section (physics, updates, late
// updates, UI, tweens, ...). A benchmark or a tool hands one to World::SetProfile; the frame then
// charges the time between section changes to the section running. Sections nest: the UI event
// system's work inside the Input phase counts as UI, not as input, so the shares add up to the whole
// frame. Without a profile (the game) every section change is one null check.
// Main thread only.
#include <array>
#include <chrono>
#include <cstdint>

namespace engine {

enum class FrameSection : std::uint8_t {
  Input,        // input phase hooks other than the UI
  Ui,           // the UI event system: canvases and pointer events
  Physics,      // fixed steps: FixedUpdate and the physics world
  Updates,      // Update of every behaviour
  Routines,     // routines, delayed calls and timers
  Tweens,       // the tween phase
  LateUpdates,  // LateUpdate of every behaviour
  Render,       // pre-render, render and end-of-frame hooks
  Other,        // Starts, destruction, the rest of the frame
  Count
};

class FrameProfile {
 public:
  static constexpr int kSections = static_cast<int>(FrameSection::Count);

  void Enter(FrameSection section) {
    const auto now = Clock::now();
    Charge(now);
    if (depth_ < kDepth) stack_[depth_] = current_;
    ++depth_;
    current_ = section;
  }
  void Leave() {
    const auto now = Clock::now();
    Charge(now);
    if (depth_ > 0) --depth_;
    current_ = depth_ < kDepth ? stack_[depth_] : FrameSection::Other;
  }

  std::int64_t Nanoseconds(FrameSection section) const { return ns_[static_cast<int>(section)]; }
  std::int64_t Total() const {
    std::int64_t sum = 0;
    for (std::int64_t v : ns_) sum += v;
    return sum;
  }
  void Reset() { ns_.fill(0); }

  static const char* Name(FrameSection section) {
    static constexpr const char* kNames[] = {"input",  "ui",   "physics", "updates", "routines",
                                             "tweens", "late", "render",  "other"};
    return kNames[static_cast<int>(section)];
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr int kDepth = 8;

  void Charge(Clock::time_point now) {
    if (depth_ > 0) ns_[static_cast<int>(current_)] += (now - mark_).count();
    mark_ = now;
  }

  std::array<std::int64_t, kSections> ns_{};
  std::array<FrameSection, kDepth> stack_{};
  FrameSection current_ = FrameSection::Other;
  int depth_ = 0;
  Clock::time_point mark_{};
};

// Charges the time until it goes out of scope to `section` (nothing without a profile).
class FrameSectionScope {
 public:
  FrameSectionScope(FrameProfile* profile, FrameSection section) : profile_(profile) {
    if (profile_) profile_->Enter(section);
  }
  ~FrameSectionScope() {
    if (profile_) profile_->Leave();
  }
  FrameSectionScope(const FrameSectionScope&) = delete;
  FrameSectionScope& operator=(const FrameSectionScope&) = delete;

 private:
  FrameProfile* profile_;
};

}  // namespace engine
