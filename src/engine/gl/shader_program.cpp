/*
 * Builds a GL program from two sources: each is compiled on its own, then both are linked and the
 * shader objects let go. A failure at any step releases what was made so far and reports the
 * driver's log under the program's name. It needs a current GL context.
 */
#include "engine/gl/shader_program.h"

#include <vector>

namespace engine::gl {

namespace {

// Returns 0 after a failure, with the reason in `*log`; otherwise the caller owns the shader.
GLuint Compile(GLenum type, const char* source, std::string* log) {
  GLuint shader = CreateShader(type);
  ShaderSource(shader, 1, &source, nullptr);
  CompileShader(shader);
  GLint ok = GL_FALSE;
  GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so with an empty log text.data() is still a terminated string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1));
    GetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    *log = text.data();
    DeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_ && DeleteProgram) DeleteProgram(program_);
}

bool ShaderProgram::Build(std::string_view name, const char* vertexSource,
                          const char* fragmentSource, std::string* error) {
  std::string log;
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, &log);
  if (!vs) {
    *error = std::string(name) + " vertex shader: " + log;
    return false;
  }
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, &log);
  if (!fs) {
    DeleteShader(vs);
    *error = std::string(name) + " fragment shader: " + log;
    return false;
  }
  program_ = CreateProgram();
  AttachShader(program_, vs);
  AttachShader(program_, fs);
  LinkProgram(program_);
  // GL keeps an attached shader until its program goes, so this is right whether or not the link
  // worked.
  DeleteShader(vs);
  DeleteShader(fs);
  GLint ok = GL_FALSE;
  GetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    GetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1));
    GetProgramInfoLog(program_, static_cast<GLsizei>(text.size()), nullptr, text.data());
    *error = std::string(name) + " program: " + text.data();
    DeleteProgram(program_);
    // Zeroed so that the destructor does not delete it a second time.
    program_ = 0;
    return false;
  }
  return true;
}

}  // namespace engine::gl
