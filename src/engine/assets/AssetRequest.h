#pragma once
// engine::AssetRequest: what an asset loader is given: the library asking (for the registry, the
// content root and nested loads), the resolved path and the C++ type asked for.
#include <typeindex>

#include "engine/assets/ContentPath.h"

namespace engine {

class Assets;

struct AssetRequest {
  Assets& assets;
  const ContentPath& path;
  std::type_index type;
};

}  // namespace engine
