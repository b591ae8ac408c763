#pragma once
// engine::reflect::ReadContext: what reading fields from JSON needs besides the value itself: the
// registry, the file being read, the JSON pointer of the value at hand (for error lines), and the
// resolution of references (object ids of the same file, asset paths).
//
// Errors are content errors: each is logged once as "<file>: <json pointer>: <message>" through
// engine::Log::Error and the field keeps its default; reading goes on. The base class resolves no
// references (a settings asset has no objects) and loads no assets; loaders override what they offer.
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/reflect/AnyAsset.h"

namespace engine {
class Object;
}

namespace engine::reflect {

class TypeRegistry;

class ReadContext {
 public:
  ReadContext(const TypeRegistry& types, std::string file) : types_(types), file_(std::move(file)) {}
  virtual ~ReadContext() = default;
  ReadContext(const ReadContext&) = delete;
  ReadContext& operator=(const ReadContext&) = delete;

  const TypeRegistry& Types() const { return types_; }
  const std::string& File() const { return file_; }

  // The object or component with this id in the file being read; nullptr when there is none.
  virtual Object* FindById(std::string_view id);
  // Whether this file can hold object references at all (scene and template files can).
  virtual bool HasObjects() const { return false; }
  // Loads (or finds) the asset at a content path as the given type; reports its own errors (the
  // base class reports that this file cannot refer to assets).
  virtual std::optional<AnyAsset> LoadAsset(std::type_index type, std::string_view path);

  void Error(std::string_view message);
  int ErrorCount() const { return errors_; }

  // The JSON pointer of the value being read, built from the segments pushed so far.
  std::string Pointer() const;

  // Pushes one segment of the JSON pointer for as long as it lives. Keys must outlive the scope
  // (they are JSON keys or field names, both stable while a file is read).
  class Scope {
   public:
    explicit Scope(ReadContext& ctx) : ctx_(ctx) {}
    ~Scope() { ctx_.segments_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ReadContext& ctx_;
  };
  [[nodiscard]] Scope Key(std::string_view key) {
    segments_.push_back({key, 0, false});
    return Scope(*this);
  }
  [[nodiscard]] Scope Index(std::size_t index) {
    segments_.push_back({{}, index, true});
    return Scope(*this);
  }

 private:
  struct Segment {
    std::string_view key;
    std::size_t index;
    bool isIndex;
  };
  const TypeRegistry& types_;
  std::string file_;
  std::vector<Segment> segments_;
  int errors_ = 0;
};

}  // namespace engine::reflect
