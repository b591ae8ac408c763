/*
 * Ties AlertIndicator's public fields to the string keys content sets them by; a member can be
 * renamed freely, but changing a key cuts off the content that uses it.
 */
#include "gameplay/alerts/AlertTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "gameplay/alerts/AlertIndicator.h"

namespace Farebolt {

void RegisterAlertTypes(engine::reflect::TypeRegistry& types) {
  using Helper::AlertIndicator;
  types.Component<AlertIndicator>("AlertIndicator")
      .Base<engine::Behaviour>()
      .Field("indicatorRenderers", &AlertIndicator::indicatorRenderers)
      .Field("indicatorMatIndex", &AlertIndicator::indicatorMatIndex)
      .Field("activeColor", &AlertIndicator::activeColor)
      .Field("inactiveColor", &AlertIndicator::inactiveColor)
      .Field("alertColor", &AlertIndicator::alertColor);
}

}  // namespace Farebolt
