#pragma once
// engine::reflect::TypeInfo: a registered type: its name, whether it is a component or a plain
// record, its base (whose fields it inherits, first), its fields in declaration order, and how to
// make an instance. Made and filled only through TypeRegistry and its builders.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/reflect/FieldInfo.h"

namespace engine {
class Component;
}

namespace engine::reflect {

class TypeRegistry;
namespace detail {
bool RecordMayHoldReferences(const TypeRegistry& types, std::type_index type);
}

enum class TypeKind { Component, Record };

using UpcastFn = void* (*)(void*);

// One field as seen from a type: inherited fields reach their declaring type through `path`.
struct FieldSlot {
  const FieldInfo* info = nullptr;
  std::vector<UpcastFn> path;
};

class TypeInfo {
 public:
  const std::string& Name() const { return name_; }
  TypeKind Kind() const { return kind_; }
  std::type_index CppType() const { return cppType_; }
  const TypeInfo* Base() const { return base_; }
  bool IsAbstract() const { return abstract_; }
  // This type or one of its bases.
  bool IsA(const TypeInfo& other) const;

  const std::vector<FieldSlot>& Fields() const { return slots_; }
  const FieldSlot* FindField(std::string_view name) const;
  // The instance as the declaring type of the slot's field.
  static void* OwnerOf(const FieldSlot& slot, void* instance);
  static const void* OwnerOf(const FieldSlot& slot, const void* instance);

  // Components: a new, unattached component (throws for abstract types), and a component of exactly
  // this type seen as an instance pointer for the fields.
  std::unique_ptr<Component> CreateComponent() const;
  void* InstanceOf(Component& component) const { return fromComponent_(&component); }
  const void* InstanceOf(const Component& component) const {
    return fromComponent_(const_cast<Component*>(&component));
  }
  // Records: a new instance with its defaults.
  std::shared_ptr<void> CreateRecord() const;
  // From an instance of this type to its base.
  UpcastFn ToBase() const { return toBase_; }

 private:
  friend class TypeRegistry;
  template <class T>
  friend class TypeBuilder;
  friend bool detail::RecordMayHoldReferences(const TypeRegistry& types, std::type_index type);

  TypeInfo(std::string name, TypeKind kind, std::type_index cppType)
      : name_(std::move(name)), kind_(kind), cppType_(cppType) {}

  void AddSlot(FieldSlot slot);

  std::string name_;
  TypeKind kind_;
  std::type_index cppType_;
  const TypeInfo* base_ = nullptr;
  UpcastFn toBase_ = nullptr;
  bool abstract_ = false;
  std::unique_ptr<Component> (*makeComponent_)() = nullptr;
  void* (*fromComponent_)(Component*) = nullptr;
  std::shared_ptr<void> (*makeRecord_)() = nullptr;

  std::vector<std::unique_ptr<FieldInfo>> ownFields_;
  std::vector<FieldSlot> slots_;
  std::unordered_map<std::string_view, std::size_t> slotIndex_;
  // Whether a field can hold an object reference: unknown, no, yes, being worked out (cycles).
  enum class RefState { Unknown, No, Yes, Computing };
  mutable RefState refState_ = RefState::Unknown;
};

}  // namespace engine::reflect
