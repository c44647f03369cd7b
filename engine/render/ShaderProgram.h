#pragma once
// A linked GLSL program. Sources are written once in the common subset of GLSL 3.30 and
// GLSL ES 3.00; the version line is chosen here from the context's kind.
#include <string>
#include <string_view>

namespace engine {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; on failure returns false with the compiler's log in error.
    bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody, bool es,
               std::string& error);

    unsigned int id() const { return program_; }
    // -1 when the program has no such active uniform.
    int Uniform(const char* name) const;

    // The version line (and default precisions for ES) put before every source.
    static std::string Preamble(bool es);

private:
    unsigned int program_ = 0;
};

}  // namespace engine
