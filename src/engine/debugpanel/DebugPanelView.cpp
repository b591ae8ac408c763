/*
 * Runs one Dear ImGui frame per Draw call and turns widget edits into calls on the options
 * containers. Events go in through HandleEvent, Draw opens the window and walks the panel's live
 * containers, and DrawOption picks a widget by the option's kind. Values are read afresh through
 * the getters whenever a row is drawn, so the view keeps no copy of them. Its one piece of state
 * is open_, which Toggle and the window's close button both change.
 */
#include "engine/debugpanel/DebugPanelView.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine::debugpanel {

DebugPanelView::DebugPanelView(SDL_Window* window, void* glContext) {
  IMGUI_CHECKVERSION();
  // The context must exist before the backends attach to it; the destructor takes the three down
  // in reverse order.
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // nothing written next to the game
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window, glContext);
  ImGui_ImplOpenGL3_Init("#version 330 core");
}

DebugPanelView::~DebugPanelView() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool DebugPanelView::HandleEvent(const SDL_Event& event) {
  // ImGui gets events even while the panel is closed. The capture flags read below are worked out
  // in NewFrame, so they reflect the last drawn frame.
  ImGui_ImplSDL2_ProcessEvent(&event);
  if (!open_) return false;
  const ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
}

void DebugPanelView::Draw(DebugPanel& panel) {
  if (!open_) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
  // At most 420 wide, less on a narrow display so that 8 pixels stay free on each side: a width of
  // 400 gives 384.
  ImGui::SetNextWindowSize(ImVec2(std::min(420.0f, io.DisplaySize.x - 16), io.DisplaySize.y * 0.6f),
                           ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Debug panel", &open_)) {
    const auto containers = panel.Containers();
    if (containers.empty()) ImGui::TextDisabled("No options are registered.");
    for (const auto& container : containers) DrawContainer(*container);
  }
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugPanelView::DrawContainer(OptionsContainer& container) {
  if (!ImGui::CollapsingHeader(container.Name().c_str(), ImGuiTreeNodeFlags_DefaultOpen)) return;
  ImGui::PushID(container.Name().c_str());
  // The layout points into the container, so a setter or action run from a row must not add
  // options to it.
  for (const OptionCategory& category : container.Layout()) {
    ImGui::Spacing();
    ImGui::TextColored(ImVec4(1.0f, 0.8f, 0.3f, 1.0f), "%s", category.name.c_str());
    ImGui::Separator();
    for (const OptionInfo* info : category.options) {
      try {
        DrawOption(container, *info);
      } catch (const std::exception& e) {
        // An options object that throws from a getter or setter must not take the game down.
        ImGui::TextDisabled("%s: %s", info->displayName.c_str(), e.what());
      }
    }
  }
  ImGui::PopID();
}

void DebugPanelView::DrawOption(OptionsContainer& c, const OptionInfo& info) {
  const char* label = info.displayName.c_str();
  // The id comes from the option's own name, which is unique within its container, so rows may
  // share a display name.
  ImGui::PushID(info.name.c_str());
  // Actions are dealt with before the read below, because Get throws for them.
  if (info.kind == OptionKind::Action) {
    if (ImGui::Button(label)) c.Press(info.name);
    ImGui::PopID();
    return;
  }
  const OptionValue value = c.Get(info.name);
  if (info.readOnly) {
    std::string text;
    if (auto* b = std::get_if<bool>(&value)) text = *b ? "true" : "false";
    if (auto* i = std::get_if<int>(&value)) text = std::to_string(*i);
    if (auto* d = std::get_if<double>(&value)) text = fmt::format("{:g}", *d);
    if (auto* s = std::get_if<std::string>(&value)) text = *s;
    ImGui::LabelText(label, "%s", text.c_str());
    ImGui::PopID();
    return;
  }
  switch (info.kind) {
    case OptionKind::Bool: {
      bool v = std::get<bool>(value);
      if (ImGui::Checkbox(label, &v)) c.Set(info.name, v);
      break;
    }
    case OptionKind::Int: {
      int v = std::get<int>(value);
      // The casts cut a fractional range towards zero, and Set has the last word: for 0.5 to 9.5
      // the slider runs from 0 to 9, and a 0 is stored as 1.
      const bool changed = info.range
                               ? ImGui::SliderInt(label, &v, static_cast<int>(info.range->min),
                                                  static_cast<int>(info.range->max))
                               : ImGui::InputInt(label, &v, static_cast<int>(info.increment.value_or(1.0)));
      if (changed) c.Set(info.name, v);
      break;
    }
    case OptionKind::Float: {
      auto v = static_cast<float>(std::get<double>(value));
      const bool changed =
          info.range ? ImGui::SliderFloat(label, &v, static_cast<float>(info.range->min),
                                          static_cast<float>(info.range->max))
                     : ImGui::DragFloat(label, &v, static_cast<float>(info.increment.value_or(0.1)));
      if (changed) c.Set(info.name, static_cast<double>(v));
      break;
    }
    case OptionKind::String: {
      // copy adds no terminator, so the zeroed buffer keeps its last byte free, leaving 255 for
      // text.
      char buffer[256] = {};
      const std::string& s = std::get<std::string>(value);
      s.copy(buffer, sizeof(buffer) - 1);
      if (ImGui::InputText(label, buffer, sizeof(buffer), ImGuiInputTextFlags_EnterReturnsTrue))
        c.Set(info.name, std::string(buffer));
      break;
    }
    case OptionKind::Enum: {
      // A value outside the enum's table arrives as its number in text, which the combo shows as
      // the current entry without offering it as a choice.
      const std::string& current = std::get<std::string>(value);
      if (ImGui::BeginCombo(label, current.c_str())) {
        for (const std::string& name : info.enumNames)
          if (ImGui::Selectable(name.c_str(), name == current)) c.Set(info.name, name);
        ImGui::EndCombo();
      }
      break;
    }
    case OptionKind::Action:
      break;
  }
  ImGui::PopID();
}

}  // namespace engine::debugpanel
