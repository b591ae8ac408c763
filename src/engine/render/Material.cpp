/*
 * Keeps material properties in small vectors and finds them by name. Colour calls given a string
 * turn it into an id through ShaderProperty and share one search, while float calls compare the
 * string directly. Setters overwrite a match or append an entry, then raise the version; getters
 * fall back to a default and insert nothing.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/render/ShaderProperty.h"

namespace engine::render {

int Material::kMainColorId() {
  static const int id = ShaderProperty::ToId(kMainColor);
  return id;
}

// Properties are few (one to three), so a linear search over names is cheaper than a map; the id
// form compares the interned name's address-equal string once.
MaterialColor* Material::FindColor(int propertyId) {
  const std::string& name = ShaderProperty::Name(propertyId);
  auto it =
      std::find_if(colors.begin(), colors.end(), [&](const MaterialColor& c) { return c.name == name; });
  return it == colors.end() ? nullptr : &*it;
}

const MaterialColor* Material::FindColor(int propertyId) const {
  // The cast reuses the one search, which modifies nothing, and the result becomes a pointer to
  // const again on return.
  return const_cast<Material*>(this)->FindColor(propertyId);
}

bool Material::HasColor(std::string_view property) const {
  return FindColor(ShaderProperty::ToId(property)) != nullptr;
}

Color Material::GetColor(std::string_view property) const { return GetColor(ShaderProperty::ToId(property)); }

Color Material::GetColor(int propertyId) const {
  const MaterialColor* color = FindColor(propertyId);
  return color ? color->value : Color::White();
}

void Material::SetColor(std::string_view property, const Color& value) {
  SetColor(ShaderProperty::ToId(property), value);
}

void Material::SetColor(int propertyId, const Color& value) {
  if (MaterialColor* color = FindColor(propertyId)) {
    color->value = value;
  } else {
    // May reallocate, so a pointer from FindColor must not be kept across a SetColor.
    colors.push_back({ShaderProperty::Name(propertyId), value});
  }
  // Counts calls, not differences: setting the same colour twice adds two. Writing to `colors`
  // directly leaves the count alone.
  ++version_;
}

float Material::GetFloat(std::string_view property) const {
  auto it =
      std::find_if(floats.begin(), floats.end(), [&](const MaterialFloat& f) { return f.name == property; });
  return it == floats.end() ? 0.0f : it->value;
}

void Material::SetFloat(std::string_view property, float value) {
  auto it =
      std::find_if(floats.begin(), floats.end(), [&](const MaterialFloat& f) { return f.name == property; });
  if (it != floats.end()) {
    it->value = value;
  } else {
    floats.push_back({std::string(property), value});
  }
  ++version_;
}

}  // namespace engine::render
