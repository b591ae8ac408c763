/*
 * Builds a snapshot of the UI in three layers: WriteUiDump writes the string from UiDumpJson,
 * which serialises the list from CollectUiElements. The collecting step picks the root canvases,
 * orders them, refreshes each one and walks its object tree depth first. Only the refresh touches
 * the world; everything else reads it, and the elements are copies that stay valid after the
 * objects change.
 */
#include "engine/ui/UiDump.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/pointer/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// Climbs the parent links and puts each name in front, so Level under PreGame under UI gives
// "UI/PreGame/Level". Siblings with the same name get equal paths.
std::string PathOf(const GameObject& go) {
  std::string path = go.Name();
  for (const Transform* t = go.GetTransform().Parent(); t; t = t->Parent())
    path = t->GetGameObject().Name() + "/" + path;
  return path;
}

// Adds an object before its children. An inactive object ends the descent, so its whole subtree is
// left out, while an active one that doesn't qualify is skipped and its children are still
// visited.
void Walk(GameObject& go, const std::string& canvas, std::vector<UiElement>& out) {
  if (!go.ActiveInHierarchy()) return;
  const auto* rect = go.GetComponent<RectTransform>();
  const auto* image = go.GetComponent<Image>();
  const auto* text = go.GetComponent<Text>();
  const auto* button = go.GetComponent<Button>();
  const bool hasImage = image && image->Enabled();
  const bool hasText = text && text->Enabled();
  const bool hasButton = button && button->Enabled();
  if (rect && (hasImage || hasText || hasButton)) {
    UiElement e;
    e.path = PathOf(go);
    e.canvas = canvas;
    // An object with several of these components gives one entry: a Button with an Image is a
    // "button" that carries the image's colour.
    e.kind = hasButton ? "button" : hasText ? "text" : "image";
    if (hasText) e.text = text->text;
    e.rect = rect->GetScreenRect();
    if (hasText)
      e.color = text->color;
    else if (hasImage)
      e.color = image->color;
    // A colour alpha of 0.5 under groups amounting to 0.5 gives 0.25; a bare button counts as 1
    // before the groups.
    e.alpha = (hasImage || hasText ? e.color.a : 1.0f) * CanvasGroup::EffectiveAlpha(go);
    out.push_back(std::move(e));
  }
  for (Transform* child : go.GetTransform().Children()) Walk(child->GetGameObject(), canvas, out);
}

}  // namespace

std::vector<UiElement> CollectUiElements(World& world) {
  std::vector<Canvas*> canvases;
  world.VisitObjects(false, [&canvases](GameObject& go) {
    if (auto* c = go.GetComponent<Canvas>(); c && c->IsActiveAndEnabled() && c->IsRoot())
      canvases.push_back(c);
    return true;
  });
  // Stable, so canvases with equal sortingOrder keep the order in which they were visited.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<UiElement> out;
  for (Canvas* canvas : canvases) {
    canvas->Refresh();
    Walk(canvas->GetGameObject(), canvas->GetGameObject().Name(), out);
  }
  return out;
}

std::string UiDumpJson(World& world) {
  const auto elements = CollectUiElements(world);
  const ScreenInfo& screen = world.Module<Input>().Screen();
  nlohmann::json doc;
  doc["screen"] = {{"width", screen.width}, {"height", screen.height}};
  nlohmann::json list = nlohmann::json::array();
  for (const UiElement& e : elements) {
    const Vector2 size = e.rect.Size();
    nlohmann::json item = {{"path", e.path},
                           {"canvas", e.canvas},
                           {"kind", e.kind},
                           {"rect", {{"x", e.rect.min.x}, {"y", e.rect.min.y}, {"w", size.x}, {"h", size.y}}},
                           {"alpha", e.alpha},
                           {"color", {e.color.r, e.color.g, e.color.b, e.color.a}}};
    // A button without a Text still gets an empty "text"; a plain image has no such key.
    if (e.kind != "image" || !e.text.empty()) item["text"] = e.text;
    list.push_back(std::move(item));
  }
  doc["elements"] = std::move(list);
  return doc.dump(1);
}

bool WriteUiDump(World& world, const std::filesystem::path& file, std::string& error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write the UI dump '" + file.string() + "'";
    return false;
  }
  out << UiDumpJson(world) << '\n';
  // Flushing here brings out buffered write errors, such as a full disk, while they can still be
  // returned; the stream's destructor would swallow them.
  if (!out.flush()) {
    error = "cannot write the UI dump '" + file.string() + "'";
    return false;
  }
  return true;
}

}  // namespace engine::ui
