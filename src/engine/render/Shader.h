#pragma once
// engine::render::Shader: a shader asset, named as materials name theirs, with the content path of
// its GLSL source for shaders that are not built in (full-screen effects):
//   {"type": "Shader", "name": "Effects/Grey", "source": "shaders/Grey.frag"}
// Whether the device can run it is known once the drawing backend has tried to compile it:
// `Supported()` is true until a compile failed. Headless runs never compile, so every shader reads
// as supported there.
#include <string>

namespace engine::render {

class Shader {
 public:
  std::string name;
  std::string source;

  bool Supported() const { return !failed_; }
  // For the drawing backend: the source did not compile or link on this device.
  void MarkFailed() const { failed_ = true; }

 private:
  mutable bool failed_ = false;  // a property of the device, not of the asset's content
};

}  // namespace engine::render
