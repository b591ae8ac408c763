// The browser build has no Dear ImGui: the panel view exists but draws nothing and takes no
// events. The options themselves still work (the command line and the game's own screens set them).
#include "engine/debugpanel/DebugPanelView.h"

namespace engine::debugpanel {

DebugPanelView::DebugPanelView(SDL_Window*, void*) {}
DebugPanelView::~DebugPanelView() = default;
bool DebugPanelView::HandleEvent(const SDL_Event&) { return false; }
void DebugPanelView::Draw(DebugPanel&) {}
void DebugPanelView::DrawContainer(OptionsContainer&) {}
void DebugPanelView::DrawOption(OptionsContainer&, const OptionInfo&) {}

}  // namespace engine::debugpanel
