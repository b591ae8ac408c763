#pragma once
// engine::reactive::Observer<T>: what a subscriber gives an observable: a function for each value
// and, optionally, one for the end of the stream. Either may be empty.
#include <functional>

namespace engine::reactive {

template <class T>
struct Observer {
  std::function<void(const T&)> onNext;
  std::function<void()> onCompleted;
};

}  // namespace engine::reactive
