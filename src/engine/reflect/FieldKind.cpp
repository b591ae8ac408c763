/*
 * Gives each field kind a readable name, as a view of a string literal that stays valid for the
 * whole run.
 */
#include "engine/reflect/FieldKind.h"

namespace engine::reflect {

std::string_view ToString(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool:
      return "bool";
    case FieldKind::Int:
      return "int";
    case FieldKind::Float:
      return "float";
    case FieldKind::Double:
      return "double";
    case FieldKind::String:
      return "string";
    case FieldKind::Vector2:
      return "Vector2";
    case FieldKind::Vector3:
      return "Vector3";
    case FieldKind::Vector4:
      return "Vector4";
    case FieldKind::Quaternion:
      return "Quaternion";
    case FieldKind::Color:
      return "Color";
    case FieldKind::Enum:
      return "enum";
    case FieldKind::List:
      return "list";
    case FieldKind::Record:
      return "record";
    case FieldKind::ObjectRef:
      return "object reference";
    case FieldKind::ComponentRef:
      return "component reference";
    case FieldKind::Template:
      return "template";
    case FieldKind::Asset:
      return "asset";
  }
  // Reached only by a value that matches no enumerator, such as one cast from an integer. Leaving
  // out a `default` case lets compilers that check enum switches warn when a new kind has no name.
  return "?";
}

}  // namespace engine::reflect
