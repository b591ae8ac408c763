/*
 * Tracks where reading stands in a JSON file and logs errors with that position. Live scopes
 * supply the segments: "items", 2 and "a/b" give "/items/2/a~1b".
 */
#include "engine/reflect/ReadContext.h"

#include "engine/core/Log.h"

namespace engine::reflect {
namespace {
// JSON pointer escaping: '~' is written "~0" and '/' is written "~1".
void AppendEscaped(std::string& out, std::string_view key) {
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
}
}  // namespace

// Reached through ReadObjectId only if a subclass enables HasObjects without overriding this.
Object* ReadContext::FindById(std::string_view /*id*/) { return nullptr; }

std::optional<AnyAsset> ReadContext::LoadAsset(std::type_index /*type*/, std::string_view /*path*/) {
  Error("asset references are not allowed here");
  return std::nullopt;
}

std::string ReadContext::Pointer() const {
  std::string out;
  for (const Segment& s : segments_) {
    out += '/';
    if (s.isIndex) {
      out += std::to_string(s.index);
    } else {
      AppendEscaped(out, s.key);
    }
  }
  return out.empty() ? "/" : out;
}

void ReadContext::Error(std::string_view message) {
  // PropertyField compares this count before and after a read to decide whether to call the
  // setter.
  ++errors_;
  Log::Error("{}: {}: {}", file_, Pointer(), message);
}

}  // namespace engine::reflect
