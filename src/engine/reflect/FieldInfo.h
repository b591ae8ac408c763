#pragma once
// engine::reflect::FieldInfo: the description of one reflected field: its name as written in content
// files, its kind, and the C++ type of its value (of the element for lists, of the target for
// references and assets). The default of a field is the value a new instance holds
// (TypeRegistry::DefaultValue).
#include <memory>
#include <string>
#include <typeindex>

#include "engine/reflect/FieldAccess.h"
#include "engine/reflect/FieldKind.h"

namespace engine::reflect {

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Int;
  FieldKind elementKind = FieldKind::Int;  // the kind of a list's elements; `kind` otherwise
  std::type_index valueType = typeid(void);
  std::unique_ptr<FieldAccess> access;
};

}  // namespace engine::reflect
