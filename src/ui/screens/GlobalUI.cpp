/*
 * Writes one font name into every text found by a single search of the world, so texts created
 * afterwards keep their own font.
 */
#include "ui/screens/GlobalUI.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace Qorvex {

void GlobalUI::SetFont(std::string_view fontAsset) {
  for (engine::ui::Text* text : GetWorld().FindObjectsOfType<engine::ui::Text>(false)) text->font = fontAsset;
}

}  // namespace Qorvex
