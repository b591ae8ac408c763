#pragma once
// engine::reflect::TypeBuilder<T>: the chained builder returned by TypeRegistry::Component<T> and
// TypeRegistry::Record<T>:
//   types.Component<Mover>("Mover").Base<MoverBase>().Field("speed", &Mover::speed);
// Base<B>() inherits every field of B (registered before, with the same kind), in front of T's own.
// Property(name, get, set) reflects a value kept behind accessors instead of a data member:
//   types.Component<Image>("Image").Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount);
// `get` is called with a const T& and returns the value; `set` is called with a T& and the value,
// and may return a std::string: non-empty, it refuses a value read from content with that reason.
// A field name used twice (own or inherited) is refused with std::logic_error, and so are names the
// content formats keep for themselves ("type" everywhere; "id" and "enabled" on components).
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/reflect/MemberField.h"
#include "engine/reflect/PropertyField.h"
#include "engine/reflect/TypeInfo.h"

namespace engine::reflect {

class TypeRegistry;

template <class T>
class TypeBuilder {
 public:
  TypeBuilder(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

  template <class B>
  TypeBuilder& Base();

  template <class V, class Owner>
  TypeBuilder& Field(std::string name, V Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>,
                  "Field: the member must belong to the type or one of its bases");
    // Members of a base are reached through T: `V T::*` accepts `V Owner::*` for a base Owner.
    V T::*asMember = member;
    CheckFieldName(name);
    AddField<V>(std::move(name), std::make_unique<detail::MemberField<T, V>>(asMember));
    return *this;
  }

  template <class Get, class Set>
  TypeBuilder& Property(std::string name, Get get, Set set) {
    static_assert(std::is_invocable_v<const Get&, const T&>,
                  "Property: get must be callable with a const T&");
    using V = std::remove_cvref_t<std::invoke_result_t<const Get&, const T&>>;
    static_assert(std::is_invocable_v<const Set&, T&, V>,
                  "Property: set must be callable with a T& and the value");
    CheckFieldName(name);
    auto access = std::make_unique<detail::PropertyField<T, V, Get, Set>>(std::move(get), std::move(set));
    AddField<V>(std::move(name), std::move(access));
    return *this;
  }

  // Marks the type as a base only: content files cannot make it.
  TypeBuilder& Abstract() {
    info_.abstract_ = true;
    info_.makeComponent_ = nullptr;
    info_.makeRecord_ = nullptr;
    return *this;
  }

  const TypeInfo& Info() const { return info_; }

 private:
  template <class V>
  void AddField(std::string name, std::unique_ptr<FieldAccess> access) {
    auto field = std::make_unique<FieldInfo>();
    field->name = std::move(name);
    field->kind = detail::Codec<V>::kKind;
    field->elementKind = field->kind;
    if constexpr (detail::Codec<V>::kKind == FieldKind::List)
      field->elementKind = detail::Codec<V>::Element::kKind;
    field->valueType = detail::Codec<V>::ValueType();
    field->access = std::move(access);
    info_.AddSlot({field.get(), {}});
    info_.ownFields_.push_back(std::move(field));
  }

  void CheckFieldName(const std::string& name) const {
    const bool reserved =
        name == "type" || (info_.Kind() == TypeKind::Component && (name == "id" || name == "enabled"));
    if (reserved)
      throw std::logic_error("field name '" + name + "' of '" + info_.Name() +
                             "' is kept by the content format; register the field under another name");
  }

  TypeRegistry& registry_;
  TypeInfo& info_;
};

}  // namespace engine::reflect
