#pragma once
// engine::debugpanel::OptionValue: a property's value as the panel reads and writes it: bool, int,
// a number (float properties, held as double), or text (string properties, and enumerations by the
// name of their value).
#include <string>
#include <variant>

namespace engine::debugpanel {

using OptionValue = std::variant<bool, int, double, std::string>;

}  // namespace engine::debugpanel
