#pragma once
// SaveSystemSettings: the save system's settings record.
//   hmacKey  the key of the save files' integrity digest. Every file and every installation uses the
//            same key, so changing it makes every existing digest read as invalid (the files still
//            load: an invalid digest is only reported).
// Where the value in force comes from, first match wins:
//   1. $FAREBOLT_SAVE_HMAC_KEY, when set and not empty
//   2. the settings asset "Tervalo/SaveSystemSettings" (field "hmacKey", a non-empty string), or a
//      record handed to SetActive()
//   3. the default below
// The key is a secret of the build: nothing here logs it, and a bad asset is reported by field only.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Tervalo::Lite::Utils {

struct SaveSystemSettings {
  static constexpr std::string_view kResourcePath = "Tervalo/SaveSystemSettings";
  static constexpr std::string_view kHmacKeyVariable = "FAREBOLT_SAVE_HMAC_KEY";
  static constexpr std::string_view kDefaultHmacKey = "7302915";

  std::string hmacKey = std::string(kDefaultHmacKey);

  // A record from an asset's fields; a missing or unusable field keeps its default (logged with `origin`).
  static SaveSystemSettings FromJson(const nlohmann::json& fields, std::string_view origin);

  // The settings in force (resolved on first use, then kept).
  static const SaveSystemSettings& Active();
  // Uses `settings` in place of the asset from now on; the environment still overrides the key.
  static void SetActive(SaveSystemSettings settings);
  // Forgets what was resolved or set: the next Active() reads the asset and the environment again.
  static void Reload();
};

}  // namespace Tervalo::Lite::Utils
