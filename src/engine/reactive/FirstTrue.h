#pragma once
// engine::reactive::FirstTrue(source, callback): runs `callback` once, the first time `source`
// delivers true, then ends the subscription. On a ReactiveProperty<bool> that already holds true
// the callback runs at once, inside this call ("wait until it is true, at once if it already is").
// The returned subscription cancels the wait.
#include <functional>

#include "engine/reactive/IObservable.h"

namespace engine::reactive {

[[nodiscard]] inline Subscription FirstTrue(IObservable<bool>& source, std::function<void()> callback) {
  return source.Where([](const bool& value) { return value; })
      .First()
      .Subscribe([callback = std::move(callback)](const bool&) {
        if (callback) callback();
      });
}

}  // namespace engine::reactive
