#pragma once
// A linked GLSL ES 3.00 program. Build reports compile and link errors with the program's name
// and the driver's log, and leaves the program empty.
#include <cstdint>

namespace engine {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Needs a current context. False (after a log line) when a stage fails to compile or the
    // program fails to link.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
    bool IsValid() const { return program_ != 0; }
    void Use() const;
    // Location of a uniform, -1 when the program has none of that name (setting -1 is a no-op).
    int Uniform(const char* name) const;

private:
    uint32_t program_ = 0;
};

}  // namespace engine
