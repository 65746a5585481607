#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

namespace engine::gl {

// Compiles and links a vertex and a fragment shader; 0 with a log line when either fails.
GLuint BuildProgram(const char* name, const std::string& vertex, const std::string& fragment);

}  // namespace engine::gl
