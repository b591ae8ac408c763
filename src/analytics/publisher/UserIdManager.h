#pragma once
// Tervalo::Analytics::UserIdManager: the anonymous user id sent with every analytics event.
//   UserIdManager(folder)  makes its own save file "Analytics" in the data folder (no cool-down, no
//                          digest) and loads it at once; a damaged file is reported by the save system,
//                          kept aside and replaced, so a new id follows
//   GetUserId()            the stored "userId" when there is one, else DeviceUserId of the device's
//                          identifier (DeviceIdentifier); stored again in either case, so the file is
//                          rewritten on every call. The id therefore stays the same for as long as the
//                          file lives and is made afresh when it is lost.
// A file that cannot be written is logged and the id is still returned (a later run makes it again).
#include <string>
#include <string_view>

#include "engine/storage/DataFolder.h"
#include "services/save/SaveSystemJson.h"

namespace Tervalo::Analytics {

class UserIdManager {
 public:
  static constexpr std::string_view _userIdKey = "userId";
  static constexpr std::string_view kSaveFileName = "Analytics";

  explicit UserIdManager(engine::DataFolder folder);

  std::string GetUserId();

  // The id derived from a device identifier: HMAC-SHA-256 under this game's own key, never a plain
  // hash, so the machine id cannot be matched against other software's (machine-id(5) asks for this)
  // and the id is this game's alone.
  static std::string DeviceUserId(std::string_view deviceIdentifier);
  static constexpr std::string_view kAppKey = "farebolt:5f0c9a3e7d2b4e61a8c4f19d03b7e256";

 private:
  Lite::Utils::SaveSystemJson _saveSystem;
};

}  // namespace Tervalo::Analytics
