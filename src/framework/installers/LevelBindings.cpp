/*
 * Keeps one function pointer per step number in a static table, where a second Set for a step
 * replaces the first.
 */
#include "framework/installers/LevelBindings.h"

#include <array>

namespace Qorvex {
namespace {

constexpr int kSlots = 13;

// Local to the function, so the table is ready even if Set runs during static initialisation.
std::array<LevelBindings::Binder, kSlots + 1>& Slots() {
  static std::array<LevelBindings::Binder, kSlots + 1> slots{};
  return slots;
}

}  // namespace

void LevelBindings::Set(LevelBindingStep step, Binder binder) { Slots()[static_cast<int>(step)] = binder; }

void LevelBindings::Run(LevelBindingStep step, engine::di::Container& container) {
  if (Binder binder = Slots()[static_cast<int>(step)]) binder(container);
}

}  // namespace Qorvex
