#pragma once
// engine::reflect::PropertyField<Owner, V, Get, Set>: FieldAccess over a value that a type keeps
// behind a getter and a setter (clamped values, values stored elsewhere such as a RectTransform's
// anchored position in its Transform). Internal to the reflection room (made by
// TypeBuilder::Property).
//
// Reading takes the current value, reads the JSON over it and hands it to the setter; a value in
// error does not reach the setter. A setter may refuse a value by returning a non-empty reason
// (std::string), which is reported as a content error at the field. Copies and remaps go through
// the getter and the setter too, so a copy ends in the state the setter makes.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/reflect/FieldAccess.h"
#include "engine/reflect/FieldCodec.h"

namespace engine::reflect::detail {

template <class Owner, class V, class Get, class Set>
class PropertyField final : public FieldAccess {
 public:
  PropertyField(Get get, Set set) : get_(std::move(get)), set_(std::move(set)) {}

  void Read(void* owner, const nlohmann::json& value, ReadContext& ctx) const override {
    V v = GetFrom(owner);
    const int errorsBefore = ctx.ErrorCount();
    Codec<V>::Read(v, value, ctx);
    if (ctx.ErrorCount() != errorsBefore) return;
    if (std::string refused = Apply(owner, std::move(v)); !refused.empty()) ctx.Error(refused);
  }
  nlohmann::json Write(const void* owner, WriteContext& ctx) const override {
    return Codec<V>::Write(GetFrom(owner), ctx);
  }
  void Copy(const void* source, void* target, CopyContext& ctx) const override {
    V v = GetFrom(source);
    if constexpr (Codec<V>::kMayRemap) Codec<V>::Remap(v, ctx);
    Apply(target, std::move(v));  // the source held it, so the setter accepts it
  }
  void Remap(void* owner, CopyContext& ctx) const override {
    if constexpr (Codec<V>::kMayRemap) {
      V v = GetFrom(owner);
      Codec<V>::Remap(v, ctx);
      Apply(owner, std::move(v));
    }
  }
  bool MayHoldReferences(const TypeRegistry& types) const override {
    return Codec<V>::MayHoldReferences(types);
  }

 private:
  V GetFrom(const void* owner) const { return std::invoke(get_, *static_cast<const Owner*>(owner)); }
  std::string Apply(void* owner, V v) const {
    Owner& o = *static_cast<Owner*>(owner);
    if constexpr (std::is_convertible_v<std::invoke_result_t<const Set&, Owner&, V>, std::string>) {
      return std::invoke(set_, o, std::move(v));
    } else {
      std::invoke(set_, o, std::move(v));
      return {};
    }
  }

  Get get_;
  Set set_;
};

}  // namespace engine::reflect::detail
