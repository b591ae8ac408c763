/*
 * Copies the label's text and sprite once in Start(), so gateData assigned afterwards is not
 * shown.
 */
#include "runner/kit/GateDataLoader.h"

namespace Qorvex::Runner {

void GateDataLoader::Start() {
  if (!gateData) return;
  if (auto* text = titleText.Get()) text->text = gateData->text;
  if (auto* image = gateImg.Get()) image->sprite = gateData->sprite;
}

}  // namespace Qorvex::Runner
