/*
 * Resolves the save settings on first use and caches them for later calls. The base is what
 * SetActive stored or else the settings resource, and a non-empty environment variable then
 * overrides the key. SetActive and Reload drop the cached result, so the next Active() resolves
 * again.
 */
#include "services/save/SaveSystemSettings.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "services/resources/SettingsResources.h"

namespace Tervalo::Lite::Utils {
namespace {

struct ActiveState {
  std::optional<SaveSystemSettings> base;      // set by SetActive
  std::optional<SaveSystemSettings> resolved;  // what Active() hands out
};

ActiveState& State() {
  static ActiveState state;
  return state;
}

SaveSystemSettings FromAsset() {
  const auto fields = SettingsResources::Load(SaveSystemSettings::kResourcePath);
  // No resource means the default settings, without an error.
  if (!fields) return {};
  return SaveSystemSettings::FromJson(*fields, SaveSystemSettings::kResourcePath);
}

}  // namespace

SaveSystemSettings SaveSystemSettings::FromJson(const nlohmann::json& fields, std::string_view origin) {
  SaveSystemSettings settings;
  const auto key = fields.find("hmacKey");
  if (key == fields.end()) return settings;
  if (key->is_string() && !key->get_ref<const std::string&>().empty())
    settings.hmacKey = key->get<std::string>();
  else
    engine::Log::Error("TERVALO LITE: {}: field \"hmacKey\" must be a non-empty string; the default is used",
                       origin);
  return settings;
}

// The reference is good until SetActive or Reload destroys the cached value; copy it to keep it
// longer.
const SaveSystemSettings& SaveSystemSettings::Active() {
  ActiveState& state = State();
  if (!state.resolved) {
    SaveSystemSettings settings = state.base ? *state.base : FromAsset();
    if (const char* key = std::getenv(std::string(kHmacKeyVariable).c_str()); key && *key)
      settings.hmacKey = key;
    state.resolved = std::move(settings);
  }
  return *state.resolved;
}

void SaveSystemSettings::SetActive(SaveSystemSettings settings) {
  State().base = std::move(settings);
  // Without this reset, Active() would go on returning the earlier result.
  State().resolved.reset();
}

void SaveSystemSettings::Reload() { State() = {}; }

}  // namespace Tervalo::Lite::Utils
