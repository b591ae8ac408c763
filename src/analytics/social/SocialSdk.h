#pragma once
// Tervalo::Analytics::Social::SocialSdk: the social network's SDK as the game uses it (initialise, ask
// whether it is initialised, report the application's activation). There is no such network on the
// desktop, so this stand-in records what it is asked and answers like an SDK that initialises at
// once: Init marks it initialised (unless told to fail, to stand in for a broken SDK) and calls its
// callback before it returns. Process-wide, like a platform SDK; main thread only.
#include <functional>

namespace Tervalo::Analytics::Social {

class SocialSdk {
 public:
  struct Recording {
    int initCalls = 0;
    int activations = 0;
    bool initialized = false;
  };

  static bool IsInitialized() { return State().initialized; }
  static void Init(const std::function<void()>& onInitComplete);
  static void ActivateApp();

  static const Recording& GetRecording() { return State(); }
  // The next Init calls leave the SDK uninitialised (their callbacks still run).
  static void SetInitFails(bool fails) { InitFails() = fails; }
  // Back to a fresh process (tests).
  static void Reset();

 private:
  static Recording& State();
  static bool& InitFails();
};

}  // namespace Tervalo::Analytics::Social
