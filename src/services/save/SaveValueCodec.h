#pragma once
// SaveValueCodec<T>: how a value becomes the JSON text the save file stores for it, and back.
//   bool, integers     true / false, decimal text; reading demands exactly that kind (1.5 is no int)
//   float, double      the shortest text that reads back as the same number ("0.1", "1.0")
//   std::string        its JSON string literal, quotes and escapes included
//   byte arrays        a JSON string holding standard base64 (std::vector<std::uint8_t>)
//   nlohmann::json     its own text (objects keep their members)
//   anything else      through nlohmann's to_json / from_json, so a record with those functions works
//   std::optional<T>   nullopt is the JSON literal null: the save system's "null" for nullable values
// Read() throws SaveValueError or a nlohmann::json::exception when the text does not hold a T.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ShortestText.h"
#include "services/save/SaveDigest.h"

namespace Tervalo::Lite::Utils {

// A stored text that is JSON but not of the requested kind.
class SaveValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct SaveValueCodec {
  static nlohmann::json ToJson(const T& value) {
    if constexpr (std::is_floating_point_v<T>) {
      if (!std::isfinite(value)) return nullptr;
      return nlohmann::json::parse(ShortestText(value));
    } else {
      return nlohmann::json(value);
    }
  }

  static T FromJson(const nlohmann::json& json) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!json.is_boolean()) throw SaveValueError("expected true or false, got " + json.dump());
      return json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
      return Integer(json);
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!json.is_number()) throw SaveValueError("expected a number, got " + json.dump());
      const double d = json.get<double>();
      // Casting a double beyond the type's range is undefined; such a text holds no T.
      if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
        throw SaveValueError("expected a number within the range of the type, got " + json.dump());
      return static_cast<T>(d);
    } else {
      return json.get<T>();
    }
  }

 private:
  static T Integer(const nlohmann::json& json) {
    if (json.is_number_unsigned()) {
      const auto n = json.get<std::uint64_t>();
      if (n <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(n);
    } else if (json.is_number_integer()) {
      const auto n = json.get<std::int64_t>();
      if constexpr (std::is_signed_v<T>) {
        if (n >= std::numeric_limits<T>::min() && n <= std::numeric_limits<T>::max())
          return static_cast<T>(n);
      } else if (n >= 0 && static_cast<std::uint64_t>(n) <= std::numeric_limits<T>::max()) {
        return static_cast<T>(n);
      }
    }
    throw SaveValueError("expected a whole number that fits, got " + json.dump());
  }

  // Shortest round-trip text, always with a fraction or exponent so it reads back as a fraction.
  static std::string ShortestText(T value) {
    std::string text = engine::ShortestText(value);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
  }
};

template <>
struct SaveValueCodec<std::vector<std::uint8_t>> {
  static nlohmann::json ToJson(const std::vector<std::uint8_t>& bytes) {
    return SaveDigest::Base64Encode(bytes);
  }
  static std::vector<std::uint8_t> FromJson(const nlohmann::json& json) {
    if (!json.is_string()) throw SaveValueError("expected a base64 string, got " + json.dump());
    auto bytes = SaveDigest::Base64Decode(json.get_ref<const std::string&>());
    if (!bytes) throw SaveValueError("not standard base64: " + json.dump());
    return *bytes;
  }
};

template <>
struct SaveValueCodec<nlohmann::json> {
  static nlohmann::json ToJson(const nlohmann::json& json) { return json; }
  static nlohmann::json FromJson(const nlohmann::json& json) { return json; }
};

template <class T>
struct SaveValueCodec<std::optional<T>> {
  static nlohmann::json ToJson(const std::optional<T>& value) {
    return value ? SaveValueCodec<T>::ToJson(*value) : nlohmann::json(nullptr);
  }
  static std::optional<T> FromJson(const nlohmann::json& json) {
    if (json.is_null()) return std::nullopt;
    return SaveValueCodec<T>::FromJson(json);
  }
};

// The stored text of a value: compact JSON, non-ASCII kept as UTF-8.
template <class T>
std::string EncodeSaveValue(const T& value) {
  return SaveValueCodec<T>::ToJson(value).dump();
}

}  // namespace Tervalo::Lite::Utils
