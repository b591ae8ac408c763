#pragma once
// engine::Assets: the world's content library (a WorldModule): the type registry, the content root,
// and every asset loaded from it, once per path and shared read-only.
//
//   auto& assets = world.Module<engine::Assets>();
//   assets.Types().Component<Mover>("Mover").Field("speed", &Mover::speed);
//   std::shared_ptr<const GameSettings> s = assets.Load<GameSettings>("settings/GameSettings");
//   std::shared_ptr<const Template> t = assets.Load<Template>("templates/Compartment");
//
// Built-in kinds: settings assets (any registered record type; the file names its type, which may
// be derived from the type asked for) and templates. Other rooms add their file kinds with
// RegisterLoader<T>() (animation clips, audio clips). A failed load is logged with the file's path
// and returns null; the failure is remembered too, so a broken file is reported once.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetRequest.h"
#include "engine/assets/ContentRoot.h"
#include "engine/assets/SettingsOverride.h"
#include "engine/core/World.h"
#include "engine/reflect/AnyAsset.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class Assets : public WorldModule {
 public:
  using Loader = std::function<std::optional<reflect::AnyAsset>(const AssetRequest&)>;

  explicit Assets(World& world);
  ~Assets() override;

  World& GetWorld() const { return world_; }
  reflect::TypeRegistry& Types() { return types_; }
  const reflect::TypeRegistry& Types() const { return types_; }
  ContentRoot& Root() { return root_; }
  const ContentRoot& Root() const { return root_; }

  template <class T>
  std::shared_ptr<const T> Load(std::string_view path) {
    std::optional<reflect::AnyAsset> asset = LoadAny(typeid(T), path);
    if (!asset) return nullptr;
    return std::static_pointer_cast<const T>(Cast(*asset, typeid(T), path));
  }
  // Loads as `type` (or as a record derived from it); the asset keeps the type it was made as.
  std::optional<reflect::AnyAsset> LoadAny(std::type_index type, std::string_view path);
  // The same for an asset field being read: a refused path or a failed load is reported at the
  // field (file and JSON pointer of `ctx`).
  std::optional<reflect::AnyAsset> LoadReferenced(reflect::ReadContext& ctx, std::type_index type,
                                                  std::string_view path);

  // Plugs in a file kind: assets of type T are made by `load`, which logs its own errors (with
  // request.path.display) and returns null on failure.
  template <class T>
  void RegisterLoader(std::function<std::shared_ptr<const T>(const AssetRequest&)> load) {
    RegisterLoader(typeid(T),
                   [load = std::move(load)](const AssetRequest& r) -> std::optional<reflect::AnyAsset> {
                     std::shared_ptr<const T> made = load(r);
                     if (!made) return std::nullopt;
                     return reflect::AnyAsset{made, typeid(T)};
                   });
  }
  void RegisterLoader(std::type_index type, Loader loader);

  // The content path an asset was loaded from (any pointer sharing its ownership will do).
  std::optional<std::string> PathOf(const std::shared_ptr<const void>& asset) const;
  // Fields replaced in every settings asset of the record read from now on (see SettingsOverride.h).
  void AddOverride(SettingsOverride change) { overrides_.push_back(std::move(change)); }
  // One message per override naming no registered record type or no field of it; call once the
  // types are registered.
  std::vector<std::string> CheckOverrides() const;

  // Forgets every cached asset and failure: the next Load reads the file again. Holders keep theirs.
  void Clear();

  // The hidden scene holding the dormant originals of loaded templates. It is never loaded, so its
  // objects are neither found nor updated.
  Scene& TemplateScene();

 private:
  struct Entry {
    std::optional<reflect::AnyAsset> asset;  // empty: the load failed
  };

  std::shared_ptr<const void> Cast(const reflect::AnyAsset& asset, std::type_index to,
                                   std::string_view path) const;
  std::optional<reflect::AnyAsset> LoadSettings(const AssetRequest& request);
  std::optional<reflect::AnyAsset> LoadTemplate(const AssetRequest& request);
  std::optional<std::string> OverridePointer(const SettingsOverride& change, std::string& error) const;

  World& world_;
  reflect::TypeRegistry types_;
  ContentRoot root_;
  std::unordered_map<std::type_index, Loader> loaders_;
  std::unordered_map<std::string, Entry> cache_;
  std::map<std::weak_ptr<const void>, std::string, std::owner_less<>> paths_;
  std::set<std::string> loading_;  // paths being loaded now: a reference back to one is a cycle
  Scene* templateScene_ = nullptr;
  std::vector<SettingsOverride> overrides_;
};

}  // namespace engine
