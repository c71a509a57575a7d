/*
 * Builds a program from two sources: Compile turns each into a shader object, the constructor
 * links them, and InfoLog fetches the driver's text when either step fails. Such a failure leaves
 * by exception, and a destructor does not run for an object whose constructor threw, so the
 * failing compile and link paths delete the GL objects made so far themselves.
 */
#include "engine/render/GLProgram.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {
std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // A log length of 0 still gives one zero byte, so the returned text is an empty string.
  std::vector<char> text(static_cast<size_t>(std::max(length, 1)), '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint Compile(GLenum stage, const std::string& source, bool gles) {
  const std::string header = gles ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n"
                                       "precision mediump sampler2DShadow;\n"
                                  : "#version 330 core\n";
  // The #version line has to come before any other code, so the header goes first.
  const std::string full = header + source;
  const char* text = full.c_str();
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // The message is read before the shader that holds it is deleted.
    const std::string message = InfoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " shader does not compile: " + message);
  }
  return shader;
}
}  // namespace

GLProgram::GLProgram(const std::string& vertexSource, const std::string& fragmentSource, bool gles) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, gles);
  GLuint fs = 0;
  try {
    fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, gles);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Attached shaders are only marked for deletion here; GL frees them once the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    const std::string message = InfoLog(program_, true);
    glDeleteProgram(program_);
    program_ = 0;
    throw std::runtime_error("shader program does not link: " + message);
  }
}

GLProgram::~GLProgram() {
  if (program_) glDeleteProgram(program_);
}

void GLProgram::Use() const { glUseProgram(program_); }

int GLProgram::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace engine
