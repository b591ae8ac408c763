#pragma once
// engine::debugpanel::OptionsContainer: the model of one options object as the debug panel sees it:
// its properties (read-only or read-write, of kind int, float, bool, string or enum) and its
// actions, each with a display name, a category, a sort priority and, for numbers, a range and an
// increment. The options object describes itself once:
//   auto options = std::make_shared<OptionsContainer>("DebugOptions");
//   options->Action("SendGameStartEvent", [this] { ... }).Category("Analytics Utils").Sort(2);
//   options->Property<int>("BuildNumber", [this] { return build; }).Category("Framework Lite Utils");
//   options->Property<float>("Speed", get, set).Range(0, 10).Increment(0.5);
// and then hands it to the DebugPanel.
//
// What it promises:
// - Layout(): options grouped by category, each group ordered by sort priority (lower first; ties in
//   registration order), the groups ordered by their lowest sort priority (ties: the category met
//   first).
// - Set clamps numbers into their range; Step(n) moves a number by n increments, then clamps.
// - Every change made through Set or Step is announced once to the property-changed handlers: by
//   the options object itself if its setter calls NotifyPropertyChanged, else by the container when
//   the value read back differs. The options object announces its own changes the same way.
// - Misuse throws: an unknown option (std::out_of_range), a wrong kind of value or an unknown enum
//   name (std::invalid_argument), setting a read-only property, pressing a property or reading an
//   action (std::logic_error). Each message names the option and the container.
// Main thread only. Handlers may subscribe and unsubscribe while being called.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/debugpanel/OptionBuilder.h"
#include "engine/debugpanel/OptionCategory.h"
#include "engine/debugpanel/OptionInfo.h"
#include "engine/debugpanel/OptionValue.h"

namespace engine::debugpanel {

class OptionsContainer {
 public:
  using ChangedHandler = std::function<void(OptionsContainer&, std::string_view property)>;
  using HandlerId = int;

  explicit OptionsContainer(std::string name) : name_(std::move(name)) {}
  OptionsContainer(const OptionsContainer&) = delete;
  OptionsContainer& operator=(const OptionsContainer&) = delete;

  const std::string& Name() const { return name_; }

  // ---- describing the options ----
  // T is int, float, double, bool or std::string. Without a setter the property is read-only.
  template <class T>
  OptionBuilder Property(std::string name, std::function<T()> get, std::function<void(T)> set = {});
  template <class E>
  OptionBuilder Enum(std::string name, std::function<E()> get, std::function<void(E)> set,
                     std::initializer_list<std::pair<const char*, E>> values);
  OptionBuilder Action(std::string name, std::function<void()> press);

  // ---- the model ----
  std::size_t Count() const { return entries_.size(); }
  // In registration order.
  const OptionInfo& At(std::size_t index) const { return entries_.at(index).info; }
  const OptionInfo& Info(std::string_view name) const { return Find(name).info; }
  bool Has(std::string_view name) const;
  // Pointers into this container: valid until another option is added.
  std::vector<OptionCategory> Layout() const;

  OptionValue Get(std::string_view name) const;
  void Set(std::string_view name, const OptionValue& value);
  void Step(std::string_view name, int steps);
  void Press(std::string_view name);

  // ---- property-changed notification ----
  HandlerId OnPropertyChanged(ChangedHandler handler);
  void RemoveHandler(HandlerId id);
  // The options object calls this when one of its properties changed.
  void NotifyPropertyChanged(std::string_view property);

 private:
  friend class OptionBuilder;

  struct Entry {
    OptionInfo info;
    std::function<OptionValue()> get;
    std::function<void(const OptionValue&)> set;  // takes a value already checked and clamped
    std::function<void()> press;
  };

  OptionBuilder Add(std::string name, OptionKind kind, std::function<OptionValue()> get,
                    std::function<void(const OptionValue&)> set, std::function<void()> press);
  Entry& Find(std::string_view name);
  const Entry& Find(std::string_view name) const;
  OptionValue Checked(const Entry& entry, const OptionValue& value) const;
  [[noreturn]] void Fail(const OptionInfo& info, const std::string& problem) const;
  std::string Where(const OptionInfo& info) const;

  template <class T>
  static constexpr OptionKind KindOf();

  std::string name_;
  std::vector<Entry> entries_;
  CallbackList<void(OptionsContainer&, std::string_view)> handlers_;
  // Set by Set/Step: whether the options object announced the property itself meanwhile.
  std::string_view settingProperty_;
  bool settingAnnounced_ = false;
};

template <class T>
constexpr OptionKind OptionsContainer::KindOf() {
  if constexpr (std::is_same_v<T, bool>) {
    return OptionKind::Bool;
  } else if constexpr (std::is_same_v<T, int>) {
    return OptionKind::Int;
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    return OptionKind::Float;
  } else {
    static_assert(std::is_same_v<T, std::string>,
                  "Property<T>: T must be int, float, double, bool or std::string");
    return OptionKind::String;
  }
}

template <class T>
OptionBuilder OptionsContainer::Property(std::string name, std::function<T()> get,
                                         std::function<void(T)> set) {
  constexpr OptionKind kind = KindOf<T>();
  using Held = std::conditional_t<kind == OptionKind::Float, double, T>;
  std::function<OptionValue()> read = [get = std::move(get)]() -> OptionValue { return Held(get()); };
  std::function<void(const OptionValue&)> write;
  if (set) write = [set = std::move(set)](const OptionValue& v) { set(static_cast<T>(std::get<Held>(v))); };
  return Add(std::move(name), kind, std::move(read), std::move(write), {});
}

template <class E>
OptionBuilder OptionsContainer::Enum(std::string name, std::function<E()> get, std::function<void(E)> set,
                                     std::initializer_list<std::pair<const char*, E>> values) {
  static_assert(std::is_enum_v<E>, "Enum<E>: E must be an enumeration");
  std::vector<std::pair<std::string, E>> table;
  for (const auto& [valueName, value] : values) table.emplace_back(valueName, value);
  std::function<OptionValue()> read = [get = std::move(get), table]() -> OptionValue {
    const E now = get();
    for (const auto& [valueName, value] : table)
      if (value == now) return valueName;
    return std::to_string(static_cast<long long>(now));  // a value outside the table shows as its number
  };
  std::function<void(const OptionValue&)> write;
  if (set) {
    write = [set = std::move(set), table](const OptionValue& v) {
      for (const auto& [valueName, value] : table)
        if (valueName == std::get<std::string>(v)) return set(value);
    };
  }
  OptionBuilder builder = Add(std::move(name), OptionKind::Enum, std::move(read), std::move(write), {});
  for (const auto& entry : table) entries_.back().info.enumNames.push_back(entry.first);
  return builder;
}

}  // namespace engine::debugpanel
