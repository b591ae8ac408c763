#pragma once
// engine::reflect::AnyAsset: a loaded asset with its type erased: the shared object and the C++
// type it was made as. Asset fields turn it back into std::shared_ptr<const T> (upcasting along
// registered record bases when the file holds a derived record).
#include <memory>
#include <typeindex>

namespace engine::reflect {

struct AnyAsset {
  std::shared_ptr<const void> object;
  std::type_index type = typeid(void);
};

}  // namespace engine::reflect
