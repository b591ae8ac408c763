/*
 * Settles which implementation answers screen queries and guarantees that one is set, because the
 * forwarding methods dereference the pointer without a check.
 */
#include "feedback/native/ScreenManager.h"

#include <stdexcept>

#include "feedback/native/ScreenAndroid.h"

namespace Tervalo::Native {

ScreenManager::ScreenManager() : _screenNative(std::make_unique<ScreenAndroid>()) {}

ScreenManager::ScreenManager(std::unique_ptr<IScreenNative> screenNative)
    : _screenNative(std::move(screenNative)) {
  // Tests the member, since the parameter has been moved from and is null by now.
  if (!_screenNative)
    throw std::invalid_argument(
        "ScreenManager needs a screen implementation; pass a ScreenEditor, or use ScreenManager() for the "
        "phone's");
}

}  // namespace Tervalo::Native
