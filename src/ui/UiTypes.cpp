#include "ui/UiTypes.h"

#include "engine/reflect/TypeRegistry.h"

namespace Farebolt::UI {

void RegisterUiTypes(engine::reflect::TypeRegistry& types) { static_cast<void>(types); }

}  // namespace Farebolt::UI
