#pragma once
// The few whole-range algorithms the engine uses, over begin()/end(): the browser build's standard
// library has no std::ranges algorithms yet. Same results as their std::ranges namesakes.
#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

namespace engine::ranges {

template <class Range, class Value>
auto Find(Range& range, const Value& value) {
  return std::find(std::begin(range), std::end(range), value);
}

template <class Range, class Predicate>
auto CountIf(const Range& range, Predicate predicate) {
  return std::count_if(std::begin(range), std::end(range), predicate);
}

template <class Range>
void Reverse(Range& range) {
  std::reverse(std::begin(range), std::end(range));
}

// Stable sort by a key, ascending (std::less of the projected values).
template <class Range, class Projection>
void StableSortBy(Range& range, Projection key) {
  std::stable_sort(std::begin(range), std::end(range), [&key](const auto& a, const auto& b) {
    return std::invoke(key, a) < std::invoke(key, b);
  });
}

// Whether both ranges have the same length and equal elements once each side is projected.
template <class RangeA, class RangeB, class ProjectionA, class ProjectionB>
bool EqualBy(const RangeA& a, const RangeB& b, ProjectionA keyA, ProjectionB keyB) {
  return std::equal(
      std::begin(a), std::end(a), std::begin(b), std::end(b),
      [&](const auto& x, const auto& y) { return std::invoke(keyA, x) == std::invoke(keyB, y); });
}

}  // namespace engine::ranges
