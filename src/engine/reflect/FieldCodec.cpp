/*
 * Converts JSON values to C++ scalars, vectors, colours, rotations, object pointers and content
 * paths, and writes rotations and object ids back. The value readers check the JSON completely
 * before assigning `out`, so a refused value leaves the caller's variable untouched and logs an
 * error through the context. The codecs in FieldCodec.h ignore most of the returned flags and rely
 * on that. Ids and paths use `isNull` to tell an explicit null, which clears a field, from a
 * failure, which keeps it.
 */
#include "engine/reflect/FieldCodec.h"

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine::reflect::detail {

bool ReadBool(const json& value, ReadContext& ctx, bool& out) {
  if (!value.is_boolean()) {
    ctx.Error("expected true or false");
    return false;
  }
  out = value.get<bool>();
  return true;
}

bool ReadInt(const json& value, ReadContext& ctx, int& out) {
  // Whole numbers beyond 64 bits are parsed as floating point: still an integer, just too big.
  if (value.is_number_float() && std::isfinite(value.get<double>()) &&
      std::trunc(value.get<double>()) == value.get<double>() &&
      std::fabs(value.get<double>()) > static_cast<double>(std::numeric_limits<int>::max())) {
    ctx.Error("integer out of the 32-bit range");
    return false;
  }
  // A whole number written as a float is still refused: 2.0 passes the range test above and stops
  // here, while 3e9 has already been reported as out of range.
  if (!value.is_number_integer()) {
    ctx.Error("expected an integer");
    return false;
  }
  // Unsigned values are compared as unsigned, because reading a huge one as int64 would wrap:
  // 18446744073709551615 would become -1 and appear to fit.
  const bool fits =
      value.is_number_unsigned()
          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
          : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                value.get<std::int64_t>() <= std::numeric_limits<int>::max();
  if (!fits) {
    ctx.Error("integer out of the 32-bit range");
    return false;
  }
  out = static_cast<int>(value.get<std::int64_t>());
  return true;
}

namespace {
// A float field takes what a 32-bit float holds: a cast from a double beyond it is undefined, and an
// infinity would be written back as null, losing the field.
using mathf::FitsFloat;

std::string OutOfFloatRange(const json& value) {
  return "expected a number within the 32-bit float range, not " + value.dump();
}
}  // namespace

bool ReadDouble(const json& value, ReadContext& ctx, double& out) {
  if (!value.is_number()) {
    ctx.Error("expected a number");
    return false;
  }
  const double d = value.get<double>();
  if (!std::isfinite(d)) {
    ctx.Error("expected a finite number");
    return false;
  }
  out = d;
  return true;
}

bool ReadFloat(const json& value, ReadContext& ctx, float& out) {
  double d = 0.0;
  if (!ReadDouble(value, ctx, d)) return false;
  if (!FitsFloat(d)) {
    ctx.Error(OutOfFloatRange(value));
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

bool ReadString(const json& value, ReadContext& ctx, std::string& out) {
  if (!value.is_string()) {
    ctx.Error("expected a string");
    return false;
  }
  out = value.get_ref<const std::string&>();
  return true;
}

// `out` must have room for `count` floats. Shape, then range, then assignment run as separate
// passes, so a bad last element cannot leave a half-written vector.
bool ReadFloats(const json& value, ReadContext& ctx, float* out, int count) {
  bool ok = value.is_array() && value.size() == static_cast<std::size_t>(count);
  // Testing `ok` first keeps the loop from indexing a value that is not an array or is too short.
  for (int i = 0; ok && i < count; ++i) ok = value[static_cast<std::size_t>(i)].is_number();
  if (!ok) {
    ctx.Error("expected an array of " + std::to_string(count) + " numbers");
    return false;
  }
  for (int i = 0; i < count; ++i) {
    const json& element = value[static_cast<std::size_t>(i)];
    if (!FitsFloat(element.get<double>())) {
      // Extends the JSON pointer to the offending element while the error is logged; a wrong shape
      // is reported at the array itself.
      auto at = ctx.Index(static_cast<std::size_t>(i));
      ctx.Error(OutOfFloatRange(element));
      return false;
    }
  }
  for (int i = 0; i < count; ++i) out[i] = value[static_cast<std::size_t>(i)].get<float>();
  return true;
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(std::string_view text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha starts at 255, so the six-digit form is opaque.
  int bytes[4] = {0, 0, 0, 255};
  // `i` advances by one digit pair, and the odd length guarantees that `i + 2` is in range. For
  // "#FF8000" the pairs at 0, 2 and 4 give 255, 128 and 0, and the loop ends at 6.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const int hi = HexDigit(text[i + 1]);
    const int lo = HexDigit(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    bytes[i / 2] = hi * 16 + lo;
  }
  out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}
}  // namespace

bool ReadColor(const json& value, ReadContext& ctx, Color& out) {
  // A malformed hex string is not reported here; it falls through to the shared error at the end,
  // as does a bad array.
  if (value.is_string() && ParseHexColor(value.get_ref<const std::string&>(), out)) return true;
  if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    float c[4] = {0, 0, 0, 1};
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
      ok = ok && value[i].is_number() && FitsFloat(value[i].get<double>());
      if (ok) c[i] = value[i].get<float>();
    }
    if (ok) {
      out = {c[0], c[1], c[2], c[3]};
      return true;
    }
  }
  ctx.Error("expected a colour: [r, g, b] or [r, g, b, a] in 0..1, or \"#RRGGBB\" or \"#RRGGBBAA\"");
  return false;
}

bool ReadEulerRotation(const json& value, ReadContext& ctx, Quaternion& out) {
  float degrees[3];
  if (!ReadFloats(value, ctx, degrees, 3)) return false;
  out = rotation::Euler(Vector3(degrees[0], degrees[1], degrees[2]));
  return true;
}

json WriteEulerRotation(const Quaternion& q) {
  const Vector3 e = rotation::EulerAngles(q);
  // Round away float noise so written files stay readable ("90", not "89.99999").
  auto tidy = [](float v) {
    // Rounds to four decimals in double: 359.99999 becomes 360 and is then written as 0, so a full
    // turn and no turn look the same in the file.
    const double r = std::round(static_cast<double>(v) * 1e4) / 1e4;
    return r == 360.0 || r == 0.0 ? 0.0 : r;  // also turns -0 into 0
  };
  return json::array({tidy(e.x), tidy(e.y), tidy(e.z)});
}

// A null result means either an explicit null or an error, so callers must test `isNull` before
// deciding to clear the reference.
Object* ReadObjectId(const json& value, ReadContext& ctx, bool& isNull) {
  isNull = value.is_null();
  if (isNull) return nullptr;
  if (!value.is_string()) {
    ctx.Error("expected the id of an object or component of this file (a string), or null");
    return nullptr;
  }
  // Asked before the lookup, since a context without objects finds nothing and would otherwise
  // blame the id.
  if (!ctx.HasObjects()) {
    ctx.Error("object references are not allowed in this file");
    return nullptr;
  }
  const std::string& id = value.get_ref<const std::string&>();
  Object* target = ctx.FindById(id);
  if (!target) ctx.Error("no object or component with id '" + id + "' in this file");
  return target;
}

// A target for which the context has no id is written as null, just like an empty reference, so
// reading it back clears the field.
json WriteObjectId(const Object* target, WriteContext& ctx) {
  if (!target) return nullptr;
  if (auto id = ctx.IdOf(*target)) return *id;
  return nullptr;
}

// `id` must be a string, or `get` throws; the Ref codec calls this only after ReadObjectId has
// resolved that same value to an object.
void ReportWrongTarget(const json& id, ReadContext& ctx, std::type_index wanted) {
  std::string message = "'";
  message += id.get<std::string>();
  message += "' has no ";
  message += ctx.Types().NameOf(wanted);
  ctx.Error(message);
}

// An empty string is an error, not another way to write null. Only the form is checked; loading
// the asset is left to the caller.
std::optional<std::string> ReadAssetPath(const json& value, ReadContext& ctx, bool& isNull) {
  isNull = value.is_null();
  if (isNull) return std::nullopt;
  if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
    ctx.Error("expected a content path (a string), or null");
    return std::nullopt;
  }
  return value.get<std::string>();
}

}  // namespace engine::reflect::detail
