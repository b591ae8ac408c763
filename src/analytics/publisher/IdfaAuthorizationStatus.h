#pragma once
// Tervalo::Analytics::IdfaAuthorization::IdfaAuthorizationStatus: the answers a tracking-authorisation
// prompt can give, with the values the platforms use.
#include <cstdint>

namespace Tervalo::Analytics::IdfaAuthorization {

enum class IdfaAuthorizationStatus : std::int32_t {
  NotDetermined = 0,
  Restricted = 1,
  Denied = 2,
  Authorized = 3
};

}  // namespace Tervalo::Analytics::IdfaAuthorization
