/*
 * Builds game objects from JSON in two passes over the same entries. Pass 1 creates the objects
 * and components, fills in names, tags and transforms, and collects ids; pass 2 reads the
 * component fields, when every id in the file is known. The passes are tied together by made_, a
 * flat list that pass 1 appends to and pass 2 consumes by position, so both must visit the entries
 * in exactly the same order. A scene can be read in one go or entry by entry, while a template is
 * a single tree. Errors are reported with their place in the file, and reading carries on with
 * what is left.
 */
#include "engine/assets/ObjectTreeReader.h"

#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {
namespace {

using nlohmann::json;
namespace codec = reflect::detail;

// The order must match ObjectKey below: Build stores the value of kObjectKeys[k] at place k and
// fetches it by the enum's name.
constexpr std::array<std::string_view, 8> kObjectKeys = {"name",  "id",        "tag",        "active",
                                                         "layer", "transform", "components", "children"};
// The places of kObjectKeys.
enum ObjectKey : std::size_t { kName, kId, kTag, kActive, kLayer, kTransform, kComponents, kChildren };
// These belong to the reader and not to the component's fields. Pass 1 handles them, and pass 2
// names them to ReadFields for that reason.
constexpr std::array<std::string_view, 3> kComponentKeys = {"type", "id", "enabled"};
// Used for the error text alone; ReadTransform compares the names itself, so a new key has to be
// added in both places.
constexpr std::array<std::string_view, 3> kTransformKeys = {"position", "rotation", "scale"};

// Where `key` is in `keys`; N when it is none of them.
template <std::size_t N>
std::size_t IndexOf(std::string_view key, const std::array<std::string_view, N>& keys) {
  for (std::size_t i = 0; i < N; ++i)
    if (keys[i] == key) return i;
  return N;
}

template <std::size_t N>
bool IsOneOf(std::string_view key, const std::array<std::string_view, N>& keys) {
  return IndexOf(key, keys) < N;
}

template <std::size_t N>
std::string List(const std::array<std::string_view, N>& keys) {
  std::string out;
  for (std::string_view k : keys) out += (out.empty() ? "" : ", ") + std::string(k);
  return out;
}

// Ids of the file, and nested assets through the library.
class TreeContext final : public reflect::ReadContext {
 public:
  TreeContext(Assets& assets, const ContentPath& file)
      : ReadContext(assets.Types(), file.display), assets_(assets) {}

  // Ids are those of this one file. They are gathered in pass 1, so a lookup made in pass 2 also
  // finds objects that stand later in the file.
  Object* FindById(std::string_view id) override {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
  }
  bool HasObjects() const override { return true; }
  std::optional<reflect::AnyAsset> LoadAsset(std::type_index type, std::string_view path) override {
    return assets_.LoadReferenced(*this, type, path);
  }
  // Objects and components share one set of ids, so a component cannot reuse the id of an object.
  // On a duplicate the first owner keeps the id and the later one stays without.
  void AddId(const json& value, Object& target) {
    auto scope = Key("id");
    std::string id;
    if (!codec::ReadString(value, *this, id)) return;
    if (id.empty()) {
      Error("an id cannot be empty");
    } else if (!ids_.emplace(std::move(id), &target).second) {
      // The text is taken from the JSON again because id was moved into the emplace call and may
      // be empty by now.
      Error("duplicate id '" + value.get<std::string>() + "'");
    }
  }

 private:
  Assets& assets_;
  // Looked up by string_view: a reference field's id is not copied to find its target.
  struct IdHash {
    using is_transparent = void;
    // Lookup by string_view needs both this transparent hash and the transparent std::equal_to<>
    // of the map.
    std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
  };
  std::unordered_map<std::string, Object*, IdHash, std::equal_to<>> ids_;
};

}  // namespace

class ObjectTreeReader::Impl {
 public:
  Impl(Assets& assets, const ContentPath& file) : assets_(assets), ctx_(assets, file) {}

  std::vector<GameObject*> ReadScene(const json& document, Scene& scene) {
    // BuildNext counts an entry as done even when it makes no object, so count calls cover the
    // whole array before the first ReadNext.
    const std::size_t count = BeginScene(document, scene);
    for (std::size_t i = 0; i < count; ++i) BuildNext();
    for (std::size_t i = 0; i < count; ++i) ReadNext();
    return roots_;
  }

  // The scene file's checks; the number of root entries to build (0 when there is nothing to build).
  std::size_t BeginScene(const json& document, Scene& scene) {
    scene_ = &scene;
    // With no array set, BuildNext and ReadNext return false at once, which is the state after a
    // refused document. The counters, roots_ and made_ are not reset, so a reader serves one
    // document.
    objects_ = nullptr;
    if (!document.is_object()) {
      ctx_.Error("expected an object with an \"objects\" array");
      return 0;
    }
    // An unknown key is reported but does not stop the scene from being read.
    for (const auto& [key, value] : document.items())
      if (key != "objects") {
        auto scope = ctx_.Key(key);
        ctx_.Error("unknown key '" + key + "' of a scene file (expected objects)");
      }
    auto it = document.find("objects");
    // A missing "objects" is an empty scene and no error, unlike an "objects" that is not an
    // array.
    if (it == document.end()) return 0;
    if (!it->is_array()) {
      auto scope = ctx_.Key("objects");
      ctx_.Error("expected an array of objects");
      return 0;
    }
    // Points into the caller's document, which must stay alive and unchanged until the last
    // ReadNext.
    objects_ = &*it;
    roots_.reserve(objects_->size());
    return objects_->size();
  }

  // Pass 1 for the next root entry (its objects and components); false when every one is built.
  bool BuildNext() {
    if (!objects_ || nextBuild_ >= objects_->size()) return false;
    // Advanced before building, so a bad entry is passed over and not tried again.
    const std::size_t i = nextBuild_++;
    // The two scopes nest, so errors of the fourth entry are placed under objects, index 3.
    auto scope = ctx_.Key("objects");
    auto index = ctx_.Index(i);
    // An entry that is not an object adds no root, so a place in roots_ need not equal the index
    // in the file.
    if (GameObject* go = Build((*objects_)[i], nullptr, scene_)) roots_.push_back(go);
    return true;
  }

  // Pass 2 for the next root entry (its fields), once every entry is built: a reference may point
  // forward in the file. False when every one is read.
  bool ReadNext() {
    // False also comes back while entries are still to be built, so a caller has to finish
    // BuildNext before it takes false as the end.
    if (!objects_ || nextBuild_ < objects_->size() || nextRead_ >= objects_->size()) return false;
    const std::size_t i = nextRead_++;
    auto scope = ctx_.Key("objects");
    auto index = ctx_.Index(i);
    ReadFields((*objects_)[i]);
    return true;
  }

  const std::vector<GameObject*>& Roots() const { return roots_; }

  GameObject* ReadTree(const json& document, Scene& scene) {
    // The document itself is the root entry. Null comes back only when it is not an object; other
    // errors are left to ErrorCount.
    GameObject* root = Build(document, nullptr, &scene);
    if (root) ReadFields(document);
    return root;
  }

  int ErrorCount() const { return ctx_.ErrorCount(); }

 private:
  // One is stored for each element of a components array, including those that failed.
  struct Made {
    Component* component;  // null when the entry was left out
    const reflect::TypeInfo* type;
  };

  // ---- pass 1: objects and components ----

  GameObject* Build(const json& j, Transform* parent, Scene* scene) {
    if (!j.is_object()) {
      ctx_.Error("expected an object");
      return nullptr;
    }
    // One walk over the entry's keys finds every known one, rather than a lookup per key.
    std::array<const json*, kObjectKeys.size()> at{};
    bool unknown = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::size_t k = IndexOf(it.key(), kObjectKeys);
      if (k < at.size()) {
        at[k] = &it.value();
      } else {
        unknown = true;
      }
    }
    std::string name = "GameObject";
    if (const json* v = at[kName]) {
      auto scope = ctx_.Key("name");
      codec::ReadString(*v, ctx_, name);
    }
    // Created before the remaining keys are read, since they are applied to the object. It is made
    // dormant, and nothing in this reader wakes it.
    GameObject& go =
        assets_.GetWorld().CreateObject(std::move(name), {.parent = parent, .scene = scene, .dormant = true});
    // The second walk, which words the errors, is made only if the first one met an unknown key.
    if (unknown)
      for (const auto& [key, value] : j.items())
        if (!IsOneOf(key, kObjectKeys)) {
          auto scope = ctx_.Key(key);
          ctx_.Error("unknown key '" + key + "' of an object (expected " + List(kObjectKeys) + ")");
        }
    if (const json* v = at[kId]) ctx_.AddId(*v, go);
    if (const json* v = at[kTag]) {
      auto scope = ctx_.Key("tag");
      std::string tag;
      if (codec::ReadString(*v, ctx_, tag)) go.SetTag(std::move(tag));
    }
    if (const json* v = at[kLayer]) {
      auto scope = ctx_.Key("layer");
      int layer = 0;
      if (codec::ReadInt(*v, ctx_, layer)) go.SetLayer(layer);
    }
    if (const json* v = at[kActive]) {
      auto scope = ctx_.Key("active");
      bool active = true;
      if (codec::ReadBool(*v, ctx_, active)) go.SetActive(active);
    }
    // The transform is set before components are added, and the object's components come before
    // its children. ReadFields relies on that second order to match made_ to the entries.
    if (const json* v = at[kTransform]) ReadTransform(*v, go.GetTransform());
    if (const json* v = at[kComponents]) BuildComponents(*v, go);
    if (const json* v = at[kChildren]) {
      auto scope = ctx_.Key("children");
      if (!v->is_array()) {
        ctx_.Error("expected an array of objects");
      } else {
        for (std::size_t i = 0; i < v->size(); ++i) {
          auto index = ctx_.Index(i);
          // The result is not needed: a child that is no object is reported and adds nothing to
          // made_, and ReadFields skips it likewise. A child is given its parent and no scene, a
          // root the reverse.
          Build((*v)[i], &go.GetTransform(), nullptr);
        }
      }
    }
    return &go;
  }

  void ReadTransform(const json& j, Transform& t) {
    auto scope = ctx_.Key("transform");
    if (!j.is_object()) {
      ctx_.Error("expected an object with position, rotation and scale");
      return;
    }
    for (const auto& [key, value] : j.items()) {
      auto k = ctx_.Key(key);
      if (key == "position") {
        // Reading starts from the transform's present value, and a key missing from the file
        // leaves its part untouched.
        Vector3 p = t.LocalPosition();
        codec::Codec<Vector3>::Read(p, value, ctx_);
        t.SetLocalPosition(p);
      } else if (key == "rotation") {
        Quaternion q = t.LocalRotation();
        codec::Codec<Quaternion>::Read(q, value, ctx_);
        t.SetLocalRotation(q);
      } else if (key == "scale") {
        Vector3 s = t.LocalScale();
        codec::Codec<Vector3>::Read(s, value, ctx_);
        t.SetLocalScale(s);
      } else {
        ctx_.Error("unknown key '" + key + "' of a transform (expected " + List(kTransformKeys) + ")");
      }
    }
  }

  void BuildComponents(const json& list, GameObject& go) {
    auto scope = ctx_.Key("components");
    if (!list.is_array()) {
      ctx_.Error("expected an array of components");
      return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      auto index = ctx_.Index(i);
      // A failed entry is stored too, as a pair of nulls. With three entries of which the second
      // has an unknown type, made_ gets a component, a null and a component, so pass 2 still gives
      // the third entry's fields to the third component.
      made_.push_back(BuildComponent(list[i], go));
    }
  }

  Made BuildComponent(const json& j, GameObject& go) {
    if (!j.is_object()) {
      ctx_.Error("expected a component: an object with a \"type\"");
      return {nullptr, nullptr};
    }
    const reflect::TypeInfo* type = ComponentType(j);
    if (!type) return {nullptr, nullptr};
    // The component is attached with its fields still unread; they follow in pass 2, once
    // references can be resolved.
    Component& c = go.AddComponent(type->CreateComponent());
    if (const json* v = Find(j, "enabled")) {
      auto scope = ctx_.Key("enabled");
      bool enabled = true;
      if (codec::ReadBool(*v, ctx_, enabled)) c.SetEnabled(enabled);
    }
    // The id stands for the component itself, not for the object it sits on.
    if (const json* v = Find(j, "id")) ctx_.AddId(*v, c);
    return {&c, type};
  }

  // Null means that the reason has already been reported, so the caller just leaves the entry out.
  const reflect::TypeInfo* ComponentType(const json& j) {
    const json* v = Find(j, "type");
    if (!v) {
      ctx_.Error("a component needs a \"type\"");
      return nullptr;
    }
    auto scope = ctx_.Key("type");
    std::string name;
    if (!codec::ReadString(*v, ctx_, name)) return nullptr;
    const reflect::TypeInfo* type = assets_.Types().Find(name);
    if (!type) {
      ctx_.Error("unknown component type '" + name + "'");
    } else if (type->Kind() != reflect::TypeKind::Component) {
      ctx_.Error("'" + name + "' is a record type, not a component");
    } else if (type->IsAbstract()) {
      ctx_.Error("'" + name + "' is abstract and cannot be added; use one of its derived types");
    } else {
      return type;
    }
    return nullptr;
  }

  // ---- pass 2: fields, over the same entries in the same order as pass 1 ----

  void ReadFields(const json& j) {
    // The same test as in Build: an entry that made nothing must consume nothing from made_.
    if (!j.is_object()) return;
    if (const json* list = Find(j, "components"); list && list->is_array()) {
      auto scope = ctx_.Key("components");
      for (std::size_t i = 0; i < list->size(); ++i) {
        // next_ moves on before the null check, so an entry that was left out still uses up its
        // place.
        const Made& made = made_[next_++];
        if (!made.component) continue;
        auto index = ctx_.Index(i);
        assets_.Types().ReadFields(*made.type, made.type->InstanceOf(*made.component), (*list)[i], ctx_,
                                   kComponentKeys);
      }
    }
    // Children come after the components of their parent, as in Build. Swapping the two here alone
    // would read fields into the wrong components.
    if (const json* children = Find(j, "children"); children && children->is_array()) {
      auto scope = ctx_.Key("children");
      for (std::size_t i = 0; i < children->size(); ++i) {
        auto index = ctx_.Index(i);
        ReadFields((*children)[i]);
      }
    }
  }

  static const json* Find(const json& object, std::string_view key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
  }

  Assets& assets_;
  TreeContext ctx_;
  std::vector<Made> made_;
  // The place in made_ of the next component entry pass 2 will meet, running on across objects and
  // root entries.
  std::size_t next_ = 0;
  // A scene read step by step.
  Scene* scene_ = nullptr;
  const json* objects_ = nullptr;
  std::size_t nextBuild_ = 0;
  std::size_t nextRead_ = 0;
  std::vector<GameObject*> roots_;
};

ObjectTreeReader::ObjectTreeReader(Assets& assets, const ContentPath& file)
    : impl_(std::make_unique<Impl>(assets, file)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
ObjectTreeReader::~ObjectTreeReader() = default;

std::vector<GameObject*> ObjectTreeReader::ReadScene(const nlohmann::json& document, Scene& scene) {
  return impl_->ReadScene(document, scene);
}
GameObject* ObjectTreeReader::ReadTree(const nlohmann::json& document, Scene& scene) {
  return impl_->ReadTree(document, scene);
}
int ObjectTreeReader::ErrorCount() const { return impl_->ErrorCount(); }
// For reading in steps, call this first, then BuildNext until it returns false, then ReadNext
// until it returns false. Roots is complete once the building is done, though component fields are
// still to come.
std::size_t ObjectTreeReader::BeginScene(const nlohmann::json& document, Scene& scene) {
  return impl_->BeginScene(document, scene);
}
bool ObjectTreeReader::BuildNext() { return impl_->BuildNext(); }
bool ObjectTreeReader::ReadNext() { return impl_->ReadNext(); }
const std::vector<GameObject*>& ObjectTreeReader::Roots() const { return impl_->Roots(); }

}  // namespace engine
