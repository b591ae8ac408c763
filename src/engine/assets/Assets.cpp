/*
 * Turns a content path and a C++ type into a shared asset, reading a file once and remembering the
 * result, failures included. LoadAny is the centre: it resolves the path, tries the cache, refuses
 * cycles, then hands over to a registered loader or, for a record type, to LoadSettings. Loaders
 * may come back into LoadAny through LoadReferenced for nested references, so loading_ holds the
 * whole chain in progress. Overrides are applied to the JSON before the record is read, so they
 * must be added before the settings they change are loaded.
 */
#include "engine/assets/Assets.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ContentRegistration.h"
#include "engine/assets/ObjectTreeReader.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Nested asset references of a settings asset; it has no objects to refer to.
class AssetContext final : public reflect::ReadContext {
 public:
  AssetContext(Assets& assets, const ContentPath& file)
      : ReadContext(assets.Types(), file.display), assets_(assets) {}
  std::optional<reflect::AnyAsset> LoadAsset(std::type_index type, std::string_view path) override {
    // Passing this context on lets a failed nested load be reported at the field holding the
    // reference.
    return assets_.LoadReferenced(*this, type, path);
  }

 private:
  Assets& assets_;
};

// The key of a settings file that belongs to the file itself and not to the record's fields.
constexpr std::string_view kTypeKey[] = {"type"};

}  // namespace

Assets::Assets(World& world) : world_(world) {
  // Template is not read as a record, so it needs a loader of its own. Registering Template again
  // in the engine content would throw.
  RegisterLoader(typeid(Template), [this](const AssetRequest& r) { return LoadTemplate(r); });
  RegisterEngineContent(*this);
}

Assets::~Assets() = default;

void Assets::RegisterLoader(std::type_index type, Loader loader) {
  // emplace leaves an existing entry in place, so a second loader for a type throws instead of
  // replacing the first.
  if (!loaders_.emplace(type, std::move(loader)).second)
    throw std::logic_error("an asset loader for " + types_.NameOf(type) + " is registered twice");
}

std::optional<reflect::AnyAsset> Assets::LoadAny(std::type_index type, std::string_view path) {
  std::string error;
  std::optional<ContentPath> resolved = root_.Resolve(path, error);
  if (!resolved) {
    Log::Error("{}", error);
    return std::nullopt;
  }
  // The key is the resolved path, so "settings/GameSettings" and "settings/GameSettings.json"
  // share an entry. A remembered failure comes back from here as an empty optional, without
  // another log line. The type asked for plays no part in the lookup; Load checks it afterwards
  // through Cast.
  if (auto it = cache_.find(resolved->relative); it != cache_.end()) return it->second.asset;
  // If A refers to B and B back to A, the second request for A lands here: A is not cached yet but
  // still in loading_. This inner failure is not cached; the outer load of A goes on and its
  // result is what gets stored.
  if (loading_.contains(resolved->relative)) {
    Log::Error("{}: refers back to itself through its asset references", resolved->display);
    return std::nullopt;
  }

  const AssetRequest request{*this, *resolved, type};
  std::optional<reflect::AnyAsset> made;
  loading_.insert(resolved->relative);
  // A registered loader wins over the generic record reading, so a record type can have its own
  // file format.
  if (auto loader = loaders_.find(type); loader != loaders_.end()) {
    made = loader->second(request);
  } else if (const reflect::TypeInfo* info = types_.Find(type);
             info && info->Kind() == reflect::TypeKind::Record) {
    made = LoadSettings(request);
  } else {
    // The path is taken out before throwing, so that a later load of it is not mistaken for a
    // cycle. Nothing is cached either: registering the type and asking again works.
    loading_.erase(resolved->relative);
    throw std::logic_error("no asset loader for " + types_.NameOf(type) + " (loading '" + resolved->relative +
                           "'); register the record type or call Assets::RegisterLoader<T>()");
  }
  loading_.erase(resolved->relative);

  // The key is a weak pointer compared by ownership, so this entry does not keep the asset alive.
  if (made) paths_[made->object] = resolved->relative;
  cache_[resolved->relative] = Entry{made};
  return made;
}

std::optional<reflect::AnyAsset> Assets::LoadReferenced(reflect::ReadContext& ctx, std::type_index type,
                                                        std::string_view path) {
  std::string error;
  // LoadAny resolves the path again; this first attempt is there to report a refused path at the
  // field, with its reason.
  if (!root_.Resolve(path, error)) {
    ctx.Error(error);
    return std::nullopt;
  }
  std::optional<reflect::AnyAsset> asset = LoadAny(type, path);
  if (!asset) ctx.Error("could not load '" + std::string(path) + "'");
  return asset;
}

std::shared_ptr<const void> Assets::Cast(const reflect::AnyAsset& asset, std::type_index to,
                                         std::string_view path) const {
  // Load casts the result from a void pointer to a T pointer, which needs the address of the T
  // part itself. Hence the upcast when a derived record is asked for as its base.
  std::shared_ptr<const void> cast = types_.Upcast(asset.object, asset.type, to);
  if (!cast)
    Log::Error("{}: is a '{}', not a '{}'", std::string(path), types_.NameOf(asset.type), types_.NameOf(to));
  return cast;
}

// The JSON pointer of an override's field, each name checked against the record's fields. A name
// that is no field of the record it is looked up in may be one of a nested record's (unique among
// them): "GeneralSettings.instantRestart" is GeneralSettings.levelSettings.instantRestart.
std::optional<std::string> Assets::OverridePointer(const SettingsOverride& change, std::string& error) const {
  const reflect::TypeInfo* type = types_.Find(change.record);
  if (!type || type->Kind() != reflect::TypeKind::Record) {
    error = "--set " + change.text + ": no settings record is called \"" + change.record + "\"";
    return std::nullopt;
  }
  std::string pointer;
  // Takes one dotted name per turn: "levelSettings.instantRestart" gives "/levelSettings" with
  // "instantRestart" left, then "/levelSettings/instantRestart" with nothing left.
  std::string_view rest = change.field;
  while (!rest.empty()) {
    const std::string name(rest.substr(0, rest.find('.')));
    rest = rest.size() > name.size() ? rest.substr(name.size() + 1) : std::string_view{};
    const reflect::FieldSlot* slot = type ? type->FindField(name) : nullptr;
    if (!slot && type) {
      // Searches one level down; a field nested deeper needs the parts above it named in the path.
      for (const reflect::FieldSlot& nested : type->Fields()) {
        if (nested.info->kind != reflect::FieldKind::Record) continue;
        const reflect::TypeInfo* inner = types_.Find(nested.info->valueType);
        const reflect::FieldSlot* found = inner ? inner->FindField(name) : nullptr;
        if (!found) continue;
        // A slot already set here came from an earlier part, so the name is ambiguous.
        if (slot) {
          error = "--set " + change.text + ": \"" + name + "\" is a field of more than one part of " +
                  type->Name() + "; name the part";
          return std::nullopt;
        }
        pointer += "/" + nested.info->name;
        slot = found;
      }
    }
    if (!slot) {
      error = "--set " + change.text + ": " + (type ? type->Name() : change.record) + " has no field \"" +
              name + "\"";
      return std::nullopt;
    }
    pointer += "/" + name;
    // Null after a plain value, so a further name behind it is an error; after a record, the next
    // name is looked up in that record's type.
    type = slot->info->kind == reflect::FieldKind::Record ? types_.Find(slot->info->valueType) : nullptr;
    if (!type && !rest.empty()) {
      error = "--set " + change.text + ": \"" + name + "\" holds no fields";
      return std::nullopt;
    }
  }
  return pointer;
}

std::vector<std::string> Assets::CheckOverrides() const {
  std::vector<std::string> problems;
  for (const SettingsOverride& change : overrides_) {
    std::string error;
    if (!OverridePointer(change, error)) problems.push_back(error);
  }
  return problems;
}

std::optional<reflect::AnyAsset> Assets::LoadSettings(const AssetRequest& request) {
  std::optional<nlohmann::json> document = root_.ReadJson(request.path);
  if (!document) return std::nullopt;
  AssetContext ctx(*this, request.path);
  // Not null: LoadAny comes here only after finding a record type for request.type.
  const reflect::TypeInfo& wanted = *types_.Find(request.type);
  if (!document->is_object() || !document->contains("type") || !(*document)["type"].is_string()) {
    ctx.Error("a settings asset is an object whose \"type\" names a record type");
    return std::nullopt;
  }
  const std::string& typeName = (*document)["type"].get_ref<const std::string&>();
  const reflect::TypeInfo* actual = types_.Find(typeName);
  auto scope = ctx.Key("type");
  if (!actual || actual->Kind() != reflect::TypeKind::Record) {
    ctx.Error("unknown record type '" + typeName + "'");
    return std::nullopt;
  }
  if (!actual->IsA(wanted)) {
    ctx.Error("'" + typeName + "' is no '" + wanted.Name() + "'");
    return std::nullopt;
  }
  if (actual->IsAbstract()) {
    ctx.Error("'" + typeName + "' is abstract; name one of its derived types");
    return std::nullopt;
  }
  for (const SettingsOverride& change : overrides_) {
    const reflect::TypeInfo* overridden = types_.Find(change.record);
    std::string error;
    // An override of a base record also applies to files of its derived types; its path is checked
    // against the record it names.
    const auto pointer =
        overridden && actual->IsA(*overridden) ? OverridePointer(change, error) : std::nullopt;
    if (!pointer) continue;  // another record's, or not a field (CheckOverrides reports that)
    const nlohmann::json::json_pointer field(*pointer);
    std::string was = "its default";
    // Assigning through a JSON pointer creates missing objects on the way, so a field absent from
    // the file can be set too. It throws when the path runs through a number or a string, for
    // example.
    try {
      if (document->contains(field)) was = (*document)[field].dump();
      (*document)[field] = nlohmann::json::parse(change.value);
    } catch (const nlohmann::json::exception&) {  // a path through a value that is not an object
      ctx.Error("--set " + change.text + ": the field path does not lead into an object here");
      continue;
    }
    Log::Info("settings override: {} in {} (was {}; for this run, not saved)", change.text,
              request.path.display, was);
  }
  std::shared_ptr<void> record = actual->CreateRecord();
  // Field errors go to ctx and do not turn the load into a failure: the record is returned all the
  // same.
  types_.ReadFields(*actual, record.get(), *document, ctx, kTypeKey);
  return reflect::AnyAsset{std::move(record), actual->CppType()};
}

std::optional<reflect::AnyAsset> Assets::LoadTemplate(const AssetRequest& request) {
  std::optional<nlohmann::json> document = root_.ReadJson(request.path);
  if (!document) return std::nullopt;
  ObjectTreeReader reader(*this, request.path);
  GameObject* original = reader.ReadTree(*document, TemplateScene());
  // Null only when the document is not an object; errors deeper in the tree still give a template.
  if (!original) return std::nullopt;
  return reflect::AnyAsset{std::make_shared<const Template>(request.path.relative, *original),
                           typeid(Template)};
}

std::optional<std::string> Assets::PathOf(const std::shared_ptr<const void>& asset) const {
  auto it = paths_.find(asset);
  if (it == paths_.end()) return std::nullopt;
  return it->second;
}

void Assets::Clear() {
  // templateScene_ is kept, so templates read again add new originals to the same scene.
  cache_.clear();
  paths_.clear();
}

Scene& Assets::TemplateScene() {
  if (!templateScene_) templateScene_ = &world_.CreateScene("<templates>", -1);
  return *templateScene_;
}

}  // namespace engine
