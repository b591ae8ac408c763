#pragma once
// engine::debugpanel::DebugPanelView: the debug panel drawn with Dear ImGui (its SDL2 and OpenGL 3
// backends) over the game: one collapsible section per registered options container, its
// categories in layout order, each option as its kind asks: a checkbox (bool), a number field or
// slider when it has a range (int, float), a text (string; editable unless read-only), a combo
// (enum), a button (action). Read-only values show as text. Edits go through the container's Set
// and Press, so ranges clamp and change handlers run.
// Needs the window's current GL context for its whole life. Closed until Toggle(); while open,
// events ImGui wants (the pointer over the panel, typing) are not the game's.
#include <SDL.h>

#include "engine/debugpanel/DebugPanel.h"

namespace engine::debugpanel {

class DebugPanelView {
 public:
  DebugPanelView(SDL_Window* window, void* glContext);
  ~DebugPanelView();
  DebugPanelView(const DebugPanelView&) = delete;
  DebugPanelView& operator=(const DebugPanelView&) = delete;

  // Feeds ImGui; true when the event was over the open panel (keep it from the game).
  bool HandleEvent(const SDL_Event& event);
  void Toggle() { open_ = !open_; }
  bool IsOpen() const { return open_; }
  // Draws the panel into the current framebuffer when open.
  void Draw(DebugPanel& panel);

 private:
  void DrawContainer(OptionsContainer& container);
  void DrawOption(OptionsContainer& container, const OptionInfo& info);

  bool open_ = false;
};

}  // namespace engine::debugpanel
