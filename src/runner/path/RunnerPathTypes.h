#pragma once
// RegisterRunnerPathTypes: registers the path room's components (Path, Block, NodeBase,
// NodeComplex, Target, the two followers and PlayerAim) and the follower's rotation modes with a
// content registry, so that scenes can hold them. Register the runtime's types first
// (engine::Assets does): the components name engine::Component and engine::Behaviour as bases.
namespace engine::reflect {
class TypeRegistry;
}

void RegisterRunnerPathTypes(engine::reflect::TypeRegistry& types);
