#pragma once
// RecordingWrapper: an IGameAnalyticsWrapper that writes down every call as one line of text
// ("instantiate <id>", "progress Complete 7 120", "design name 2.5"; "-" for a missing value).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analytics/publisher/AnalyticsSettings.h"
#include "analytics/publisher/IGameAnalyticsWrapper.h"

namespace test {

class RecordingWrapper final : public Tervalo::Analytics::IGameAnalyticsWrapper {
 public:
  std::vector<std::string> calls;

  void Instantiate(const std::optional<std::string>& customUserId) override {
    calls.push_back("instantiate " + customUserId.value_or("-"));
  }
  void SendProgressEvent(Tervalo::Analytics::GAProgression status, std::string_view progress,
                         std::optional<std::int32_t> score) override {
    calls.push_back("progress " + std::string(ToString(status)) + " " + std::string(progress) + " " +
                    (score ? std::to_string(*score) : "-"));
  }
  void SendDesignEvent(std::string_view eventName, std::optional<float> eventValue) override {
    std::string value = "-";
    if (eventValue) {
      value = std::to_string(*eventValue);
      value.erase(value.find_last_not_of('0') + 1);
      if (value.back() == '.') value.pop_back();
    }
    calls.push_back("design " + std::string(eventName) + " " + value);
  }
};

// Settings whose Android keys are set (so the manager registers its provider).
inline Tervalo::Analytics::AnalyticsSettings SettingsWithKeys(bool logging = true) {
  Tervalo::Analytics::AnalyticsSettings s;
  s._gameAnalyticsAndroidGameKey = "game-key";
  s._gameAnalyticsAndroidSecretKey = "secret-key";
  s._loggingEnabled = logging;
  return s;
}

}  // namespace test
