#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"

#include <map>
#include <string>

namespace cocos2d {

// Names of the engine's built-in programs and attributes.
#define kCCShader_PositionTextureColor "ShaderPositionTextureColor"
#define kCCShader_PositionColor "ShaderPositionColor"
#define kCCShader_PositionTexture "ShaderPositionTexture"
// The video pictures' YUV program of the GL back end, named there once it is built.
#define kCCShader_Yuv420p "yuv420p_shader"
#define kCCUniformMVPMatrix_s "CC_MVPMatrix"
#define kCCAttributeNamePosition "a_position"
#define kCCAttributeNameColor "a_color"
#define kCCAttributeNameTexCoord "a_texCoord"

enum {
    kCCVertexAttrib_Position = 0,
    kCCVertexAttrib_Color = 1,
    kCCVertexAttrib_TexCoords = 2,
};

// A shader program: its sources, attribute bindings and uniform names. The GL back end compiles
// it when it draws; headless, linking only checks that both sources are there, and uniform
// locations are stable numbers per name.
class CCGLProgram : public CCObject {
public:
    bool initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource);
    void addAttribute(const char* name, GLuint index);
    bool link();
    void updateUniforms() {}
    void use() {}
    void setUniformsForBuiltins() {}
    // -1 for an empty name.
    GLint getUniformLocationForName(const char* name);
    // Forgets the sources and bindings, ready to be built again.
    void reset();

    bool isLinked() const { return m_linked; }
    GLuint getProgram() const { return m_program; }
    void setProgram(GLuint program) { m_program = program; }
    const std::string& vertexSource() const { return m_vertexSource; }
    const std::string& fragmentSource() const { return m_fragmentSource; }
    const std::map<std::string, GLuint>& attributes() const { return m_attributes; }

private:
    std::string m_vertexSource;
    std::string m_fragmentSource;
    std::map<std::string, GLuint> m_attributes;
    std::map<std::string, GLint> m_uniforms;
    GLuint m_program = 0;
    bool m_linked = false;
};

}  // namespace cocos2d
