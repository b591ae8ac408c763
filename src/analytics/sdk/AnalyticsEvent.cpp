/*
 * Converts an event to one line of JSON and back. Writing puts null where an optional field is
 * empty, and reading maps null or a missing optional member to an empty field again. Only time and
 * kind are required when reading, and members the code does not look up are ignored.
 */
#include "analytics/sdk/AnalyticsEvent.h"

#include <nlohmann/json.hpp>

namespace Tervalo::Analytics::Sdk {
namespace {

template <class T>
nlohmann::json OrNull(const std::optional<T>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

// Reads an optional member; false when it holds the wrong kind.
template <class T>
bool ReadOptional(const nlohmann::json& object, const char* key, std::optional<T>& out) {
  // Absent and null both count as success and leave `out` as it was; only a value of the wrong
  // kind rejects the line.
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return true;
  if constexpr (std::is_same_v<T, std::string>) {
    if (!it->is_string()) return false;
  } else if constexpr (std::is_integral_v<T>) {
    // The JSON number 120 passes for an integer field, while 120.0 is a floating-point value and
    // fails.
    if (!it->is_number_integer()) return false;
  } else {
    if (!it->is_number()) return false;
  }
  out = it->get<T>();
  return true;
}

}  // namespace

std::string AnalyticsEvent::ToJsonLine() const {
  // The ordered type keeps the members in the order they are assigned here; the plain json type
  // would sort them by key.
  nlohmann::ordered_json line;
  line["time"] = time;
  line["userId"] = userId;
  line["session"] = session;
  line["seq"] = seq;
  line["kind"] = kind;
  line["level"] = OrNull(level);
  line["status"] = OrNull(status);
  line["score"] = OrNull(score);
  line["name"] = OrNull(name);
  line["value"] = OrNull(value);
  // Replacement instead of an exception for text that is not UTF-8: an event name must not stop the log.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<AnalyticsEvent> AnalyticsEvent::FromJsonLine(std::string_view text) {
  // With exceptions off, malformed text gives a discarded value, which is not an object, so the
  // next check covers it too.
  const nlohmann::json object = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!object.is_object()) return std::nullopt;
  AnalyticsEvent e;
  const auto str = [&](const char* key, std::string& out) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
  };
  if (!str("time", e.time) || !str("kind", e.kind)) return std::nullopt;
  // The results are ignored on purpose: without a usable userId or session the event is kept with
  // that field empty.
  str("userId", e.userId);
  str("session", e.session);
  if (const auto it = object.find("seq"); it != object.end() && it->is_number_unsigned())
    e.seq = it->get<std::uint64_t>();
  if (!ReadOptional(object, "level", e.level) || !ReadOptional(object, "status", e.status) ||
      !ReadOptional(object, "score", e.score) || !ReadOptional(object, "name", e.name) ||
      !ReadOptional(object, "value", e.value))
    return std::nullopt;
  return e;
}

}  // namespace Tervalo::Analytics::Sdk
