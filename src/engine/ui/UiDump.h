#pragma once
// engine::ui::UiDump: every active UI element of every root canvas, as a designer or a test reads
// the layout without drawing it. An element is an active object below a canvas with an enabled
// Image, Text or Button; its kind is "button" when it has a Button, else "text" or "image". Rects
// are screen pixels, origin bottom left (as RectTransform::GetScreenRect); alpha is the element's
// colour alpha times its canvas groups'. Canvases in sorting order, each tree in drawing order.
//
//   {"screen": {"width": 540, "height": 960},
//    "elements": [{"path": "UI/PreGame/Level", "canvas": "UI", "kind": "text", "text": "LEVEL 1",
//                  "rect": {"x": 20, "y": 700, "w": 500, "h": 80}, "alpha": 1,
//                  "color": [1, 1, 1, 1]}, ...]}
//
// Collect() refreshes the canvases first, so the rects fit the screen of this moment.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/ScreenRect.h"

namespace engine {
class World;
}

namespace engine::ui {

struct UiElement {
  std::string path;    // object names from the scene root, joined by '/'
  std::string canvas;  // the root canvas's object name
  std::string kind;    // "image", "text" or "button"
  std::string text;    // the Text's, or empty
  ScreenRect rect;
  float alpha = 1.0f;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};  // the Image's or Text's colour (a bare button: white)
};

std::vector<UiElement> CollectUiElements(World& world);
std::string UiDumpJson(World& world);
// False (with the reason in `error`) when the file cannot be written.
bool WriteUiDump(World& world, const std::filesystem::path& file, std::string& error);

}  // namespace engine::ui
