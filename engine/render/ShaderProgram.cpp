/*
 * Compiles a vertex and a fragment shader and links them into a program that the object owns and
 * deletes. Build works on local handles and stores the program only after a successful link, so a
 * failure at any stage leaves program_ at 0.
 */
#include "engine/render/ShaderProgram.h"

#include <cstdio>

#include "engine/render/Gl.h"

namespace engine {
namespace {

// Returns a shader the caller must delete, or 0 after logging. The driver's log is cut to fit the
// buffer.
GLuint Compile(const char* name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    std::fprintf(stderr, "ShaderProgram %s: %s shader does not compile: %s\n", name,
                 stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_)
        glDeleteProgram(program_);
}

bool ShaderProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
    if (program_)
        glDeleteProgram(program_);
    // Reset before anything can fail, or the destructor would delete the old handle a second time.
    program_ = 0;
    GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    // Compiled even if the vertex stage failed, so one run logs the errors of both.
    GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vertex || !fragment) {
        if (vertex)
            glDeleteShader(vertex);
        if (fragment)
            glDeleteShader(fragment);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // GL only marks attached shaders for deletion; they go when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        std::fprintf(stderr, "ShaderProgram %s: does not link: %s\n", name, log);
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

// Asking GL about program 0 would raise an error, so an empty program answers -1 itself.
int ShaderProgram::Uniform(const char* name) const {
    return program_ ? glGetUniformLocation(program_, name) : -1;
}

}  // namespace engine
