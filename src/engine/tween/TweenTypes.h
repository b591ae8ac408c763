#pragma once
// engine::RegisterTweenTypes: the tween room's enumerations by the names content files use, so
// that authored records can hold an "ease" ("OutQuad", ...), a rotate mode and a loop type. Custom is left
// out: it marks a tween running a curve of its own, which a file cannot name.
namespace engine::reflect {
class TypeRegistry;
}

namespace engine {
void RegisterTweenTypes(reflect::TypeRegistry& types);
}  // namespace engine
