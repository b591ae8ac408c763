/*
 * Stores an object's options as a vector of entries, each pairing a description with type-erased
 * get, set and press functions, and runs reads, writes and presses through them by name.
 * Describing comes first: Add appends an entry and the returned OptionBuilder fills in the rest of
 * it. A write then goes from Find through Checked, which converts and clamps, to the setter, and
 * ends in NotifyPropertyChanged if the value read back differs and the setter did not announce it.
 * Set and NotifyPropertyChanged share settingProperty_ and settingAnnounced_ to tell whether it
 * did.
 */
#include "engine/debugpanel/OptionsContainer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

namespace engine::debugpanel {
namespace {

bool IsNumber(OptionKind kind) { return kind == OptionKind::Int || kind == OptionKind::Float; }

std::string_view HeldName(const OptionValue& v) {
  // Indexed by the variant's active alternative, so the order must match the types listed in
  // OptionValue.
  constexpr std::string_view names[] = {"bool", "int", "number", "text"};
  return names[v.index()];
}

}  // namespace

// ---------------------------------------------------------------- describing

OptionBuilder OptionsContainer::Add(std::string name, OptionKind kind, std::function<OptionValue()> get,
                                    std::function<void(const OptionValue&)> set,
                                    std::function<void()> press) {
  // Find returns the first match, so a second entry of the same name could not be reached by name.
  if (Has(name))
    throw std::logic_error("option '" + name + "' is described twice in options container '" + name_ +
                           "'; give each option its own name");
  Entry entry;
  entry.info.name = name;
  entry.info.displayName = std::move(name);
  entry.info.kind = kind;
  entry.info.readOnly = kind != OptionKind::Action && !set;
  entry.info.registrationIndex = static_cast<int>(entries_.size());
  entry.get = std::move(get);
  entry.set = std::move(set);
  entry.press = std::move(press);
  entries_.push_back(std::move(entry));
  // The builder gets an index because a later Add may reallocate entries_, which would break a
  // pointer to the entry.
  return OptionBuilder(*this, entries_.size() - 1);
}

OptionBuilder OptionsContainer::Action(std::string name, std::function<void()> press) {
  return Add(std::move(name), OptionKind::Action, {}, {}, std::move(press));
}

OptionBuilder& OptionBuilder::DisplayName(std::string displayName) {
  container_.entries_[index_].info.displayName = std::move(displayName);
  return *this;
}

OptionBuilder& OptionBuilder::Category(std::string category) {
  container_.entries_[index_].info.category = std::move(category);
  return *this;
}

OptionBuilder& OptionBuilder::Sort(int priority) {
  container_.entries_[index_].info.sortPriority = priority;
  return *this;
}

OptionBuilder& OptionBuilder::Range(double min, double max) {
  OptionInfo& info = container_.entries_[index_].info;
  if (!IsNumber(info.kind)) container_.Fail(info, "a number range needs an int or float property");
  // Written as a negated <= so that a NaN bound fails too; equal bounds pass and pin the value.
  if (!(min <= max)) container_.Fail(info, "its number range has min > max; swap them");
  info.range = NumberRange{min, max};
  return *this;
}

OptionBuilder& OptionBuilder::Increment(double increment) {
  OptionInfo& info = container_.entries_[index_].info;
  if (!IsNumber(info.kind)) container_.Fail(info, "an increment needs an int or float property");
  if (!(increment > 0.0)) container_.Fail(info, "its increment must be > 0");
  info.increment = increment;
  return *this;
}

// ---------------------------------------------------------------- the model

bool OptionsContainer::Has(std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.info.name == name; });
}

OptionsContainer::Entry& OptionsContainer::Find(std::string_view name) {
  return const_cast<Entry&>(std::as_const(*this).Find(name));
}

const OptionsContainer::Entry& OptionsContainer::Find(std::string_view name) const {
  for (const Entry& e : entries_)
    if (e.info.name == name) return e;
  throw std::out_of_range("options container '" + name_ + "' has no option '" + std::string(name) +
                          "'; use the option's own name, not its display name");
}

std::string OptionsContainer::Where(const OptionInfo& info) const {
  return "option '" + info.name + "' (" + std::string(ToString(info.kind)) + ") of '" + name_ + "'";
}

void OptionsContainer::Fail(const OptionInfo& info, const std::string& problem) const {
  throw std::logic_error(Where(info) + ": " + problem);
}

std::vector<OptionCategory> OptionsContainer::Layout() const {
  std::vector<const OptionInfo*> sorted;
  for (const Entry& e : entries_) sorted.push_back(&e.info);
  // Registration order breaks ties, so stable_sort by priority alone is enough.
  std::stable_sort(sorted.begin(), sorted.end(), [](const OptionInfo* a, const OptionInfo* b) {
    return a->sortPriority < b->sortPriority;
  });
  // The first option of a category in sorted order carries its lowest priority, so categories appear
  // in order of that priority; ties go to the category met first in registration order.
  std::map<std::string_view, int> firstSeen;
  // emplace leaves an existing key alone, so categories met as X, Y, X get X = 0 and Y = 1.
  for (const Entry& e : entries_) firstSeen.emplace(e.info.category, static_cast<int>(firstSeen.size()));
  std::vector<OptionCategory> out;
  for (const OptionInfo* info : sorted) {
    auto group = std::find_if(out.begin(), out.end(),
                              [&](const OptionCategory& c) { return c.name == info->category; });
    if (group == out.end()) {
      out.push_back({info->category, {}});
      group = out.end() - 1;
    }
    group->options.push_back(info);
  }
  // Needed for ties: with A (X, 5), B (Y, 0) and C (X, 0) registered in that order, the sorted
  // options are B, C, A and the groups come out as Y, X. Both have lowest priority 0, so firstSeen
  // puts X first. front() is valid because a group is created together with its first option.
  std::stable_sort(out.begin(), out.end(), [&](const OptionCategory& a, const OptionCategory& b) {
    const int pa = a.options.front()->sortPriority;
    const int pb = b.options.front()->sortPriority;
    return pa != pb ? pa < pb : firstSeen.at(a.name) < firstSeen.at(b.name);
  });
  return out;
}

OptionValue OptionsContainer::Get(std::string_view name) const {
  const Entry& e = Find(name);
  if (e.info.kind == OptionKind::Action) Fail(e.info, "an action has no value; Press it instead");
  return e.get();
}

OptionValue OptionsContainer::Checked(const Entry& entry, const OptionValue& value) const {
  const OptionInfo& info = entry.info;
  auto wrong = [&] {
    throw std::invalid_argument(Where(info) + ": cannot take a " + std::string(HeldName(value)) + " value");
  };
  switch (info.kind) {
    case OptionKind::Int: {
      if (!std::holds_alternative<int>(value)) wrong();
      int v = std::get<int>(value);
      if (info.range) {
        // The bounds round inwards to whole numbers: 0.5 to 9.5 allows 1 to 9. A range holding no
        // whole number, such as 0.2 to 0.8, gives lo 1 and hi 0; std::max then lifts hi to 1, as
        // std::clamp needs lo <= hi.
        const double lo = std::ceil(info.range->min);
        const double hi = std::floor(info.range->max);
        v = static_cast<int>(std::clamp(static_cast<double>(v), lo, std::max(lo, hi)));
      }
      return v;
    }
    case OptionKind::Float: {
      double v = 0.0;
      if (std::holds_alternative<double>(value)) {
        v = std::get<double>(value);
      } else if (std::holds_alternative<int>(value)) {
        v = std::get<int>(value);
      } else {
        wrong();
      }
      // The clamp would let NaN through, since comparisons with it are false.
      if (std::isnan(v)) throw std::invalid_argument(Where(info) + ": cannot take NaN");
      if (info.range) v = std::clamp(v, info.range->min, info.range->max);
      return v;
    }
    case OptionKind::Bool:
      if (!std::holds_alternative<bool>(value)) wrong();
      return value;
    case OptionKind::String:
      if (!std::holds_alternative<std::string>(value)) wrong();
      return value;
    case OptionKind::Enum: {
      if (!std::holds_alternative<std::string>(value)) wrong();
      const auto& names = info.enumNames;
      if (std::find(names.begin(), names.end(), std::get<std::string>(value)) == names.end())
        throw std::invalid_argument(Where(info) + ": '" + std::get<std::string>(value) +
                                    "' is none of its values");
      return value;
    }
    case OptionKind::Action:
      break;
  }
  Fail(info, "an action has no value; Press it instead");
}

// A change is judged by values read back through the getter, not by the requested one. With a
// range of 0 to 10 and a current 10, setting 12 calls the setter with 10, finds no difference and
// announces nothing. The setter must not add options, because e refers into entries_ and is used
// after it.
void OptionsContainer::Set(std::string_view name, const OptionValue& value) {
  const Entry& e = Find(name);
  if (e.info.kind == OptionKind::Action) Fail(e.info, "an action has no value; Press it instead");
  if (e.info.readOnly) Fail(e.info, "it is read-only; give the property a setter to make it writable");
  const OptionValue next = Checked(e, value);
  const OptionValue before = e.get();
  // The setter may itself Set another property. Saving the outer name and flag lets the outer call
  // still recognise its own announcement afterwards; otherwise that change would be announced
  // twice.
  const std::string_view outerProperty = settingProperty_;
  const bool outerAnnounced = settingAnnounced_;
  settingProperty_ = e.info.name;
  settingAnnounced_ = false;
  e.set(next);
  const bool announced = settingAnnounced_;
  settingProperty_ = outerProperty;
  settingAnnounced_ = outerAnnounced;
  if (!announced && e.get() != before) NotifyPropertyChanged(e.info.name);
}

void OptionsContainer::Step(std::string_view name, int steps) {
  const Entry& e = Find(name);
  if (!IsNumber(e.info.kind)) Fail(e.info, "only int and float properties step");
  const double by = e.info.increment.value_or(1.0) * steps;
  const OptionValue now = Get(name);
  if (e.info.kind == OptionKind::Int) {
    const double next = std::round(std::get<int>(now) + by);
    // Clamped while still a double, because casting an out-of-range double to int is undefined
    // behaviour.
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    Set(name, static_cast<int>(std::clamp(next, lo, hi)));
  } else {
    Set(name, std::get<double>(now) + by);
  }
}

void OptionsContainer::Press(std::string_view name) {
  const Entry& e = Find(name);
  if (e.info.kind != OptionKind::Action) Fail(e.info, "only actions can be pressed; Set a property instead");
  // Nothing is announced here; an action that changes a property has to go through Set or call
  // NotifyPropertyChanged itself.
  e.press();
}

// ---------------------------------------------------------------- notification

OptionsContainer::HandlerId OptionsContainer::OnPropertyChanged(ChangedHandler handler) {
  return handlers_.Add(std::move(handler));
}

void OptionsContainer::RemoveHandler(HandlerId id) { handlers_.Remove(id); }

void OptionsContainer::NotifyPropertyChanged(std::string_view property) {
  // Tells a Set in progress on this property that its change needs no second announcement; other
  // names leave the flag alone.
  if (property == settingProperty_) settingAnnounced_ = true;
  // A copy of the name: a handler may change what `property` points into.
  const std::string name(property);
  handlers_.Invoke(*this, name);
}

}  // namespace engine::debugpanel
