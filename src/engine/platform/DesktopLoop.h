#pragma once
// engine::DesktopLoop: runs a World in a desktop window. Each Frame(realDt):
//   window events → the SDL pointer (and the debug panel first, when it is open), keys, resize,
//   focus → as many fixed steps of the world as the real time asks for (FixedStepClock: 1/60 s
//   each, at most five a frame) unless paused → FrameBuilder builds the draw list from what the
//   last step left → the GL renderer draws it → the debug panel → a screenshot when one is due → swap.
// The world only ever steps by the fixed step, as headless, so a recording plays the same in a
// window: the same steps, the same outcome, the same digest. Frames are drawn at whatever rate the
// machine manages; a slow one takes up to five steps and drops the rest of a stall (the game slows
// down rather than spiralling).
// Run() measures real frame time, keeps to the target frame rate of the world's Time (vsync as well;
// -1: as fast as vsync allows) unless `stepsPerFrame` says how many steps every frame takes, and ends when
// the step budget of its limit is spent (--frames and
// --seconds count steps, as headless), after the step in which a quit was requested (the steps
// left in that frame are not taken), when the window is closed or on Escape; then the shutdown
// hooks run once, in order (the application's flushes the preferences), and the last frame is
// written to `screenshot` when one was asked for, and with `renderStats` one line of the renderer's
// figures over the run is printed (RenderStatsLog::Summary).
// Losing focus (a browser tab too: put away, or another app over it) pauses: the world is not stepped and
// the sound device is held, as a phone game in the background, and the pause hooks run (the
// application's writes the preferences: an app in the background, or a tab, may be closed without
// a shutdown); regaining focus resumes without catching up. The window's drawable size and dpi
// go to Input::SetScreen at the start and on every resize.
// Keys: Escape quits, F1 toggles the debug panel (also a three-finger press or a long press in
// the top-left corner), F12 writes a screenshot into `screenshotFolder`.
// Throws std::runtime_error when no window can be made (see DesktopWindow).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DesktopWindow.h"
#include "engine/platform/FixedStepClock.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderStatsLog.h"

namespace engine {

class ContentRoot;
class SdlPointer;
class World;
namespace render {
class FrameBuilder;
namespace gl {
class GlRenderer;
struct ScreenPixels;
}  // namespace gl
}  // namespace render
namespace debugpanel {
class DebugPanelView;
class PanelOpenGesture;
}  // namespace debugpanel

struct DesktopOptions {
  WindowOptions window;
  std::filesystem::path screenshot;        // written after the last frame; empty: none
  std::filesystem::path screenshotFolder;  // where F12 writes; empty: the working folder
  bool renderStats = false;                // print the renderer's figures at the end of Run
  // Above 0 (1 to kMaxUnpacedSteps): Run() waits for no real time and no vsync; every frame after the
  // first takes that many fixed steps, so a scripted run goes as fast as the machine draws (the
  // world steps exactly as it would at any frame rate; only fewer frames are drawn).
  int stepsPerFrame = 0;
};

class DesktopLoop {
 public:
  // Real time a frame may count at most (the clock drops a longer stall anyway).
  static constexpr float kMaxFrameDt = 0.25f;
  // The most steps an unpaced frame may take: the real time a frame may count.
  static constexpr int kMaxUnpacedSteps = 15;

  DesktopLoop(World& world, DesktopOptions options);
  ~DesktopLoop();
  DesktopLoop(const DesktopLoop&) = delete;
  DesktopLoop& operator=(const DesktopLoop&) = delete;

  void AddShutdownHook(std::function<void()> hook) { shutdownHooks_.push_back(std::move(hook)); }
  void AddPauseHook(std::function<void()> hook) { pauseHooks_.push_back(std::move(hook)); }
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  bool Paused() const { return paused_; }

  // One frame after `dt` real seconds (tests pass a fixed one): the steps it asks for, then the
  // drawing. False once the run should end.
  bool Frame(float dt);
  RunSummary Run(const RunLimit& limit);
  // Steps taken so far; at most this many (none: no limit). Run sets it from its limit.
  std::int64_t Steps() const { return steps_; }
  void SetStepBudget(std::optional<std::int64_t> steps) { stepBudget_ = steps; }

  const render::DrawList& LastDrawList() const { return drawList_; }
  const render::RenderStatsLog& RenderStats() const { return renderStats_; }
  render::gl::ScreenPixels ReadScreen() const;
  bool WriteScreenshot(const std::filesystem::path& file);
  DesktopWindow& Window() { return *window_; }
  debugpanel::DebugPanelView& Panel() { return *panel_; }

 private:
  void PollEvents();
  void HandleKey(int key);
  void SetFocus(bool focused);
  void StepWorld(float dt);
  bool BudgetSpent() const { return stepBudget_ && steps_ >= *stepBudget_; }
  void UpdateScreen();
  void Draw();
  void Shutdown();

  World& world_;
  DesktopOptions options_;
  std::unique_ptr<DesktopWindow> window_;
  std::unique_ptr<render::FrameBuilder> builder_;
  std::unique_ptr<render::gl::GlRenderer> renderer_;
  std::unique_ptr<debugpanel::DebugPanelView> panel_;
  std::unique_ptr<debugpanel::PanelOpenGesture> gesture_;
  SdlPointer* pointer_ = nullptr;  // owned by the world's Input, or by ownPointer_ while a replay drives
  std::unique_ptr<SdlPointer> ownPointer_;
  render::DrawList drawList_;
  render::RenderStatsLog renderStats_;
  std::vector<std::function<void()>> shutdownHooks_;
  std::vector<std::function<void()>> pauseHooks_;
  FixedStepClock clock_;
  std::optional<std::int64_t> stepBudget_;
  std::int64_t steps_ = 0;
  double realTime_ = 0.0;
  bool quitRequested_ = false;
  bool paused_ = false;
  bool screenshotDue_ = false;
  bool shutDown_ = false;
};

}  // namespace engine
