#pragma once
// Tervalo::Analytics::RuntimePlatform: the platforms the analytics settings keep service keys for.
// The game asks for the Android keys whatever it runs on (the desktop build stands in for the phone).
namespace Tervalo::Analytics {

enum class RuntimePlatform { Android, IPhonePlayer, Desktop };

}  // namespace Tervalo::Analytics
