#include "analytics/AnalyticsTypes.h"

#include "engine/reflect/TypeRegistry.h"

namespace Tervalo::Analytics {

void RegisterAnalyticsTypes(engine::reflect::TypeRegistry& types) { static_cast<void>(types); }

}  // namespace Tervalo::Analytics
