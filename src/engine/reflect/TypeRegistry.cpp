/*
 * Keeps the reflected types and enumerations, and walks their fields to read, write, copy and
 * remap whole instances. Add and AddEnum fill the lookup tables, and Inherit puts a base's fields
 * in front of the derived type's own. The instance functions then go slot by slot: OwnerOf finds
 * the declaring part of the object and the field's access object handles the value. The detail
 * helpers look up a field's record or enumeration type and hand records back to these walks, so
 * nested records recurse. Registration mistakes throw, while bad content is reported through the
 * context.
 */
#include "engine/reflect/TypeRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/reflect/CopyContext.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/WriteContext.h"

namespace engine::reflect {
namespace {
std::string Demangle(const char* name) {
  int status = 0;
  // The demangler allocates the text with malloc and returns null on failure, so it is copied
  // first and then freed; free accepts null.
  char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string out = status == 0 && readable ? readable : name;
  std::free(readable);
  return out;
}
}  // namespace

TypeInfo& TypeRegistry::Add(std::string name, TypeKind kind, std::type_index type) {
  if (name.empty()) throw std::logic_error("a reflected type needs a name");
  if (byName_.contains(name) || enumNames_.contains(name))
    throw std::logic_error("type name '" + name +
                           "' is registered twice; every reflected type needs its own name");
  if (auto it = byType_.find(type); it != byType_.end())
    throw std::logic_error("C++ type " + Demangle(type.name()) + " is registered twice (as '" +
                           it->second->Name() + "' and '" + name + "')");
  // All checks come before this point, so a refused registration leaves the tables untouched. Each
  // TypeInfo has its own allocation because the tables, the builders and derived types keep its
  // address while types_ grows. From here on the name must be taken from info, as the parameter
  // has been moved from.
  auto owned = std::unique_ptr<TypeInfo>(new TypeInfo(std::move(name), kind, type));
  TypeInfo& info = *owned;
  types_.push_back(std::move(owned));
  order_.push_back(&info);
  byName_.emplace(info.Name(), &info);
  byType_.emplace(type, &info);
  return info;
}

void TypeRegistry::AddEnum(EnumInfo info, std::type_index type) {
  if (byName_.contains(info.name) || enumNames_.contains(info.name))
    throw std::logic_error("type name '" + info.name +
                           "' is registered twice; every reflected type needs its own name");
  if (enums_.contains(type))
    throw std::logic_error("enumeration " + Demangle(type.name()) + " is registered twice");
  // Uses info.name before the next line moves info away.
  enumNames_.emplace(info.name, type);
  enums_.emplace(type, std::move(info));
}

// Copies the base's slots as they are at this moment, so the base needs its fields registered
// before a derived type calls this; fields added to it later do not reach the derived type.
void TypeRegistry::Inherit(TypeInfo& derived, std::type_index base, UpcastFn toBase) {
  auto it = byType_.find(base);
  if (it == byType_.end())
    throw std::logic_error("'" + derived.Name() + "' inherits from " + Demangle(base.name()) +
                           ", which is not registered; register the base type first");
  const TypeInfo& b = *it->second;
  if (b.Kind() != derived.Kind())
    throw std::logic_error("'" + derived.Name() + "' and its base '" + b.Name() +
                           "' must both be components or both records");
  if (derived.base_)
    throw std::logic_error("'" + derived.Name() + "' already has a base; call Base<B>() once");
  derived.base_ = &b;
  derived.toBase_ = toBase;
  // Fields registered before the base was named are set aside and added again after the inherited
  // ones, which keeps base fields first whatever the order of the builder calls. AddSlot refuses a
  // name that both sides use.
  std::vector<FieldSlot> own = std::move(derived.slots_);
  derived.slots_.clear();
  derived.slotIndex_.clear();
  for (const FieldSlot& slot : b.slots_) {
    // The new step goes in front of the base's own path. With C deriving from B and B from A, a
    // field of A has the path {B to A} in B and {C to B, B to A} in C.
    FieldSlot inherited{slot.info, {toBase}};
    inherited.path.insert(inherited.path.end(), slot.path.begin(), slot.path.end());
    derived.AddSlot(std::move(inherited));
  }
  for (FieldSlot& slot : own) derived.AddSlot(std::move(slot));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
  auto it = enums_.find(type);
  return it == enums_.end() ? nullptr : &it->second;
}

std::string TypeRegistry::NameOf(std::type_index type) const {
  if (const TypeInfo* info = Find(type)) return info->Name();
  if (const EnumInfo* e = FindEnum(type)) return e->name;
  return Demangle(type.name());
}

// A value that is no object is reported and leaves the instance as it was. A bad key costs only
// that key: the error is reported and the remaining keys are still read.
void TypeRegistry::ReadFields(const TypeInfo& info, void* instance, const nlohmann::json& object,
                              ReadContext& ctx, std::span<const std::string_view> reserved) const {
  if (!object.is_object()) {
    ctx.Error("expected an object of fields of '" + info.Name() + "'");
    return;
  }
  for (const auto& [key, value] : object.items()) {
    if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
    // Opened before the lookup and held to the end of the iteration, so both the unknown-field
    // error and whatever Read reports are raised while this key is current.
    auto scope = ctx.Key(key);
    const FieldSlot* slot = info.FindField(key);
    if (!slot) {
      ctx.Error("unknown field '" + key + "' of '" + info.Name() + "'");
      continue;
    }
    slot->info->access->Read(TypeInfo::OwnerOf(*slot, instance), value, ctx);
  }
}

nlohmann::json TypeRegistry::WriteFields(const TypeInfo& info, const void* instance,
                                         WriteContext& ctx) const {
  nlohmann::json out = nlohmann::json::object();
  for (const FieldSlot& slot : info.Fields())
    out[slot.info->name] = slot.info->access->Write(TypeInfo::OwnerOf(slot, instance), ctx);
  return out;
}

// Both pointers must be instances of exactly `info`, because the same upcast path is applied to
// each without a check.
void TypeRegistry::CopyFields(const TypeInfo& info, const void* source, void* target,
                              CopyContext& ctx) const {
  for (const FieldSlot& slot : info.Fields())
    slot.info->access->Copy(TypeInfo::OwnerOf(slot, source), TypeInfo::OwnerOf(slot, target), ctx);
}

// Builds a whole temporary instance to read one field from it, so an abstract type throws in the
// Create call.
nlohmann::json TypeRegistry::DefaultValue(const TypeInfo& info, std::string_view field) const {
  const FieldSlot* slot = info.FindField(field);
  if (!slot) throw std::logic_error("'" + info.Name() + "' has no field '" + std::string(field) + "'");
  WriteContext ctx(*this);
  if (info.Kind() == TypeKind::Component) {
    std::unique_ptr<engine::Component> instance = info.CreateComponent();
    // A Component pointer need not have the address of the full object, so InstanceOf converts it
    // before the path is applied. The record pointer below already has the address of its own
    // type.
    return slot->info->access->Write(TypeInfo::OwnerOf(*slot, info.InstanceOf(*instance)), ctx);
  }
  std::shared_ptr<void> instance = info.CreateRecord();
  return slot->info->access->Write(TypeInfo::OwnerOf(*slot, instance.get()), ctx);
}

// Climbs the registered bases one step at a time, adjusting the pointer at each step because a
// base part may lie at another address. Equal types succeed even when unregistered; otherwise an
// unregistered `from` gives null.
std::shared_ptr<const void> TypeRegistry::Upcast(const std::shared_ptr<const void>& object,
                                                 std::type_index from, std::type_index to) const {
  if (from == to) return object;
  const TypeInfo* info = Find(from);
  void* p = const_cast<void*>(object.get());
  for (; info && info->Base(); info = info->Base()) {
    p = info->ToBase()(p);
    // Shares ownership with `object` while pointing at its base part, so the whole asset stays
    // alive as long as the result does.
    if (info->Base()->CppType() == to) return std::shared_ptr<const void>(object, p);
  }
  return nullptr;
}

// ---------------------------------------------------------------- codec helpers

namespace detail {

namespace {
// A field type without registration is a mistake in the program rather than in the content, so it
// throws instead of going through ctx.Error.
const TypeInfo& RequireRecord(const TypeRegistry& types, std::type_index type) {
  const TypeInfo* info = types.Find(type);
  if (!info || info->Kind() != TypeKind::Record)
    throw std::logic_error(
        "a field holds " + types.NameOf(type) +
        ", which is not a registered record; register it with TypeRegistry::Record<T>(name)");
  return *info;
}
const EnumInfo& RequireEnum(const TypeRegistry& types, std::type_index type) {
  const EnumInfo* info = types.FindEnum(type);
  if (!info)
    throw std::logic_error(
        "a field holds the enumeration " + types.NameOf(type) +
        ", which is not registered; register its names with TypeRegistry::Enum<E>(name, {...})");
  return *info;
}
}  // namespace

void ReadRecord(std::type_index type, void* instance, const json& value, ReadContext& ctx) {
  const TypeInfo& info = RequireRecord(ctx.Types(), type);
  ctx.Types().ReadFields(info, instance, value, ctx);
}

json WriteRecord(std::type_index type, const void* instance, WriteContext& ctx) {
  return ctx.Types().WriteFields(RequireRecord(ctx.Types(), type), instance, ctx);
}

// Leaves early when no field can hold a reference, which spares walking plain data for every
// copied instance.
void RemapRecord(std::type_index type, void* instance, CopyContext& ctx) {
  const TypeInfo& info = RequireRecord(ctx.Types(), type);
  if (!RecordMayHoldReferences(ctx.Types(), type)) return;
  for (const FieldSlot& slot : info.Fields())
    if (slot.info->access->MayHoldReferences(ctx.Types()))
      slot.info->access->Remap(TypeInfo::OwnerOf(slot, instance), ctx);
}

bool RecordMayHoldReferences(const TypeRegistry& types, std::type_index type) {
  const TypeInfo& info = RequireRecord(types, type);
  using State = TypeInfo::RefState;
  switch (info.refState_) {
    case State::No:
      return false;
    case State::Yes:
      return true;
    case State::Computing:
      return false;  // a record inside itself (through a list) adds nothing new
    case State::Unknown:
      break;
  }
  // Marked before the fields are asked, since a record that holds a list of itself comes back here
  // and would otherwise recurse without end. For a record with just a number and such a list, the
  // inner call answers false and the outer one stores No. The answer is then reused until AddSlot
  // resets it.
  info.refState_ = State::Computing;
  bool any = false;
  for (const FieldSlot& slot : info.Fields()) any = any || slot.info->access->MayHoldReferences(types);
  info.refState_ = any ? State::Yes : State::No;
  return any;
}

// Takes a registered name or an integer that has one. With a single value named "Loop" = 2, both
// "Loop" and 2 give 2, while 3, 2.0 and "loop" end in the error below and an empty result.
std::optional<std::int64_t> ReadEnum(std::type_index type, const json& value, ReadContext& ctx) {
  const EnumInfo& info = RequireEnum(ctx.Types(), type);
  if (value.is_string()) {
    if (auto v = info.ValueOf(value.get_ref<const std::string&>())) return v;
  } else if (value.is_number_integer()) {
    if (info.NameOf(value.get<std::int64_t>())) return value.get<std::int64_t>();
  }
  std::string names;
  for (const auto& [n, v] : info.values) names += (names.empty() ? "" : ", ") + n;
  ctx.Error("expected one of the names of '" + info.name + "' (" + names + ")");
  return std::nullopt;
}

json WriteEnum(std::type_index type, std::int64_t value, WriteContext& ctx) {
  const EnumInfo& info = RequireEnum(ctx.Types(), type);
  if (const std::string* name = info.NameOf(value)) return *name;
  return value;  // a value outside the registered names is kept rather than lost
}

// Gives the asset as the type the field wants, sharing its ownership; a type that is not among its
// registered bases is reported and gives null.
std::shared_ptr<const void> CastAsset(ReadContext& ctx, const AnyAsset& asset, std::type_index to) {
  if (auto cast = ctx.Types().Upcast(asset.object, asset.type, to)) return cast;
  ctx.Error("the asset is a '" + ctx.Types().NameOf(asset.type) + "', expected a '" + ctx.Types().NameOf(to) +
            "'");
  return nullptr;
}

}  // namespace detail
}  // namespace engine::reflect
