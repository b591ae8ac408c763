/*
 * Packs C++ arguments into bridge variants and unpacks results to the type the caller names.
 * ToArgs converts each argument with ToArg; As maps the result type with TypeFor and has
 * CheckResult compare it before reading the variant. Unsupported types stop at compile time,
 * mismatched results at run time.
 */
#pragma once
// Conversions between C++ values and bridge values for the typed calls of JavaClass and JavaObject.
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/bridge/JavaValue.h"

namespace engine::bridge::detail {

// The number types must match exactly, so a double or long is refused and not silently narrowed.
// Literals and std::string pass by the string_view test.
template <class A>
concept JavaArgument = std::same_as < std::remove_cvref_t<A>,
int > || std::same_as<std::remove_cvref_t<A>, float> || std::same_as<std::remove_cvref_t<A>, bool> ||
    std::convertible_to<const A&, std::string_view>;

template <class R>
concept JavaResult = std::is_void_v<R> || std::same_as<R, int> || std::same_as<R, float> ||
    std::same_as<R, bool> || std::same_as<R, std::string>;

template <class A>
JavaArg ToArg(const A& value) {
  static_assert(JavaArgument<A>,
                "Java calls take int, float, bool or string arguments: cast other numbers to int or float");
  if constexpr (std::convertible_to<const A&, std::string_view>) {
    // Copies the characters, so the packed argument does not depend on the caller's buffer.
    return std::string(std::string_view(value));
  } else {
    return value;
  }
}

template <class... A>
std::vector<JavaArg> ToArgs(const A&... values) {
  // A braced list is evaluated left to right, so the vector keeps the parameter order; no
  // arguments give an empty vector.
  return {ToArg(values)...};
}

// The last branch also takes in unsupported types, so As asserts JavaResult before relying on it.
template <class R>
constexpr JavaType TypeFor() {
  if constexpr (std::is_void_v<R>)
    return JavaType::Void;
  else if constexpr (std::same_as<R, int>)
    return JavaType::Int;
  else if constexpr (std::same_as<R, float>)
    return JavaType::Float;
  else if constexpr (std::same_as<R, bool>)
    return JavaType::Bool;
  else
    return JavaType::String;
}

// Throws BridgeError when the result is not of the asked type.
void CheckResult(const JavaValue& value, JavaType expected, std::string_view className,
                 std::string_view method);

template <class R>
R As(JavaValue&& value, std::string_view className, std::string_view method) {
  static_assert(JavaResult<R>,
                "Java results are void, int, float, bool or std::string (objects: ...Object())");
  // After this check std::get cannot find the wrong alternative. A void R is checked too: a method
  // that returns an int throws when called without naming a type.
  CheckResult(value, TypeFor<R>(), className, method);
  if constexpr (!std::is_void_v<R>) return std::get<R>(std::move(value));
}

}  // namespace engine::bridge::detail
