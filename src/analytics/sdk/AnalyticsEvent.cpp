#include "analytics/sdk/AnalyticsEvent.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

namespace Tervalo::Analytics::Sdk {
namespace {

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

// The line is written by hand, not built as a JSON document: an event is recorded at every level's
// start and end, inside a frame, and a document costs dozens of allocations where this costs one.
// Whatever needs escaping goes through nlohmann, so the two forms always agree.
namespace {

// Replacement instead of an exception for text that is not UTF-8: an event name must not stop the log.
std::string Dumped(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendString(std::string& out, std::string_view text) {
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u < 0x7f && c != '"' && c != '\\';
  });
  if (!plain) {
    out += Dumped(nlohmann::json(std::string(text)));
    return;
  }
  out += '"';
  out.append(text);
  out += '"';
}

template <class T>
void AppendInteger(std::string& out, T value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

void AppendKey(std::string& out, std::string_view key) {
  out += out.size() > 1 ? ",\"" : "\"";
  out.append(key);
  out += "\":";
}

}  // namespace

std::string AnalyticsEvent::ToJsonLine() const {
  std::string out;
  out.reserve(160 + time.size() + userId.size() + session.size() + kind.size() + (level ? level->size() : 0) +
              (status ? status->size() : 0) + (name ? name->size() : 0));
  out += '{';
  const auto text = [&out](std::string_view key, const std::string* value) {
    AppendKey(out, key);
    if (value)
      AppendString(out, *value);
    else
      out += "null";
  };
  text("time", &time);
  text("userId", &userId);
  text("session", &session);
  AppendKey(out, "seq");
  AppendInteger(out, seq);
  text("kind", &kind);
  text("level", level ? &*level : nullptr);
  text("status", status ? &*status : nullptr);
  AppendKey(out, "score");
  if (score)
    AppendInteger(out, *score);
  else
    out += "null";
  text("name", name ? &*name : nullptr);
  AppendKey(out, "value");
  // Rare (design events with a number), and nlohmann's number form is the one readers have seen.
  out += value ? Dumped(nlohmann::json(*value)) : std::string("null");
  out += '}';
  return out;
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
