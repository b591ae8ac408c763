/*
 * Turns the text of one command-line override into a record name, a dotted field path and a value
 * held as JSON text. Only the first '=' and the first dot before it split the text, so values may
 * contain either.
 */
#include "engine/assets/SettingsOverride.h"

#include <nlohmann/json.hpp>

namespace engine {

std::optional<SettingsOverride> SettingsOverride::Parse(std::string_view text, std::string& error) {
  const auto equals = text.find('=');
  // "A.b.c=0.5" gives dot 1 and equals 5, so the record is "A" and the field "b.c". "a=0.5" is
  // refused: its only dot is in the value.
  const auto dot = text.substr(0, equals).find('.');
  if (equals == std::string_view::npos || dot == std::string_view::npos || dot == 0 || dot + 1 >= equals) {
    error = "--set needs Record.field=value (for example GeneralSettings.instantRestart=false), not \"" +
            std::string(text) + "\"";
    return std::nullopt;
  }
  SettingsOverride made;
  made.record = std::string(text.substr(0, dot));
  made.field = std::string(text.substr(dot + 1, equals - dot - 1));
  if (made.field.starts_with('.') || made.field.ends_with('.') ||
      made.field.find("..") != std::string::npos) {
    error = "--set: \"" + made.field + "\" is not a field path (names joined by dots)";
    return std::nullopt;
  }
  const std::string value(text.substr(equals + 1));
  const nlohmann::json parsed = nlohmann::json::parse(value, nullptr, /*allow_exceptions=*/false);
  // Dumping adds quotes and escapes, so fast is stored as "fast".
  made.value =
      parsed.is_discarded() ? nlohmann::json(value).dump() : parsed.dump();  // a bare word is a string
  made.text = std::string(text);
  return made;
}

std::string SettingsOverride::Pointer() const {
  std::string pointer = "/";
  for (char c : field) pointer += c == '.' ? '/' : c;
  return pointer;
}

}  // namespace engine
