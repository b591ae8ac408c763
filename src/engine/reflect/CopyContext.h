#pragma once
// engine::reflect::CopyContext: the remapping used when fields are copied from one instance to
// another (template copies): a reference to an object or component inside the copied tree becomes a
// reference to its copy; anything else (outside objects, assets) stays as it is.
namespace engine {
class Object;
}

namespace engine::reflect {

class TypeRegistry;

class CopyContext {
 public:
  explicit CopyContext(const TypeRegistry& types) : types_(types) {}
  virtual ~CopyContext() = default;
  CopyContext(const CopyContext&) = delete;
  CopyContext& operator=(const CopyContext&) = delete;

  const TypeRegistry& Types() const { return types_; }
  // The copy of `original` when it is part of the copied tree; otherwise `original` itself.
  virtual Object* Remap(Object* original) const { return original; }

 private:
  const TypeRegistry& types_;
};

}  // namespace engine::reflect
