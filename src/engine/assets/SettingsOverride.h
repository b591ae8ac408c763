#pragma once
// engine::SettingsOverride: one settings field replaced for a run, from the command line's
// `--set Record.field=value` ("GeneralSettings.levelSettings.instantRestart=false", or for short
// "GeneralSettings.instantRestart=false" when one nested part has the field). The record is a
// registered record type; the field a dotted path into it, checked against its fields by Assets.
// The value is read as JSON (true, 3, 0.5, "text", [1,2]); text that is not JSON is a string.
// Assets applies it to every settings asset of that record (or one derived from it) as the asset is
// read, and logs each time it does; the file itself is never written.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct SettingsOverride {
  std::string record;  // "GeneralSettings"
  std::string field;   // "instantRestart", or "levelSettings.totalLevels"
  std::string value;   // as JSON text: "false", "0.5", "\"Go on\""
  std::string text;    // as given, for messages

  // nullopt with `error` naming what is wrong ("Record.field=value" expected).
  static std::optional<SettingsOverride> Parse(std::string_view text, std::string& error);
  // The field as written, as a JSON pointer ("levelSettings.totalLevels" is "/levelSettings/totalLevels").
  std::string Pointer() const;
};

}  // namespace engine
