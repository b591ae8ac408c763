#pragma once
// engine::WireWorld: connects the rooms of one world that do not know each other.
//   scene built (dormant)   → the scene's injection container installs and injects (before Awake)
//   scene loaded            → its container's start-up objects are initialised
//   scene unloading         → its container's services are disposed
//   active scene changed    → the preferences store flushes (when one is given)
//   scene unloaded          → the heap it freed goes back to the system
// Call it once per world, before the first scene is loaded. The application does.
namespace engine {

class Preferences;
class World;

void WireWorld(World& world, Preferences* preferences);

}  // namespace engine
