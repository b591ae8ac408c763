#pragma once
// engine::debugpanel::OptionInfo: the description of one option of an options container: a
// property (read-only without a setter) or an action.
#include <optional>
#include <string>
#include <vector>

#include "engine/debugpanel/OptionKind.h"

namespace engine::debugpanel {

struct NumberRange {
  double min = 0.0;
  double max = 0.0;
};

struct OptionInfo {
  std::string name;         // the member's own name; what Get, Set and Press take
  std::string displayName;  // the row's label (the name unless given)
  std::string category = "Default";
  int sortPriority = 0;  // lower first within its category
  OptionKind kind = OptionKind::Int;
  bool readOnly = false;               // properties without a setter (actions are never "read-only")
  std::optional<NumberRange> range;    // Int and Float only; values set are clamped into it
  std::optional<double> increment;     // Int and Float only; one Step moves by this (1 unless given)
  std::vector<std::string> enumNames;  // Enum only: the values in their declared order
  int registrationIndex = 0;           // breaks ties of sortPriority
};

}  // namespace engine::debugpanel
