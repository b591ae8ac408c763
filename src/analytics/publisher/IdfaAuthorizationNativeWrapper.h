#pragma once
// Tervalo::Analytics::IdfaAuthorization::IdfaAuthorizationNativeWrapper: the bridge to a platform's
// tracking-authorisation prompt. Neither Android nor the desktop asks, so it is empty here.
namespace Tervalo::Analytics::IdfaAuthorization {

class IdfaAuthorizationNativeWrapper {};

}  // namespace Tervalo::Analytics::IdfaAuthorization
