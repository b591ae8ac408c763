#pragma once
// Qorvex::IHapticsSetup: how GameInstaller gets its haptics manager. The haptics area implements
// it with the "SaveData" save system (save cool-down off, cool-down frequency 1 s, hashing on,
// loaded at once, validity ignored; not bound, it only serves the haptics) and the HapticsManager
// over that save system. GameInstaller calls the two halves at their places in its step order:
//   CreateHapticsManager()       right after the StorageManager is made, before the signal bus
//   BindHapticsManager(c)        right after the StorageManager is bound: binds the manager made
//                                above as a single instance and queues it for injection
namespace engine::di {
class Container;
}

namespace Qorvex {

class IHapticsSetup {
 public:
  virtual ~IHapticsSetup() = default;
  virtual void CreateHapticsManager() = 0;
  virtual void BindHapticsManager(engine::di::Container& container) = 0;
};

}  // namespace Qorvex
