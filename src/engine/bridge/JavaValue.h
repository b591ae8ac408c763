#pragma once
// The values that cross the Java bridge: arguments (int, float, bool, string) and results (those,
// nothing, or an object). The variant orders match JavaType, so a value's index is its type.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine::bridge {

class JavaInstance;

enum class JavaType { Void, Int, Float, Bool, String, Object };

using JavaArg = std::variant<int, float, bool, std::string>;
using JavaValue = std::variant<std::monostate, int, float, bool, std::string, std::shared_ptr<JavaInstance>>;

inline JavaType TypeOf(const JavaArg& arg) { return static_cast<JavaType>(arg.index() + 1); }
inline JavaType TypeOf(const JavaValue& value) { return static_cast<JavaType>(value.index()); }

// "int", "float", ... as messages print them.
std::string_view JavaTypeName(JavaType type);
// "(int, int)"; "()" for no arguments.
std::string DescribeArguments(std::span<const JavaArg> args);

}  // namespace engine::bridge
