#pragma once
// engine::reflect::FieldKind: what a reflected field holds. Tools (the content loader, the template
// copier, the debug panel) switch on it; the C++ type decides it at registration.
#include <string_view>

namespace engine::reflect {

enum class FieldKind {
  Bool,
  Int,
  Float,
  Double,
  String,
  Vector2,
  Vector3,
  Vector4,
  Quaternion,    // authored as Euler degrees [x, y, z]
  Color,         // [r, g, b, a] in 0..1, or "#RRGGBB[AA]"
  Enum,          // by registered name
  List,          // std::vector of any kind (FieldInfo::elementKind)
  Record,        // a registered plain record, nested by value
  ObjectRef,     // Ref<GameObject> to an object of the same file
  ComponentRef,  // Ref<T> to a component (or an interface) of the same file
  Template,      // a copyable object tree asset
  Asset,         // a shared read-only settings asset (std::shared_ptr<const T>)
};

std::string_view ToString(FieldKind kind);

}  // namespace engine::reflect
