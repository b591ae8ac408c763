/*
 * Compiles a vertex and a fragment source, links them and keeps the program's id, or an error text
 * and id 0 when a step fails. Uniforms are then set by name through a cache of locations. The
 * setters write to whichever program is in use, so Use() has to come before Set(). A GL context
 * must be current throughout, the destructor included.
 */
#include "engine/render/gl/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <utility>

namespace engine::render::gl {

namespace {

GLuint Compile(GLenum type, std::string_view source, std::string& error) {
  const GLuint shader = glCreateShader(type);
  const char* parts[2] = {ShaderPreamble(), source.data()};
  // -1 marks the preamble as null-terminated; the source is a view that may not be, so its length
  // is passed.
  const GLint lengths[2] = {-1, static_cast<GLint>(source.size())};
  glShaderSource(shader, 2, parts, lengths);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    error = log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view label, std::string_view vertex, std::string_view fragment) {
  std::string why;
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, why);
  // The fragment stage is skipped after a vertex failure, so `why` still holds the vertex log.
  const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, why) : 0;
  if (!vs || !fs) {
    error_ = std::string(label) + ": " + (vs ? "fragment" : "vertex") + " shader does not compile: " + why;
    if (vs) glDeleteShader(vs);
    return;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here and go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof(log), nullptr, log);
    error_ = std::string(label) + ": the program does not link: " + log;
    glDeleteProgram(program);
    return;
  }
  id_ = program;
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

// The source is left with id 0, so its destructor does not delete the program that moved.
GlProgram::GlProgram(GlProgram&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      error_(std::move(other.error_)),
      locations_(std::move(other.locations_)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    if (id_) glDeleteProgram(id_);
    id_ = std::exchange(other.id_, 0);
    error_ = std::move(other.error_);
    locations_ = std::move(other.locations_);
  }
  return *this;
}

GLint GlProgram::Location(std::string_view name) {
  if (auto it = locations_.find(name); it != locations_.end()) return it->second;
  const std::string key(name);
  // GL needs a terminated name, hence the copy. An absent uniform's -1 is cached too, so it is
  // asked for once.
  const GLint location = id_ ? glGetUniformLocation(id_, key.c_str()) : -1;
  locations_.emplace(key, location);
  return location;
}

void GlProgram::Set(std::string_view name, int value) {
  if (GLint l = Location(name); l >= 0) glUniform1i(l, value);
}
void GlProgram::Set(std::string_view name, float value) {
  if (GLint l = Location(name); l >= 0) glUniform1f(l, value);
}
void GlProgram::Set(std::string_view name, const Vector3& v) {
  if (GLint l = Location(name); l >= 0) glUniform3f(l, v.x, v.y, v.z);
}
void GlProgram::Set(std::string_view name, const Color& c) {
  if (GLint l = Location(name); l >= 0) glUniform4f(l, c.r, c.g, c.b, c.a);
}
void GlProgram::Set(std::string_view name, const Matrix4& m) {
  // GL_FALSE: glm already stores matrices column by column, as GL expects.
  if (GLint l = Location(name); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine::render::gl
