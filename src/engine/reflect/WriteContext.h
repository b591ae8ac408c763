#pragma once
// engine::reflect::WriteContext: what writing fields to JSON needs besides the value: the id under
// which a referenced object is written and the content path of a referenced asset. The base class
// knows neither, so references and assets are written as null (defaults, settings assets).
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Object;
}

namespace engine::reflect {

class TypeRegistry;

class WriteContext {
 public:
  explicit WriteContext(const TypeRegistry& types) : types_(types) {}
  virtual ~WriteContext() = default;
  WriteContext(const WriteContext&) = delete;
  WriteContext& operator=(const WriteContext&) = delete;

  const TypeRegistry& Types() const { return types_; }
  virtual std::optional<std::string> IdOf(const Object& /*target*/) { return std::nullopt; }
  virtual std::optional<std::string> PathOf(const std::shared_ptr<const void>& /*asset*/) {
    return std::nullopt;
  }

 private:
  const TypeRegistry& types_;
};

}  // namespace engine::reflect
