/*
 * Keeps methods in the order they were added and runs the first whose name and parameter types fit
 * the call. Add returns the table, so calls can be chained.
 */
#include "engine/bridge/JavaMethodTable.h"

#include <algorithm>

#include "engine/core/Ranges.h"

namespace engine::bridge {

JavaMethodTable& JavaMethodTable::Add(std::string name, std::vector<JavaType> parameters, Body body) {
  methods_.push_back({std::move(name), std::move(parameters), std::move(body)});
  return *this;
}

bool JavaMethodTable::Matches(const Method& method, std::span<const JavaArg> args) {
  return ranges::EqualBy(
      method.parameters, args, [](const auto& type) { return type; },
      [](const JavaArg& a) { return TypeOf(a); });
}

std::optional<JavaValue> JavaMethodTable::Invoke(std::string_view name, std::span<const JavaArg> args) const {
  // A repeated signature never reaches its later entry. A void body still returns a value holding
  // monostate, distinct from nullopt.
  for (const Method& method : methods_)
    if (method.name == name && Matches(method, args)) return method.body(args);
  return std::nullopt;
}

}  // namespace engine::bridge
