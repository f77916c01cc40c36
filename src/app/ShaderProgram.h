#pragma once
// One linked GLSL program. The sources carry no #version line: it is added for GL ES 3.00 or desktop 3.30.
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

namespace app {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Logs the compiler's message and returns false when a stage does not compile or link.
    bool Build(const std::string& name, const char* vertex, const char* fragment, bool desktopGl);
    void Use() const;
    bool ok() const { return program_ != 0; }

    void Set(const char* uniform, int v);
    void Set(const char* uniform, float v);
    void Set(const char* uniform, const glm::vec2& v);
    void Set(const char* uniform, const glm::vec3& v);
    void Set(const char* uniform, const glm::vec4& v);
    void Set(const char* uniform, const glm::mat4& v);

private:
    int Location(const char* uniform);

    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace app
