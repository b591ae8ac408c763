#pragma once
// engine::debugpanel::OptionBuilder: the chained builder OptionsContainer returns for each option:
//   options.Property<float>("Speed", get, set).Category("Tuning").Sort(1).Range(0, 10).Increment(0.5);
// Misuse (a range or increment on something that is not a number, min > max, an increment <= 0)
// throws std::logic_error naming the option.
#include <cstddef>
#include <string>

namespace engine::debugpanel {

class OptionsContainer;

class OptionBuilder {
 public:
  OptionBuilder(OptionsContainer& container, std::size_t index) : container_(container), index_(index) {}

  OptionBuilder& DisplayName(std::string displayName);
  OptionBuilder& Category(std::string category);
  OptionBuilder& Sort(int priority);
  OptionBuilder& Range(double min, double max);
  OptionBuilder& Increment(double increment);

 private:
  OptionsContainer& container_;
  std::size_t index_;
};

}  // namespace engine::debugpanel
