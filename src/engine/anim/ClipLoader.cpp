/*
 * Turns JSON into immutable clips, checking each field before it is used. LoadClip reads the file
 * under a size limit and parses the text, then hands the document to ParseClip, which runs a
 * ClipParser over it. Inside the parser the first failed check throws a FieldError that unwinds
 * the whole parse, so no half-built clip gets out. ParseClip turns that exception into an error
 * string, and LoadClip logs it.
 */
#include "engine/anim/ClipLoader.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/storage/BoundedRead.h"

namespace engine::anim {
namespace {

using nlohmann::json;

constexpr const char* kOutOfFloatRange = "expected a number within the 32-bit float range";

// A rejected field: where it is (a JSON pointer) and what is wrong with it.
struct FieldError {
  std::string pointer;
  std::string problem;
};

// Walks the document from the top down, passing each helper the JSON pointer of the object it
// reads so that errors can name the exact field. The source is only a view, so its text must
// outlive the parser.
class ClipParser {
 public:
  explicit ClipParser(std::string_view source) : source_(source) {}

  ClipPtr Parse(const json& doc) {
    Expect(doc.is_object(), "", "expected an object");
    // Read before the curves because every key time is checked against it.
    const float length = Number(doc, "", "length");
    Expect(length > 0.0f, "/length", "must be greater than 0");
    const bool loop = OptionalBool(doc, "", "loop", false);
    // Without a name, a source of "content/clips/run.json" gives "run".
    const std::string name = OptionalString(doc, "", "name", std::filesystem::path(source_).stem().string());
    const json& curves = Member(doc, "", "curves");
    Expect(curves.is_array(), "/curves", "expected an array");
    std::vector<TransformCurve> parsed;
    parsed.reserve(curves.size());
    for (std::size_t i = 0; i < curves.size(); ++i)
      parsed.push_back(Curve(curves[i], "/curves/" + std::to_string(i), length));
    return std::make_shared<const AnimationClip>(name, length, loop, std::move(parsed));
  }

 private:
  // Throws when the condition is false, so code after a call may rely on it. An empty pointer,
  // meaning the document itself, is shown as "/".
  static void Expect(bool condition, const std::string& pointer, std::string problem) {
    if (!condition) throw FieldError{pointer.empty() ? "/" : pointer, std::move(problem)};
  }

  static const json& Member(const json& object, const std::string& at, const char* key) {
    const auto it = object.find(key);
    Expect(it != object.end(), at + "/" + key, "is missing");
    return *it;
  }

  static float Number(const json& object, const std::string& at, const char* key) {
    const json& value = Member(object, at, key);
    Expect(value.is_number(), at + "/" + key, "expected a number");
    // Checked as a double before narrowing: 1e39 is a valid double but too large for a float.
    Expect(mathf::FitsFloat(value.get<double>()), at + "/" + key, kOutOfFloatRange);
    return value.get<float>();
  }

  static bool OptionalBool(const json& object, const std::string& at, const char* key, bool fallback) {
    const auto it = object.find(key);
    // Only an absent key takes the fallback; a key that is present with null fails the type check
    // below.
    if (it == object.end()) return fallback;
    Expect(it->is_boolean(), at + "/" + key, "expected true or false");
    return it->get<bool>();
  }

  static std::string OptionalString(const json& object, const std::string& at, const char* key,
                                    std::string fallback) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    Expect(it->is_string(), at + "/" + key, "expected a string");
    return it->get<std::string>();
  }

  template <std::size_t N>
  static glm::vec<N, float> Floats(const json& value, const std::string& at) {
    const std::string what = "expected an array of " + std::to_string(N) + " numbers";
    // The size must match exactly, which also keeps the indexing below in bounds.
    Expect(value.is_array() && value.size() == N, at, what);
    glm::vec<N, float> out;
    for (std::size_t i = 0; i < N; ++i) {
      Expect(value[i].is_number(), at + "/" + std::to_string(i), "expected a number");
      Expect(mathf::FitsFloat(value[i].get<double>()), at + "/" + std::to_string(i), kOutOfFloatRange);
      out[static_cast<int>(i)] = value[i].get<float>();
    }
    return out;
  }

  TransformCurve Curve(const json& curve, const std::string& at, float length) {
    Expect(curve.is_object(), at, "expected an object");
    const json& path = Member(curve, at, "path");
    Expect(path.is_string(), at + "/path", "expected a string");
    TransformCurve out;
    out.path = path.get<std::string>();
    out.position = Channel<Vector3Key>(curve, at, "position", length);
    out.rotation = Channel<RotationKey>(curve, at, "rotation", length);
    out.scale = Channel<Vector3Key>(curve, at, "scale", length);
    return out;
  }

  template <class Key>
  std::vector<Key> Channel(const json& curve, const std::string& at, const char* name, float length) {
    std::vector<Key> keys;
    const auto it = curve.find(name);
    // A missing channel and an empty array both give no keys.
    if (it == curve.end()) return keys;
    const std::string channelAt = at + "/" + name;
    Expect(it->is_array(), channelAt, "expected an array of keys");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const std::string keyAt = channelAt + "/" + std::to_string(i);
      const json& key = (*it)[i];
      Expect(key.is_object(), keyAt, "expected an object");
      Key parsed;
      // Each key is compared with the one before it, the first with 0. A bad time in the second
      // position key of the first curve is reported at "/curves/0/position/1/t".
      parsed.time = KeyTime(key, keyAt, length, keys.empty() ? 0.0f : keys.back().time);
      if constexpr (std::is_same_v<Key, RotationKey>)
        parsed.value = Rotation(key, keyAt);
      else
        parsed.value = Floats<3>(Member(key, keyAt, "v"), keyAt + "/v");
      keys.push_back(parsed);
    }
    return keys;
  }

  static float KeyTime(const json& key, const std::string& at, float length, float previous) {
    const float t = Number(key, at, "t");
    Expect(t >= 0.0f && t <= length, at + "/t",
           "time " + Format(t) + " lies outside the clip (0.." + Format(length) + ")");
    // Equal times pass: 0, 0.5, 0.5 is accepted, while 0.4 after 0.5 is rejected.
    Expect(t >= previous, at + "/t",
           "time " + Format(t) + " comes before the previous key's " + Format(previous));
    return t;
  }

  static Quaternion Rotation(const json& key, const std::string& at) {
    const bool hasEuler = key.contains("euler");
    const bool hasQuat = key.contains("quat");
    // Unequal flags mean exactly one is present, so a key with both or neither is rejected, and
    // the const lookups below only touch a key that exists.
    Expect(hasEuler != hasQuat, at, "a rotation key needs exactly one of \"euler\" and \"quat\"");
    if (hasEuler) return rotation::Euler(Floats<3>(key["euler"], at + "/euler"));
    const Vector4 q = Floats<4>(key["quat"], at + "/quat");
    // Compares the squared length, so anything shorter than about 1e-6 is rejected too and
    // normalize never divides by almost nothing. [0, 0, 0, 2] has a squared length of 4 and
    // becomes the identity.
    Expect(glm::dot(q, q) > 1e-12f, at + "/quat", "must not be all zeros");
    // The file stores x, y, z, w, but the constructor takes w first.
    return glm::normalize(Quaternion(q.w, q.x, q.y, q.z));
  }

  // Keeps messages short: 0.8 prints as "0.8", not "0.800000".
  static std::string Format(float v) { return fmt::format("{:g}", v); }

  std::string_view source_;
};

std::string Describe(std::string_view source, const std::string& pointer, const std::string& problem) {
  return fmt::format("{}: {}: {}", source, pointer, problem);
}

}  // namespace

ClipLoadResult ParseClip(const nlohmann::json& document, std::string_view source) {
  try {
    return {ClipParser(source).Parse(document), {}};
  } catch (const FieldError& e) {
    // FieldError does not derive from std::exception, so it needs its own handler.
    return {nullptr, Describe(source, e.pointer, e.problem)};
  } catch (const std::exception& e) {  // a value out of float range and the like
    // These exceptions carry no field position, so the error points at the document root.
    return {nullptr, Describe(source, "/", e.what())};
  }
}

ClipLoadResult LoadClip(const std::filesystem::path& path) {
  const std::string source = path.string();
  ClipLoadResult result;
  std::string error;
  const std::optional<std::string> text = ReadFileBounded(path, read_limit::kContentJson, error);
  if (!text) {
    result.error = source + ": " + error;
  } else {
    try {
      // The text is parsed inside the try because json::parse throws on malformed input; ParseClip
      // returns its own failures in the result.
      result = ParseClip(json::parse(*text), source);
    } catch (const json::parse_error& e) {
      // parse_error derives from json::exception, so it has to be caught first to report the byte
      // position.
      result.error = fmt::format("{}: not valid JSON (byte {})", source, e.byte);
    } catch (const json::exception& e) {
      result.error = fmt::format("{}: not readable JSON: {}", source, e.what());  // a number too large
    }
  }
  // The one place where read, syntax and field errors are logged, so each rejected file is logged
  // once.
  if (!result) Log::Error("Clip rejected: {}", result.error);
  return result;
}

}  // namespace engine::anim
