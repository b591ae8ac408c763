#pragma once
// Registers the video player with the content type registry ("VideoPlayer": clipPath, isLooping,
// playOnAwake). The clip path is a content path, resolved in the content folder when the player
// starts (VideoPlayer.h); what the player computes (time, length, picture) is not authored.
namespace engine::reflect {
class TypeRegistry;
}

namespace engine {
void RegisterVideoTypes(reflect::TypeRegistry& types);
}  // namespace engine
