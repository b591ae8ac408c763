#pragma once
// Tervalo::Analytics::Sdk::AnalyticsEvent: one event as our analytics SDK records and sends it, and its
// JSON Lines form: one object per line, every field present (null when it does not apply):
//   {"time":"2026-12-24T09:30:00.123Z","userId":"…","session":"…","seq":3,"kind":"progression",
//    "level":"7","status":"Complete","score":120,"name":null,"value":null}
// `time` is UTC with milliseconds; `session` is new at every start of the SDK and `seq` counts the
// session's events from 1, so (session, seq) names an event uniquely (a collector can drop a batch it
// already took). `kind` is "progression" (level, status, score) or "design" (name, value).
// FromJsonLine reads a line back; nullopt for a line that is not such an object (a reader skips it).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tervalo::Analytics::Sdk {

struct AnalyticsEvent {
  static constexpr std::string_view kProgression = "progression";
  static constexpr std::string_view kDesign = "design";

  std::string time;
  std::string userId;
  std::string session;
  std::uint64_t seq = 0;
  std::string kind;
  std::optional<std::string> level;
  std::optional<std::string> status;
  std::optional<std::int64_t> score;
  std::optional<std::string> name;
  std::optional<double> value;

  std::string ToJsonLine() const;  // without the line break
  static std::optional<AnalyticsEvent> FromJsonLine(std::string_view line);

  bool operator==(const AnalyticsEvent&) const = default;
};

}  // namespace Tervalo::Analytics::Sdk
