#pragma once

#include <string>

namespace engine {

/// A linked GL shader program. The sources have no #version line: the right header for desktop
/// GL 3.3 core or GL ES 3.0 is put in front, so one source serves both.
class GLProgram {
public:
  /// Compiles and links; throws std::runtime_error with the driver's message on failure.
  GLProgram(const std::string& vertexSource, const std::string& fragmentSource, bool gles);
  ~GLProgram();
  GLProgram(const GLProgram&) = delete;
  GLProgram& operator=(const GLProgram&) = delete;

  void Use() const;
  /// A uniform's location; -1 when the program has none of that name (setting -1 does nothing).
  int Uniform(const char* name) const;
  unsigned id() const { return program_; }

private:
  unsigned program_ = 0;
};

}  // namespace engine
