#pragma once
// The power-up tests' character, built the way a level holds it: "Player" with PlayerPowerup,
// PlayerResource and LinearStackModule; its children "CloseCall" (CloseCallSensor), "Punch"
// (PlayerPunchSensor), "Power" (PlayerPowerSensor, off) and "Root" (PlayerRoot with a "Board");
// "Mover" is a PlayerMover whose follower's flag the test sets directly (both left disabled, so the
// pointer does not drive them). Fields are set as the container would inject them; the whole tree
// wakes when Wake() is called, so a test can set the stored count or the settings first.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "gameplay/player/PlayerMover.h"
#include "gameplay/player/PlayerRoot.h"
#include "gameplay/powerup/CloseCallSensor.h"
#include "gameplay/powerup/PlayerPowerSensor.h"
#include "gameplay/powerup/PlayerPowerup.h"
#include "gameplay/powerup/PlayerPunchSensor.h"
#include "gameplay/stack/LinearStackModule.h"
#include "gameplay/stack/PlayerResource.h"
#include "gameplay/support/PowerScene.h"
#include "runner/path/ComplexPathFollower.h"

namespace playtest {

class PowerupRig : public PowerScene {
 public:
  using PowerScene::PowerScene;

  void Build() {
    engine::GameObject& moverObject = Object("Mover", {}, nullptr, true);
    follower = &moverObject.AddComponent<Qorvex::PathCreator::ComplexPathFollower>();
    follower->SetEnabled(false);
    mover = &moverObject.AddComponent<Farebolt::PlayerMover>();
    mover->follower = follower;
    mover->SetEnabled(false);

    player = &Object("Player", {}, nullptr, true);
    engine::Transform* p = &player->GetTransform();
    stack = &player->AddComponent<Stackyard::Player::LinearStackModule>();
    holder = &player->AddComponent<Farebolt::Player::PlayerResource>();
    holder->_stackModule = stack;
    holder->_storageManager = &storage;
    holder->_signalBus = &bus;
    closeCall = &Object("CloseCall", {}, p).AddComponent<Farebolt::Helper::CloseCallSensor>();
    closeCall->_storageManager = &storage;
    closeCall->_signalBus = &bus;
    closeCall->_playerMover = mover;
    punch = &Object("Punch", {}, p).AddComponent<Farebolt::Player::PlayerPunchSensor>();
    punch->_storageManager = &storage;
    punch->_signalBus = &bus;
    engine::GameObject& powerObject = Object("Power", {}, p);
    power = &powerObject.AddComponent<Farebolt::Helper::PlayerPowerSensor>();
    power->_storageManager = &storage;
    power->_signalBus = &bus;
    powerObject.SetActive(false);
    engine::GameObject& rootObject = Object("Root", {}, p);
    root = &rootObject.AddComponent<Farebolt::Player::PlayerRoot>();
    board = &Object("Board", {}, &rootObject.GetTransform());
    root->board = board;
    powerup = &player->AddComponent<Farebolt::Player::PlayerPowerup>();
    powerup->closeCallSensor = closeCall;
    powerup->punchSensor = punch;
    powerup->powerSensor = power;
    powerup->_root = root;
    powerup->_signalBus = &bus;
    powerup->_mover = mover;
  }
  void Wake() {
    World().Awaken(mover->GetGameObject());
    World().Awaken(*player);
  }

  void Walking(bool moving) { follower->SetFollow(moving); }
  // A commuter passing through the close-call zone: in, then out.
  void Pass(engine::GameObject& commuter, bool moving = true) {
    auto& collider = *commuter.GetComponent<engine::Collider>();
    closeCall->OnTriggerEnter(collider);
    Walking(moving);
    closeCall->OnTriggerExit(collider);
  }
  int Stored() { return storage.LoadOrCreateKeyInt(Farebolt::Helper::CloseCallSensor::CLOSE_CALL, -1); }
  static bool On(const engine::Component* c) { return c->GetGameObject().ActiveInHierarchy(); }

  engine::GameObject* player = nullptr;
  engine::GameObject* board = nullptr;
  Qorvex::PathCreator::ComplexPathFollower* follower = nullptr;
  Farebolt::PlayerMover* mover = nullptr;
  Stackyard::Player::LinearStackModule* stack = nullptr;
  Farebolt::Player::PlayerResource* holder = nullptr;
  Farebolt::Helper::CloseCallSensor* closeCall = nullptr;
  Farebolt::Player::PlayerPunchSensor* punch = nullptr;
  Farebolt::Helper::PlayerPowerSensor* power = nullptr;
  Farebolt::Player::PlayerRoot* root = nullptr;
  Farebolt::Player::PlayerPowerup* powerup = nullptr;
};

}  // namespace playtest
