#pragma once
// Qorvex::Runner::BlockSection: a track piece made by the track builders, a Block that knows its
// own footprint. Init() measures it from the first MeshFilter on the piece or below it (inactive
// objects included, hierarchy order): lengthZ = the mesh bounds' z size × that object's local z
// scale, lengthX likewise with x. A piece without a mesh filter keeps the lengths it has and logs a
// warning naming the piece. The placing tool calls Init(); nothing in the running game does.
#include "runner/path/Block.h"

namespace Qorvex::Runner {

class BlockSection : public Qorvex::PathCreator::Block {
 public:
  float lengthX = 0.0f;
  float lengthZ = 0.0f;

  void Init();
};

}  // namespace Qorvex::Runner
