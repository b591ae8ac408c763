#pragma once
// engine::debugpanel::OptionCategory: one group of the panel: a category's name and its options in
// the order the panel lists them.
#include <string>
#include <vector>

#include "engine/debugpanel/OptionInfo.h"

namespace engine::debugpanel {

struct OptionCategory {
  std::string name;
  std::vector<const OptionInfo*> options;
};

}  // namespace engine::debugpanel
