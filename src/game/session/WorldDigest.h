#pragma once
// Farebolt::Session::WorldDigest: the digest that a deterministic replay must reproduce: every
// object of the world (place, active flag; engine::WorldHash), then the stored values the run
// leaves behind: the preferences and the entries of the "SaveData" save file, key by key, without
// the save file's time stamp (the wall clock is not part of a replay).
#include <string>

namespace engine {
class Preferences;
class World;
class DataFolder;
}  // namespace engine

namespace Farebolt::Session {

std::string WorldDigest(const engine::World& world, const engine::Preferences& preferences,
                        const engine::DataFolder& dataFolder);

}  // namespace Farebolt::Session
