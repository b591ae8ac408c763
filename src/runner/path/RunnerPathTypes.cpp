#include "runner/path/RunnerPathTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "runner/path/Block.h"
#include "runner/path/ComplexPathFollower.h"
#include "runner/path/NodeComplex.h"
#include "runner/path/Path.h"
#include "runner/path/PlayerAim.h"
#include "runner/path/SimplePathFollower.h"
#include "runner/path/Target.h"

void RegisterRunnerPathTypes(engine::reflect::TypeRegistry& types) {
  using namespace Qorvex::PathCreator;
  // Bases before the types derived from them: a derived type copies its base's fields.
  NodeBase::Reflect(types);
  NodeComplex::Reflect(types);
  Block::Reflect(types);
  Target::Reflect(types);
  Path::Reflect(types);
  ComplexPathFollower::Reflect(types);
  SimplePathFollower::Reflect(types);
  PlayerAim::Reflect(types);
}
