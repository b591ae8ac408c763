#pragma once
// engine::RegisterEngineContent: what every new Assets registers before anything is loaded: the
// runtime's reflected types and its asset loaders. The assets room only declares it; it is defined
// where the rooms are connected (platform/EngineTypes.cpp), so that this room includes none of the
// rooms whose types it reads.
namespace engine {

class Assets;

void RegisterEngineContent(Assets& assets);

}  // namespace engine
