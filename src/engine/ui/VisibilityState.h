#pragma once
// engine::ui::VisibilityState: where a View is between hidden and shown.
namespace engine::ui {

enum class VisibilityState { Visible, Hidden, IsShowing, IsHiding };

const char* VisibilityStateName(VisibilityState state);

}  // namespace engine::ui
