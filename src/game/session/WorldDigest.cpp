/*
 * Runs the world, the preferences and the save entries through one hash object and returns the
 * result as hex.
 */
#include "game/session/WorldDigest.h"

#include "engine/platform/WorldHash.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "services/save/SaveSystemJson.h"

namespace Farebolt::Session {

std::string WorldDigest(const engine::World& world, const engine::Preferences& preferences,
                        const engine::DataFolder& dataFolder) {
  engine::WorldHash hash;
  hash.AddWorld(world);
  hash.Add("preferences", preferences.Contents());
  using Tervalo::Lite::Utils::SaveSystemJson;
  const SaveSystemJson::Report save = SaveSystemJson::Inspect(dataFolder, "SaveData", /*useHash=*/false);
  // The time stamp changes with every save, so two otherwise equal runs would give different
  // digests if it were included.
  for (const auto& [key, value] : save.entries)
    if (key != SaveSystemJson::timeStampSaveKey) hash.Add(key, value);
  return hash.Hex();
}

}  // namespace Farebolt::Session
