#pragma once
// engine::reflect::FieldAccess: the type-erased operations of one field of one declaring type.
// `owner` always points at an instance of the declaring type (TypeInfo adjusts inherited fields).
#include <nlohmann/json_fwd.hpp>

namespace engine::reflect {

class ReadContext;
class WriteContext;
class CopyContext;
class TypeRegistry;

class FieldAccess {
 public:
  virtual ~FieldAccess() = default;
  // Reads the value; on a content error it logs through `ctx` and leaves the field as it was.
  virtual void Read(void* owner, const nlohmann::json& value, ReadContext& ctx) const = 0;
  virtual nlohmann::json Write(const void* owner, WriteContext& ctx) const = 0;
  // Copies the value from `source` to `target`, remapping references that point into the copy.
  virtual void Copy(const void* source, void* target, CopyContext& ctx) const = 0;
  // Remaps the references held in place (after a plain assignment of the owning record).
  virtual void Remap(void* owner, CopyContext& ctx) const = 0;
  // False when Remap can never change anything (no references inside), so copies can skip it.
  virtual bool MayHoldReferences(const TypeRegistry& types) const = 0;
};

}  // namespace engine::reflect
