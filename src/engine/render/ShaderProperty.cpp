/*
 * Interns property names: an id is the name's index in a list that only grows, so ids count up
 * from 0 and are never reused.
 */
#include "engine/render/ShaderProperty.h"

#include <deque>
#include <unordered_map>

namespace engine::render {
namespace {

struct Table {
  std::deque<std::string> names;  // a deque keeps the keys' storage in place as it grows
  std::unordered_map<std::string_view, int> ids;
};

Table& Names() {
  static Table table;
  return table;
}

}  // namespace

int ShaderProperty::ToId(std::string_view name) {
  Table& table = Names();
  if (auto it = table.ids.find(name); it != table.ids.end()) return it->second;
  const int id = static_cast<int>(table.names.size());
  table.names.emplace_back(name);
  // The key must view the stored string, not `name`, whose characters may be gone after the call.
  table.ids.emplace(table.names.back(), id);
  return id;
}

const std::string& ShaderProperty::Name(int id) {
  static const std::string none;
  Table& table = Names();
  return id >= 0 && id < static_cast<int>(table.names.size()) ? table.names[static_cast<std::size_t>(id)]
                                                              : none;
}

}  // namespace engine::render
