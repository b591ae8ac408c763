#pragma once
// How each C++ field type reads, writes, copies and remaps itself. One Codec<T> per supported type:
// bool, int, float, double, std::string, Vector2/3/4, Quaternion (Euler degrees), Color, registered
// enumerations and records, std::vector<T> of any of them, Ref<GameObject>, Ref<T> to a component
// or interface, and std::shared_ptr<const T> to an asset (a template when T says so with
// `static constexpr FieldKind kFieldKind = FieldKind::Template`).
// Internal to the reflection room; types and fields are registered through TypeRegistry.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/reflect/AnyAsset.h"
#include "engine/reflect/CopyContext.h"
#include "engine/reflect/FieldKind.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/WriteContext.h"

namespace engine::reflect {
class TypeRegistry;
}

namespace engine::reflect::detail {

using json = nlohmann::json;

// Implemented with the registry (TypeRegistry.cpp); they look the type up at run time.
void ReadRecord(std::type_index type, void* instance, const json& value, ReadContext& ctx);
json WriteRecord(std::type_index type, const void* instance, WriteContext& ctx);
void RemapRecord(std::type_index type, void* instance, CopyContext& ctx);
bool RecordMayHoldReferences(const TypeRegistry& types, std::type_index type);
std::optional<std::int64_t> ReadEnum(std::type_index type, const json& value, ReadContext& ctx);
json WriteEnum(std::type_index type, std::int64_t value, WriteContext& ctx);
std::shared_ptr<const void> CastAsset(ReadContext& ctx, const AnyAsset& asset, std::type_index to);

// Scalars and maths values (implemented in FieldCodec.cpp).
bool ReadBool(const json& value, ReadContext& ctx, bool& out);
bool ReadInt(const json& value, ReadContext& ctx, int& out);
// Numbers from content are finite; a float field also refuses what a 32-bit float cannot hold.
bool ReadDouble(const json& value, ReadContext& ctx, double& out);
bool ReadFloat(const json& value, ReadContext& ctx, float& out);
bool ReadString(const json& value, ReadContext& ctx, std::string& out);
bool ReadFloats(const json& value, ReadContext& ctx, float* out, int count);
bool ReadColor(const json& value, ReadContext& ctx, Color& out);
bool ReadEulerRotation(const json& value, ReadContext& ctx, Quaternion& out);
json WriteEulerRotation(const Quaternion& q);
// The object an id names (logged and null when it names nothing); `value` is a string or null.
Object* ReadObjectId(const json& value, ReadContext& ctx, bool& isNull);
json WriteObjectId(const Object* target, WriteContext& ctx);
// An id that names an object or component with nothing of the wanted type.
void ReportWrongTarget(const json& id, ReadContext& ctx, std::type_index wanted);
// The content path an asset field names; nullopt for null (and on an error, which is logged).
std::optional<std::string> ReadAssetPath(const json& value, ReadContext& ctx, bool& isNull);

// Plain values: copied by assignment, nothing to remap.
template <class T>
struct PlainCodec {
  static constexpr bool kMayRemap = false;
  static void Remap(T&, CopyContext&) {}
  static bool MayHoldReferences(const TypeRegistry&) { return false; }
};

// Records and enumerations (looked up in the registry by their C++ type).
template <class T>
struct Codec {
  static_assert(std::is_class_v<T> || std::is_enum_v<T>,
                "this field type cannot be reflected; see FieldCodec.h for the supported types");
  static constexpr FieldKind kKind = std::is_enum_v<T> ? FieldKind::Enum : FieldKind::Record;
  static constexpr bool kMayRemap = !std::is_enum_v<T>;
  static std::type_index ValueType() { return typeid(T); }

  static void Read(T& v, const json& j, ReadContext& ctx) {
    if constexpr (std::is_enum_v<T>) {
      if (auto value = ReadEnum(typeid(T), j, ctx)) v = static_cast<T>(*value);
    } else {
      ReadRecord(typeid(T), &v, j, ctx);
    }
  }
  static json Write(const T& v, WriteContext& ctx) {
    if constexpr (std::is_enum_v<T>) {
      return WriteEnum(typeid(T), static_cast<std::int64_t>(v), ctx);
    } else {
      return WriteRecord(typeid(T), &v, ctx);
    }
  }
  static void Remap(T& v, CopyContext& ctx) {
    if constexpr (!std::is_enum_v<T>) RemapRecord(typeid(T), &v, ctx);
  }
  static bool MayHoldReferences(const TypeRegistry& types) {
    if constexpr (std::is_enum_v<T>) {
      return false;
    } else {
      return RecordMayHoldReferences(types, typeid(T));
    }
  }
};

template <>
struct Codec<bool> : PlainCodec<bool> {
  static constexpr FieldKind kKind = FieldKind::Bool;
  static std::type_index ValueType() { return typeid(bool); }
  static void Read(bool& v, const json& j, ReadContext& ctx) { ReadBool(j, ctx, v); }
  static json Write(bool v, WriteContext&) { return v; }
};

template <>
struct Codec<int> : PlainCodec<int> {
  static constexpr FieldKind kKind = FieldKind::Int;
  static std::type_index ValueType() { return typeid(int); }
  static void Read(int& v, const json& j, ReadContext& ctx) { ReadInt(j, ctx, v); }
  static json Write(int v, WriteContext&) { return v; }
};

template <>
struct Codec<float> : PlainCodec<float> {
  static constexpr FieldKind kKind = FieldKind::Float;
  static std::type_index ValueType() { return typeid(float); }
  static void Read(float& v, const json& j, ReadContext& ctx) { ReadFloat(j, ctx, v); }
  static json Write(float v, WriteContext&) { return v; }
};

template <>
struct Codec<double> : PlainCodec<double> {
  static constexpr FieldKind kKind = FieldKind::Double;
  static std::type_index ValueType() { return typeid(double); }
  static void Read(double& v, const json& j, ReadContext& ctx) { ReadDouble(j, ctx, v); }
  static json Write(double v, WriteContext&) { return v; }
};

template <>
struct Codec<std::string> : PlainCodec<std::string> {
  static constexpr FieldKind kKind = FieldKind::String;
  static std::type_index ValueType() { return typeid(std::string); }
  static void Read(std::string& v, const json& j, ReadContext& ctx) { ReadString(j, ctx, v); }
  static json Write(const std::string& v, WriteContext&) { return v; }
};

template <class V, int N, FieldKind K>
struct VectorCodec : PlainCodec<V> {
  static constexpr FieldKind kKind = K;
  static std::type_index ValueType() { return typeid(V); }
  static void Read(V& v, const json& j, ReadContext& ctx) {
    float values[N];
    if (ReadFloats(j, ctx, values, N))
      for (int i = 0; i < N; ++i) v[i] = values[i];
  }
  static json Write(const V& v, WriteContext&) {
    json out = json::array();
    for (int i = 0; i < N; ++i) out.push_back(v[i]);
    return out;
  }
};
template <>
struct Codec<Vector2> : VectorCodec<Vector2, 2, FieldKind::Vector2> {};
template <>
struct Codec<Vector3> : VectorCodec<Vector3, 3, FieldKind::Vector3> {};
template <>
struct Codec<Vector4> : VectorCodec<Vector4, 4, FieldKind::Vector4> {};

template <>
struct Codec<Quaternion> : PlainCodec<Quaternion> {
  static constexpr FieldKind kKind = FieldKind::Quaternion;
  static std::type_index ValueType() { return typeid(Quaternion); }
  static void Read(Quaternion& v, const json& j, ReadContext& ctx) { ReadEulerRotation(j, ctx, v); }
  static json Write(const Quaternion& v, WriteContext&) { return WriteEulerRotation(v); }
};

template <>
struct Codec<Color> : PlainCodec<Color> {
  static constexpr FieldKind kKind = FieldKind::Color;
  static std::type_index ValueType() { return typeid(Color); }
  static void Read(Color& v, const json& j, ReadContext& ctx) { ReadColor(j, ctx, v); }
  static json Write(const Color& v, WriteContext&) { return json::array({v.r, v.g, v.b, v.a}); }
};

template <class T>
struct Codec<std::vector<T>> {
  using Element = Codec<T>;
  static_assert(Element::kKind != FieldKind::List,
                "lists of lists are not supported; wrap the inner list in a record");
  static constexpr FieldKind kKind = FieldKind::List;
  static constexpr bool kMayRemap = Element::kMayRemap;
  static std::type_index ValueType() { return Element::ValueType(); }

  static void Read(std::vector<T>& v, const json& j, ReadContext& ctx) {
    if (!j.is_array()) {
      ctx.Error("expected an array");
      return;
    }
    v.clear();
    v.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      auto scope = ctx.Index(i);
      T item{};  // an element in error keeps its default, so the indices stay those of the file
      Element::Read(item, j[i], ctx);
      v.push_back(std::move(item));
    }
  }
  static json Write(const std::vector<T>& v, WriteContext& ctx) {
    json out = json::array();
    for (const T& item : v) out.push_back(Element::Write(item, ctx));
    return out;
  }
  static void Remap(std::vector<T>& v, CopyContext& ctx) {
    if constexpr (kMayRemap) {
      for (std::size_t i = 0; i < v.size(); ++i) {
        T item = v[i];  // by value: std::vector<bool> has no element references
        Element::Remap(item, ctx);
        v[i] = std::move(item);
      }
    }
  }
  static bool MayHoldReferences(const TypeRegistry& types) { return Element::MayHoldReferences(types); }
};

template <class T>
struct Codec<Ref<T>> {
  static constexpr FieldKind kKind =
      std::is_same_v<T, GameObject> ? FieldKind::ObjectRef : FieldKind::ComponentRef;
  static constexpr bool kMayRemap = true;
  static std::type_index ValueType() { return typeid(T); }

  static void Read(Ref<T>& v, const json& j, ReadContext& ctx) {
    bool isNull = false;
    Object* target = ReadObjectId(j, ctx, isNull);
    if (isNull) {
      v.Reset();
      return;
    }
    if (!target) return;
    if (T* typed = Narrow(target)) {
      v.Reset(typed);
    } else {
      ReportWrongTarget(j, ctx, typeid(T));
    }
  }
  static json Write(const Ref<T>& v, WriteContext& ctx) {
    T* target = v.Get();
    return WriteObjectId(target ? AsObject(target) : nullptr, ctx);
  }
  static void Remap(Ref<T>& v, CopyContext& ctx) {
    T* target = v.Get();
    if (!target) return;
    Object* original = AsObject(target);
    Object* mapped = ctx.Remap(original);
    if (mapped != original) v.Reset(Narrow(mapped));
  }
  static bool MayHoldReferences(const TypeRegistry&) { return true; }

 private:
  static Object* AsObject(T* target) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return target;
    } else {
      return dynamic_cast<Object*>(target);
    }
  }
  // An id names an object or a component: a Ref<GameObject> takes the object (a component's
  // object); a Ref<T> takes the component, or the first T on the object.
  static T* Narrow(Object* target) {
    if constexpr (std::is_same_v<T, GameObject>) {
      if (auto* go = dynamic_cast<GameObject*>(target)) return go;
      if (auto* c = dynamic_cast<Component*>(target)) return &c->GetGameObject();
      return nullptr;
    } else {
      if (auto* go = dynamic_cast<GameObject*>(target)) {
        for (const auto& c : go->Components())
          if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        return nullptr;
      }
      return dynamic_cast<T*>(target);
    }
  }
};

template <class T>
struct Codec<std::shared_ptr<const T>> : PlainCodec<std::shared_ptr<const T>> {
  static constexpr FieldKind kKind = [] {
    if constexpr (requires { T::kFieldKind; }) {
      return T::kFieldKind;
    } else {
      return FieldKind::Asset;
    }
  }();
  static std::type_index ValueType() { return typeid(T); }

  static void Read(std::shared_ptr<const T>& v, const json& j, ReadContext& ctx) {
    bool isNull = false;
    std::optional<std::string> path = ReadAssetPath(j, ctx, isNull);
    if (isNull) {
      v.reset();
      return;
    }
    if (!path) return;
    std::optional<AnyAsset> asset = ctx.LoadAsset(typeid(T), *path);
    if (!asset) return;
    if (auto cast = CastAsset(ctx, *asset, typeid(T))) v = std::static_pointer_cast<const T>(cast);
  }
  static json Write(const std::shared_ptr<const T>& v, WriteContext& ctx) {
    if (!v) return nullptr;
    if (auto path = ctx.PathOf(v)) return *path;
    return nullptr;
  }
};

}  // namespace engine::reflect::detail
