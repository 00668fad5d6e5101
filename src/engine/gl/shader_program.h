#pragma once
// A linked vertex + fragment program and its uniform locations.

#include <string>
#include <string_view>

#include "engine/gl/gl_functions.h"

namespace engine::gl {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // False with the compiler's or linker's message in `*error`.
  bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource,
             std::string* error);
  GLuint id() const { return program_; }
  GLint Uniform(const char* name) const { return GetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};

}  // namespace engine::gl
