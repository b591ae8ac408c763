#pragma once
// engine::ui::GameEvents: the world's broadcast of game-event messages
// (world.Module<GameEvents>()). Listeners hear every message sent, synchronously, in the order
// they subscribed; one that subscribes or unsubscribes during a send follows EventList's rules.
#include <functional>
#include <string_view>

#include "engine/core/World.h"
#include "engine/ui/EventList.h"
#include "engine/ui/GameEventMessage.h"

namespace engine::ui {

class GameEvents final : public WorldModule {
 public:
  explicit GameEvents(World& /*world*/) {}

  ListenerId Subscribe(std::function<void(const GameEventMessage&)> listener) {
    return listeners_.Add(std::move(listener));
  }
  bool Unsubscribe(ListenerId id) { return listeners_.Remove(id); }
  // The listeners as a list, for an engine::Listening token (the module outlives every object).
  EventList<const GameEventMessage&>& Listeners() { return listeners_; }
  void Send(std::string_view eventName, GameObject* source) {
    const GameEventMessage message{std::string(eventName), Ref<GameObject>(source)};
    listeners_.Invoke(message);
  }

 private:
  EventList<const GameEventMessage&> listeners_;
};

}  // namespace engine::ui
