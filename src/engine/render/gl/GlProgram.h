#pragma once
// engine::render::gl::GlProgram: a linked vertex + fragment program. Construction compiles the
// two sources (each given the backend's preamble first) and links them; a failure is a state of
// the program (Ok() false, Error() says why, with the label), never a crash or an exception.
// Uniform locations are looked up by name and cached; -1 (absent) is skipped by the setters.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/gl/Gl.h"

namespace engine::render::gl {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(std::string_view label, std::string_view vertex, std::string_view fragment);
  ~GlProgram();
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool Ok() const { return id_ != 0; }
  const std::string& Error() const { return error_; }
  GLuint Id() const { return id_; }
  void Use() const { glUseProgram(id_); }

  GLint Location(std::string_view name);
  void Set(std::string_view name, int value);
  void Set(std::string_view name, float value);
  void Set(std::string_view name, const Vector3& value);
  void Set(std::string_view name, const Color& value);
  void Set(std::string_view name, const Matrix4& value);

 private:
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  GLuint id_ = 0;
  std::string error_;
  std::unordered_map<std::string, GLint, StringHash, std::equal_to<>> locations_;
};

}  // namespace engine::render::gl
