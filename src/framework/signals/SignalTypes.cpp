/*
 * Describes the signal records to the type registry, so that code holding only the registry can
 * name a record and reach its fields. RegisterSignalTypes is the entry point: it registers the
 * enumerations first, then the level records, then the records nested in a holder class. The names
 * are string literals, tied to the C++ identifiers by hand alone, and the fields are bound through
 * member pointers. A record or field added to the signal headers therefore stays unknown to the
 * registry until a line is added here.
 */
#include "framework/signals/SignalTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "framework/installers/SwipeInputInstaller.h"
#include "framework/signals/FareboltSignals.h"
#include "framework/signals/GestureType.h"
#include "framework/signals/LevelSignals.h"
#include "framework/signals/PopupAnimation.h"
#include "framework/signals/RunnerSignals.h"
#include "framework/signals/SwipeDirection.h"

namespace Qorvex {
namespace {

using engine::reflect::TypeRegistry;

// Registers the enumerations that record fields carry: GestureType in GameGestureSignal,
// PopupAnimation in GamePopupSignal and the swipe direction in SwipeGestureSignal. The lists pair
// a name with its enumerator, so a new enumerator needs its own entry here.
void RegisterEnums(TypeRegistry& types) {
  // The lookup is by C++ type, not by name. When the registry already holds the enumeration, the
  // existing entry stays as it is and the list below is not used, which also lets a second call
  // skip this step.
  if (!types.FindEnum(typeid(GestureType)))
    types.Enum<GestureType>("GestureType", {{"None", GestureType::None},
                                            {"Cursor", GestureType::Cursor},
                                            {"Tap", GestureType::Tap},
                                            {"Drag", GestureType::Drag},
                                            {"SwipeUp", GestureType::SwipeUp},
                                            {"SwipeDown", GestureType::SwipeDown},
                                            {"SwipeLeft", GestureType::SwipeLeft},
                                            {"SwipeRight", GestureType::SwipeRight}});
  if (!types.FindEnum(typeid(PopupAnimation)))
    types.Enum<PopupAnimation>("PopupAnimation",
                               {{"MoveUpAndFade", PopupAnimation::MoveUpAndFade},
                                {"ScalePop", PopupAnimation::ScalePop},
                                {"ScaleUpDownAndFade", PopupAnimation::ScaleUpDownAndFade}});
  using Swipe = engine::ui::SwipeDirection;
  // This enumeration belongs to the engine's UI code, and Qorvex::SwipeDirection is an alias of
  // it, so both spellings give the same typeid. If other code has registered it already, that
  // registration is kept.
  if (!types.FindEnum(typeid(Swipe)))
    types.Enum<Swipe>("SwipeDirection", {{"None", Swipe::None},
                                         {"UpLeft", Swipe::UpLeft},
                                         {"Up", Swipe::Up},
                                         {"UpRight", Swipe::UpRight},
                                         {"Left", Swipe::Left},
                                         {"Right", Swipe::Right},
                                         {"DownLeft", Swipe::DownLeft},
                                         {"Down", Swipe::Down},
                                         {"DownRight", Swipe::DownRight}});
}

// Registers the records declared at namespace level in LevelSignals.h, in the order of that header
// and under their plain names. Unlike the enumerations, they are registered without first asking
// whether the registry has them.
void RegisterLevelRecords(TypeRegistry& types) {
  types.Record<LevelLoadSignal>("LevelLoadSignal");
  types.Record<LevelStartSignal>("LevelStartSignal");
  types.Record<LevelCompleteSignal>("LevelCompleteSignal");
  types.Record<LevelFailSignal>("LevelFailSignal");
  types.Record<LevelLoadNextSignal>("LevelLoadNextSignal");
  types.Record<LevelLoadSameSignal>("LevelLoadSameSignal");
  types.Record<ProgressUpdateSignal>("ProgressUpdateSignal")
      .Field("Progress", &ProgressUpdateSignal::Progress);
  types.Record<GameMessageSignal>("GameMessageSignal")
      .Field("Message", &GameMessageSignal::Message)
      .Field("TextColor", &GameMessageSignal::TextColor);
  // Four fields of differing types: a vector, a string, a color and an enumeration. The last is
  // why RegisterEnums runs before this function.
  types.Record<GamePopupSignal>("GamePopupSignal")
      .Field("WorldPosition", &GamePopupSignal::WorldPosition)
      .Field("Message", &GamePopupSignal::Message)
      .Field("TextColor", &GamePopupSignal::TextColor)
      .Field("PopupAnimation", &GamePopupSignal::PopupAnimation);
  types.Record<ScoreUpdateSignal>("ScoreUpdateSignal");
  types.Record<CurrencyUpdateSignal>("CurrencyUpdateSignal");
  types.Record<EntityUpdateSignal>("EntityUpdateSignal");
  types.Record<GameGestureSignal>("GameGestureSignal")
      .Field("GestureType", &GameGestureSignal::GestureType)
      .Field("ScreenPosition", &GameGestureSignal::ScreenPosition);
  types.Record<CurrencyAddPopupSignal>("CurrencyAddPopupSignal")
      .Field("WorldPosition", &CurrencyAddPopupSignal::WorldPosition)
      .Field("CurrencyValue", &CurrencyAddPopupSignal::CurrencyValue);
  types.Record<CrossedWinSignal>("CrossedWinSignal");
}

// Registers records nested in a holder class. The name is the holder, a dot and the record,
// without the namespace: Farebolt::Helper::FareboltSignals::GloveMoveSignal becomes
// "FareboltSignals.GloveMoveSignal".
void RegisterNestedRecords(TypeRegistry& types) {
  using F = Farebolt::Helper::FareboltSignals;
  types.Record<F::PowerupProgressSignal>("FareboltSignals.PowerupProgressSignal")
      .Field("Progress", &F::PowerupProgressSignal::Progress);
  types.Record<F::PowerupStartSignal>("FareboltSignals.PowerupStartSignal")
      .Field("Duration", &F::PowerupStartSignal::Duration);
  types.Record<F::PowerupEndSignal>("FareboltSignals.PowerupEndSignal");
  types.Record<F::GloveMoveSignal>("FareboltSignals.GloveMoveSignal");
  types.Record<F::GlovePunchSignal>("FareboltSignals.GlovePunchSignal")
      .Field("HitPosition", &F::GlovePunchSignal::HitPosition);
  types.Record<F::GloveCollectSignal>("FareboltSignals.GloveCollectSignal");
  types.Record<F::PlayerMoveStartSignal>("FareboltSignals.PlayerMoveStartSignal");
  types.Record<F::PlayerMoveStopSignal>("FareboltSignals.PlayerMoveStopSignal");
  types.Record<F::MultiplierChangeSignal>("FareboltSignals.MultiplierChangeSignal")
      .Field("ActiveMultiplier", &F::MultiplierChangeSignal::ActiveMultiplier)
      .Field("WaitTime", &F::MultiplierChangeSignal::WaitTime)
      .Field("StartMultiplier", &F::MultiplierChangeSignal::StartMultiplier);
  using R = Runner::RunnerSignals;
  types.Record<R::StartRunSignal>("RunnerSignals.StartRunSignal");
  types.Record<R::BonusReachedSignal>("RunnerSignals.BonusReachedSignal");
  types.Record<R::StopRunSignal>("RunnerSignals.StopRunSignal");
  // The swipe record is declared inside its installer, so the installer's name takes the holder's
  // place. Its field has the engine's swipe enumeration as its type, registered in RegisterEnums.
  types.Record<SwipeInputInstaller::SwipeGestureSignal>("SwipeInputInstaller.SwipeGestureSignal")
      .Field("SwipeDirection", &SwipeInputInstaller::SwipeGestureSignal::SwipeDirection);
}

}  // namespace

// Keep the enumerations first: GamePopupSignal, GameGestureSignal and SwipeGestureSignal have
// fields of those types, and this order has the types in the registry before the fields that refer
// to them.
void RegisterSignalTypes(TypeRegistry& types) {
  RegisterEnums(types);
  RegisterLevelRecords(types);
  RegisterNestedRecords(types);
}

}  // namespace Qorvex
