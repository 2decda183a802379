#pragma once

#include <string>

namespace engine::gl {

// Vertex attribute slots shared by every program.
enum Attribute : unsigned int { kPosition = 0, kColor = 1, kTexCoord = 2 };

// One compiled and linked GLSL ES 1.00 program. Needs a current context for its whole life.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False, with the compiler's or linker's log in `error`, when the sources do not build.
    bool build(const std::string& vertexSource, const std::string& fragmentSource, std::string* error);
    bool isBuilt() const { return m_program != 0; }
    unsigned int name() const { return m_program; }
    int uniform(const char* name) const;

private:
    unsigned int m_program = 0;
};

// What a draw needs from the fragment stage.
struct ProgramKey {
    bool textured = false;
    bool masked = false;      // a second texture whose alpha multiplies the picture's
    bool alphaTested = false;  // pixels at or below the alpha threshold are discarded (stencil shapes)
    // The texture's pixels as they are, untinted: software GL copies such a draw on a fast path of its own.
    bool copied = false;
    bool operator==(const ProgramKey& o) const
    {
        return textured == o.textured && masked == o.masked && alphaTested == o.alphaTested &&
               copied == o.copied;
    }
    int index() const {
        return (textured ? 1 : 0) | (masked ? 2 : 0) | (alphaTested ? 4 : 0) | (copied ? 8 : 0);
    }
};

// The shader sources: position-colour, position-texture-colour (optionally masked), their alpha-test
// variants, the YUV 4:2:0 program for video frames, and a plain copy of a texture's pixels. Colours
// leave the shaders premultiplied.
std::string vertexShaderSource();
std::string fragmentShaderSource(const ProgramKey& key);
std::string yuvFragmentShaderSource();
std::string copyFragmentShaderSource();

}  // namespace engine::gl
