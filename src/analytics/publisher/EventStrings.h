#pragma once
// Tervalo::Analytics::EventStrings: the event vocabulary of the publisher's analytics, kept for
// providers that name events and attributes themselves (the one provider of the game does not).
#include <string_view>

namespace Tervalo::Analytics {

struct EventStrings {
  static constexpr std::string_view attrCustomUserId = "custom_user_id";
  static constexpr std::string_view _eventGameStarted = "game_started";
  static constexpr std::string_view _eventGameCompleted = "game_completed";
  static constexpr std::string_view _eventGameFailed = "game_failed";
  static constexpr std::string_view _attrLevelNumber = "level_number";
  static constexpr std::string_view _attrScore = "score";
  static constexpr std::string_view _attrEventValue = "event_value";
};

}  // namespace Tervalo::Analytics
