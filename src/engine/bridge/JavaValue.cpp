/*
 * Spells types the Java way for messages, reading them from the variant's index and not from its
 * value.
 */
#include "engine/bridge/JavaValue.h"

namespace engine::bridge {

std::string_view JavaTypeName(JavaType type) {
  switch (type) {
    case JavaType::Void:
      return "void";
    case JavaType::Int:
      return "int";
    case JavaType::Float:
      return "float";
    case JavaType::Bool:
      return "boolean";
    case JavaType::String:
      return "String";
    case JavaType::Object:
      return "Object";
  }
  return "?";
}

std::string DescribeArguments(std::span<const JavaArg> args) {
  std::string out = "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) out += ", ";
    // An int argument has variant index 0, which TypeOf shifts to 1, JavaType::Int, because
    // arguments have no void alternative.
    out += JavaTypeName(TypeOf(args[i]));
  }
  return out + ")";
}

}  // namespace engine::bridge
