#pragma once
// engine::di::TypeId: a cheap, comparable identity for a C++ type, used as the key of bindings.
// One TypeInfo object exists per type (an inline variable template), so identity is a pointer
// compare and hashing is a pointer hash: resolving a binding never hashes a type name. Name()
// demangles lazily, for error texts only. cv-qualifiers and references are stripped.
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine::di {

class TypeInfo {
 public:
  explicit TypeInfo(const std::type_info& info) : info_(info) {}
  TypeInfo(const TypeInfo&) = delete;
  TypeInfo& operator=(const TypeInfo&) = delete;

  // The demangled C++ name ("Qorvex::StorageManager").
  const std::string& Name() const;
  const std::type_info& StdType() const { return info_; }

 private:
  const std::type_info& info_;
  mutable std::string name_;
};

using TypeId = const TypeInfo*;

namespace detail {
template <class T>
inline const TypeInfo kTypeInfo{typeid(T)};
}  // namespace detail

template <class T>
TypeId TypeIdOf() {
  return &detail::kTypeInfo<std::remove_cvref_t<T>>;
}

// The demangled name of any type_info (used for dynamic types in messages).
std::string DemangledName(const std::type_info& info);

}  // namespace engine::di
