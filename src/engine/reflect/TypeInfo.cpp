/*
 * Answers questions about a registered type and makes instances of it. A field is found by name
 * through slotIndex_, which holds positions in slots_; the slot's path then leads from an instance
 * pointer to the part of the object that declares the field. AddSlot keeps the list and the index
 * in step.
 */
#include "engine/reflect/TypeInfo.h"

#include <stdexcept>

#include "engine/core/Component.h"

namespace engine::reflect {

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    if (t == &other) return true;
  return false;
}

const FieldSlot* TypeInfo::FindField(std::string_view name) const {
  auto it = slotIndex_.find(name);
  return it == slotIndex_.end() ? nullptr : &slots_[it->second];
}

// Runs the upcasts from the nearest base outwards, since each one expects the pointer the one
// before returned. An empty path gives the instance back unchanged.
void* TypeInfo::OwnerOf(const FieldSlot& slot, void* instance) {
  for (UpcastFn up : slot.path) instance = up(instance);
  return instance;
}

const void* TypeInfo::OwnerOf(const FieldSlot& slot, const void* instance) {
  return OwnerOf(slot, const_cast<void*>(instance));
}

std::unique_ptr<Component> TypeInfo::CreateComponent() const {
  if (!makeComponent_)
    throw std::logic_error("'" + name_ + "' is " + (kind_ == TypeKind::Record ? "a record" : "abstract") +
                           " and cannot be made as a component");
  return makeComponent_();
}

std::shared_ptr<void> TypeInfo::CreateRecord() const {
  if (!makeRecord_)
    throw std::logic_error("'" + name_ + "' is " +
                           (kind_ == TypeKind::Component ? "a component" : "abstract") +
                           " and cannot be made as a record");
  return makeRecord_();
}

void TypeInfo::AddSlot(FieldSlot slot) {
  const std::string& name = slot.info->name;
  if (slotIndex_.contains(name))
    throw std::logic_error("field '" + name + "' is registered twice on '" + name_ +
                           "' (or hides an inherited one)");
  slots_.push_back(std::move(slot));
  refState_ = RefState::Unknown;
  // Indices shift when inherited slots are put in front: rebuild the index.
  slotIndex_.clear();
  // The keys are views into the names held by the FieldInfo objects, so those must outlive the
  // index; moving a slot within the vector does not disturb them.
  for (std::size_t i = 0; i < slots_.size(); ++i) slotIndex_.emplace(slots_[i].info->name, i);
}

}  // namespace engine::reflect
