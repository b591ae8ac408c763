/*
 * Checks the level settings against the build's scene names. Names that parse whole as integers
 * count as numbered levels, the largest becomes totalLevels, and the result says whether that
 * finding fits levelLoadType.
 */
#include "framework/settings/LevelSettings.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "engine/scene/BuildList.h"

namespace Qorvex {
namespace {

// A whole-string decimal integer, with an optional sign; anything else does not count.
std::optional<int> ParseDecimal(std::string_view text) {
  // std::from_chars accepts a minus sign but rejects a plus, so a leading plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

bool LevelSettings::Validate(std::span<const std::string> sceneNames) {
  // For "Main", "1", "3" this ends at 3; with no numbered scene it stays -1 and totalLevels keeps
  // its value.
  int largest = -1;
  for (const std::string& name : sceneNames)
    if (std::optional<int> number = ParseDecimal(name); number && *number > largest) largest = *number;
  const bool numberedScenesFound = largest != -1;
  if (numberedScenesFound) totalLevels = largest;
  return numberedScenesFound == (levelLoadType == LevelLoadType::SequenceThenRandom);
}

bool LevelSettings::Validate(const engine::BuildList& build) {
  const std::vector<std::string> names = build.Names();
  return Validate(std::span<const std::string>(names));
}

}  // namespace Qorvex
