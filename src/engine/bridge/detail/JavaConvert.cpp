/*
 * Guards typed results by comparing the type the variant holds with the one asked for, and throws
 * an error naming both when they differ.
 */
#include "engine/bridge/detail/JavaConvert.h"

#include "engine/bridge/BridgeError.h"

namespace engine::bridge::detail {

void CheckResult(const JavaValue& value, JavaType expected, std::string_view className,
                 std::string_view method) {
  // The match is exact: an int result asked for as float throws and is not converted.
  if (TypeOf(value) == expected) return;
  throw BridgeError(std::string(className), std::string(method),
                    "Java bridge: " + std::string(className) + "." + std::string(method) + " returned " +
                        std::string(JavaTypeName(TypeOf(value))) + ", not " +
                        std::string(JavaTypeName(expected)));
}

}  // namespace engine::bridge::detail
