/*
 * Finds or derives one anonymous id and keeps it in a small save file. The constructor loads that
 * file first, so GetUserId can look up the key straight away; a missing or empty id leads to a
 * keyed digest of the device's identifier.
 */
#include "analytics/publisher/UserIdManager.h"

#include <optional>
#include <stdexcept>

#include "analytics/publisher/DeviceIdentifier.h"
#include "analytics/publisher/SHA256Util.h"
#include "engine/core/Log.h"

namespace Tervalo::Analytics {

UserIdManager::UserIdManager(engine::DataFolder folder)
    : _saveSystem(std::move(folder), std::string(kSaveFileName), /*saveCooldown=*/false,
                  /*saveCooldownFrequency=*/0.0f, /*useHash=*/false) {
  bool valid = false;
  _saveSystem.InitSaveData(valid);
}

std::string UserIdManager::DeviceUserId(std::string_view deviceIdentifier) {
  return SHA256Util::Hmac(kAppKey, deviceIdentifier);
}

std::string UserIdManager::GetUserId() {
  std::string id;
  if (_saveSystem.HasKey(_userIdKey)) id = _saveSystem.GetValue<std::string>(_userIdKey, std::string());
  // A stored id that is not text (a hand-edited file) is as good as none.
  if (id.empty()) id = DeviceUserId(DeviceIdentifier::Get());
  try {
    // A derived id depends only on the device identifier and kAppKey, so after a failed write a
    // later run gets the same id while the identifier is unchanged.
    _saveSystem.SetValue(_userIdKey, id, Lite::Utils::SaveMode::Normal);
  } catch (const std::runtime_error& e) {
    engine::Log::Warning("TERVALO ANALYTICS: the user id could not be stored ({})", e.what());
  }
  return id;
}

}  // namespace Tervalo::Analytics
