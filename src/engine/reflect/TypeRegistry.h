#pragma once
// engine::reflect::TypeRegistry: every reflected type by name and by C++ type. Two kinds:
//   components  types.Component<Mover>("Mover").Field("speed", &Mover::speed);
//   records     types.Record<LevelSettings>("LevelSettings").Field("totalLevels",
//   &LevelSettings::totalLevels);
// and enumerations by name: types.Enum<LoadType>("LoadType", {{"LoopMain", LoadType::LoopMain}, ...}).
// Registration is explicit: each room offers a RegisterXTypes(TypeRegistry&) that the application
// calls (static initialisers would be dropped by the static libraries). A name or a C++ type
// registered twice is refused with std::logic_error.
//
// The registry also reads, writes and copies whole instances field by field (the content loader and
// the template copier use it). Reading reports content errors through the ReadContext and goes on.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeInfo.h"

namespace engine::reflect {

class TypeRegistry {
 public:
  TypeRegistry() = default;
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  template <class T>
  TypeBuilder<T> Component(std::string name) {
    static_assert(std::is_base_of_v<engine::Component, T>,
                  "Component<T>: T must derive from engine::Component");
    TypeInfo& info = Add(std::move(name), TypeKind::Component, typeid(T));
    info.fromComponent_ = [](engine::Component* c) -> void* { return static_cast<T*>(c); };
    // A type that cannot be made (abstract, or no public default constructor) is a base only.
    if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
      info.abstract_ = true;
    } else {
      info.makeComponent_ = []() -> std::unique_ptr<engine::Component> { return std::make_unique<T>(); };
    }
    return TypeBuilder<T>(*this, info);
  }

  template <class T>
  TypeBuilder<T> Record(std::string name) {
    static_assert(!std::is_base_of_v<engine::Component, T>, "Record<T>: T is a component; use Component<T>");
    static_assert(std::is_class_v<T>, "Record<T>: T must be a class");
    TypeInfo& info = Add(std::move(name), TypeKind::Record, typeid(T));
    if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
      info.abstract_ = true;
    } else {
      info.makeRecord_ = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    }
    return TypeBuilder<T>(*this, info);
  }

  template <class E>
  void Enum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
    static_assert(std::is_enum_v<E>, "Enum<E>: E must be an enumeration");
    EnumInfo info{std::move(name), {}};
    for (const auto& [valueName, value] : values)
      info.values.emplace_back(valueName, static_cast<std::int64_t>(value));
    AddEnum(std::move(info), typeid(E));
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo* Find() const {
    return Find(typeid(T));
  }
  const EnumInfo* FindEnum(std::type_index type) const;
  // The registered name of a type or enumeration, else its readable C++ name.
  std::string NameOf(std::type_index type) const;
  // Every registered type, in registration order (tools list them).
  const std::vector<const TypeInfo*>& Types() const { return order_; }

  // ---- whole instances ----
  // Reads every key of `object` into `instance` (of type `info`); keys in `reserved` are skipped,
  // any other key that is no field is an error. Missing fields keep their value.
  void ReadFields(const TypeInfo& info, void* instance, const nlohmann::json& object, ReadContext& ctx,
                  std::span<const std::string_view> reserved = {}) const;
  nlohmann::json WriteFields(const TypeInfo& info, const void* instance, WriteContext& ctx) const;
  void CopyFields(const TypeInfo& info, const void* source, void* target, CopyContext& ctx) const;
  // The value a new instance holds, as written to JSON (references and assets as null).
  nlohmann::json DefaultValue(const TypeInfo& info, std::string_view field) const;
  // An asset made as `from` seen as `to` (one of its registered bases); null when it is none.
  std::shared_ptr<const void> Upcast(const std::shared_ptr<const void>& object, std::type_index from,
                                     std::type_index to) const;

 private:
  template <class T>
  friend class TypeBuilder;

  TypeInfo& Add(std::string name, TypeKind kind, std::type_index type);
  void AddEnum(EnumInfo info, std::type_index type);
  void Inherit(TypeInfo& derived, std::type_index base, UpcastFn toBase);

  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::vector<const TypeInfo*> order_;
  std::map<std::string, TypeInfo*, std::less<>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::map<std::string, std::type_index, std::less<>> enumNames_;
  std::unordered_map<std::type_index, EnumInfo> enums_;
};

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
  static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>: B must be a base class of T");
  registry_.Inherit(info_, typeid(B), [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); });
  return *this;
}

}  // namespace engine::reflect
