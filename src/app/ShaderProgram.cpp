/*
 * Turns a pair of GLSL stage bodies into a linked GL program and sets its uniforms by name. Build
 * replaces the held program only after the new one has linked, so a failed rebuild leaves the
 * earlier program and its cached locations in place. The setters write to whichever program is
 * bound, so Use has to come before them.
 */
#include "app/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "app/Gl.h"
#include "engine/core/Debug.h"

namespace app {
namespace {
GLuint Compile(const std::string& name, GLenum stage, const char* body, bool desktopGl) {
    // GLSL wants the version directive first, so the header is the first of two strings that GL
    // joins. ES fragment shaders have no default float precision, hence the second header line.
    const char* header = desktopGl ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
    const char* sources[] = {header, body};
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        eng::Debug::LogError("Shader " + name +
                             (stage == GL_VERTEX_SHADER ? " (vertex): " : " (fragment): ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(const std::string& name, const char* vertex, const char* fragment, bool desktopGl) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex, desktopGl);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment, desktopGl);
    // Checked after both stages have been compiled, so that errors in both are logged in one run.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked here and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        eng::Debug::LogError("Shader " + name + " (link): " + log);
        glDeleteProgram(program);
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = program;
    // Locations belong to one linked program and may differ in the next.
    locations_.clear();
    return true;
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

int ShaderProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    const int loc = glGetUniformLocation(program_, uniform);
    // The -1 for a name that is not an active uniform is cached too; glUniform calls ignore it.
    locations_.emplace(uniform, loc);
    return loc;
}

void ShaderProgram::Set(const char* u, int v) {
    glUniform1i(Location(u), v);
}
void ShaderProgram::Set(const char* u, float v) {
    glUniform1f(Location(u), v);
}
void ShaderProgram::Set(const char* u, const glm::vec2& v) {
    glUniform2fv(Location(u), 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* u, const glm::vec3& v) {
    glUniform3fv(Location(u), 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* u, const glm::vec4& v) {
    glUniform4fv(Location(u), 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* u, const glm::mat4& v) {
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace app
