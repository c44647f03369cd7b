/*
 * Turns a pair of GLSL bodies into one linked program owned by the object. Build puts the preamble
 * before each body, compiles both stages and links them, carrying GL's own log into the error text
 * when a step fails. The program held before is replaced only once the new one has linked.
 */
#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>

namespace engine {
namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL's length counts the closing zero byte, so the string has room for it, and the trimming
    // below takes it off again.
    std::string log(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        if (program) {
            glGetProgramInfoLog(object, length, nullptr, log.data());
        } else {
            glGetShaderInfoLog(object, length, nullptr, log.data());
        }
    }
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

// Returns 0 on failure, with the log in error and the shader already deleted; otherwise the caller
// must delete the shader.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

// Clearing the source leaves one owner, so the program is not deleted twice.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept : program_(other.program_) { other.program_ = 0; }

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    if (this != &other) {
        if (program_ != 0) glDeleteProgram(program_);
        program_ = other.program_;
        other.program_ = 0;
    }
    return *this;
}

// The version directive has to come before any other code, so a body must not bring its own. ES
// gives fragment floats and shadow samplers no default precision, hence the extra lines there.
std::string ShaderProgram::Preamble(bool es) {
    if (es) {
        return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
    }
    return "#version 330 core\n";
}

bool ShaderProgram::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                          bool es, std::string& error) {
    const std::string preamble = Preamble(es);
    std::string log;
    const GLuint vs = Compile(GL_VERTEX_SHADER, preamble + std::string(vertexBody), log);
    if (vs == 0) {
        error = "RENDER: shader '" + std::string(name) + "' vertex stage: " + log;
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, preamble + std::string(fragmentBody), log);
    if (fs == 0) {
        glDeleteShader(vs);
        error = "RENDER: shader '" + std::string(name) + "' fragment stage: " + log;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go away with the program, so neither
    // the success path nor the link failure path has to free them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "RENDER: shader '" + std::string(name) + "' link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    // Reached only after a good link: a failed rebuild keeps the working program. Uniform
    // locations looked up in the old program must be fetched again.
    if (program_ != 0) glDeleteProgram(program_);
    program_ = program;
    return true;
}

int ShaderProgram::Uniform(const char* name) const {
    // GL ignores uniform writes to location -1, so callers can set a uniform that a variant
    // compiled out.
    return program_ != 0 ? glGetUniformLocation(program_, name) : -1;
}

}  // namespace engine
