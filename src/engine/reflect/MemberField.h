/*
 * Reaches a data member through a type-erased owner pointer and hands it to the codec chosen by
 * the member's type. The object keeps only the member pointer, so one instance serves every owner
 * of that type.
 */
#pragma once
// engine::reflect::MemberField<Owner, V>: FieldAccess over a data member `V Owner::*`, through the
// value's Codec. Internal to the reflection room (made by TypeBuilder::Field).
#include "engine/reflect/FieldAccess.h"
#include "engine/reflect/FieldCodec.h"

namespace engine::reflect::detail {

template <class Owner, class V>
class MemberField final : public FieldAccess {
 public:
  explicit MemberField(V Owner::*member) : member_(member) {}

  void Read(void* owner, const nlohmann::json& value, ReadContext& ctx) const override {
    Codec<V>::Read(Get(owner), value, ctx);
  }
  nlohmann::json Write(const void* owner, WriteContext& ctx) const override {
    return Codec<V>::Write(static_cast<const Owner*>(owner)->*member_, ctx);
  }
  // Assigns first and remaps the target's own value afterwards, so the source keeps its original
  // references.
  void Copy(const void* source, void* target, CopyContext& ctx) const override {
    V& out = Get(target);
    out = static_cast<const Owner*>(source)->*member_;
    if constexpr (Codec<V>::kMayRemap) Codec<V>::Remap(out, ctx);
  }
  void Remap(void* owner, CopyContext& ctx) const override {
    if constexpr (Codec<V>::kMayRemap) Codec<V>::Remap(Get(owner), ctx);
  }
  bool MayHoldReferences(const TypeRegistry& types) const override {
    return Codec<V>::MayHoldReferences(types);
  }

 private:
  // The cast is unchecked: `owner` must point at exactly an `Owner`, not at a derived object's
  // address.
  V& Get(void* owner) const { return static_cast<Owner*>(owner)->*member_; }
  V Owner::*member_;
};

}  // namespace engine::reflect::detail
