#pragma once
// ISaveSystem: a key/value store whose values survive restarts, each value kept as its JSON text.
// What callers rely on:
//   InitSaveData(valid)   loads the store; `valid` tells whether it passed its integrity check (an
//                         invalid store is still loaded and used: it is reported, never discarded)
//   GetValue<T>(key, d)   the stored value as a T, or `d` when the key is absent or does not hold a T;
//                         with a nullable T (std::optional) and no default, a bad text raises its JSON
//                         error and a stored null raises std::invalid_argument
//   SetValue<T>(key, v)   stores v's JSON text and saves (SaveMode decides whether the file is written)
//   RemoveKey(s), RemoveAllData, HasKey, SaveData
// savedToFileCallback(true) follows a write that reached the file; (false) a write that failed (logged,
// never raised: the values stay in memory and a later save writes them), a request refused for a bad
// key (raised as std::invalid_argument with a fixed message right after) or a key to remove that is
// absent. A save held back by the cool-down or by Skip calls nothing.
// Empty keys and reserved keys raise std::invalid_argument. Implementations provide the text-level
// operations (GetValueJson, SetValueJson); the typed ones are built on them here.
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "services/locator/TypeName.h"
#include "services/save/SaveMode.h"
#include "services/save/SaveValueCodec.h"

namespace Tervalo::Lite::Utils {

using SavedToFileCallback = std::function<void(bool)>;

class ISaveSystem {
 public:
  virtual ~ISaveSystem() = default;

  virtual void InitSaveData(bool& saveDataValid) = 0;

  template <class T>
  T GetValue(std::string_view key, T defaultValue = T{}) const {
    const std::optional<std::string> text = GetValueJson(key);
    if (!text) return defaultValue;
    return Decode<T>(*text, std::move(defaultValue));
  }

  template <class T>
  void SetValue(std::string_view key, const T& value, SaveMode saveMode = SaveMode::Normal,
                SavedToFileCallback savedToFileCallback = {}) {
    if constexpr (std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, std::string>)
      SetValueJson(key, EncodeSaveValue(std::string(std::string_view(value))), saveMode,
                   std::move(savedToFileCallback));
    else
      SetValueJson(key, EncodeSaveValue(value), saveMode, std::move(savedToFileCallback));
  }

  virtual void RemoveKey(std::string_view key, SaveMode saveMode = SaveMode::Normal,
                         SavedToFileCallback savedToFileCallback = {}) = 0;
  virtual void RemoveKeys(std::span<const std::string> keys, SaveMode saveMode = SaveMode::Normal,
                          SavedToFileCallback savedToFileCallback = {}) = 0;
  virtual void RemoveAllData(SavedToFileCallback savedToFileCallback = {}) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void SaveData(SaveMode saveMode = SaveMode::Normal,
                        SavedToFileCallback savedToFileCallback = {}) = 0;

  // The stored JSON text of a key; nullopt when the key is absent (or nothing is loaded yet).
  // An empty key raises std::invalid_argument.
  virtual std::optional<std::string> GetValueJson(std::string_view key) const = 0;
  // Stores `json` (already JSON text) under the key, then saves with `saveMode`.
  virtual void SetValueJson(std::string_view key, std::string json, SaveMode saveMode,
                            SavedToFileCallback savedToFileCallback) = 0;

 private:
  template <class T>
  static T Decode(const std::string& text, T defaultValue) {
    if constexpr (IsOptional<T>::value) {
      try {
        T value = SaveValueCodec<T>::FromJson(nlohmann::json::parse(text));
        if (value) return value;
      } catch (const nlohmann::json::exception&) {
        if (!defaultValue) throw;
        return defaultValue;
      } catch (const SaveValueError&) {
        if (!defaultValue) throw;
        return defaultValue;
      }
      if (defaultValue) return defaultValue;
      throw std::invalid_argument("Trying to get value of type " +
                                  detail::TypeName<typename T::value_type>() +
                                  " from save system. The saved value and default value was null");
    } else {
      // A plain T cannot be null: a stored null, like any text that is not a T, reads as the default.
      try {
        const nlohmann::json json = nlohmann::json::parse(text);
        if (json.is_null()) return defaultValue;
        return SaveValueCodec<T>::FromJson(json);
      } catch (const nlohmann::json::exception&) {
        return defaultValue;
      } catch (const SaveValueError&) {
        return defaultValue;
      }
    }
  }
};

}  // namespace Tervalo::Lite::Utils
