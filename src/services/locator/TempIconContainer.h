#pragma once
// TempIconContainer: a settings asset that holds a placeholder icon for the build. Nothing in the running
// game reads it. The icon is kept as the content path of its texture file until the renderer has a
// texture type of its own.
#include <string>

namespace Tervalo::Lite::Build {

class TempIconContainer {
 public:
  const std::string& TempIcon() const { return _tempIcon; }

  std::string _tempIcon;
};

}  // namespace Tervalo::Lite::Build
