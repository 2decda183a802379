#include "engine/core/CCGLProgram.h"

namespace cocos2d {

bool CCGLProgram::initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource) {
    if (vertexSource == nullptr || fragmentSource == nullptr) return false;
    m_vertexSource = vertexSource;
    m_fragmentSource = fragmentSource;
    m_linked = false;
    return true;
}

void CCGLProgram::addAttribute(const char* name, GLuint index) {
    if (name != nullptr) m_attributes[name] = index;
}

bool CCGLProgram::link() {
    m_linked = !m_vertexSource.empty() && !m_fragmentSource.empty();
    return m_linked;
}

GLint CCGLProgram::getUniformLocationForName(const char* name) {
    if (name == nullptr || *name == '\0') return -1;
    auto [it, inserted] = m_uniforms.try_emplace(name, static_cast<GLint>(m_uniforms.size()));
    return it->second;
}

void CCGLProgram::reset() {
    m_vertexSource.clear();
    m_fragmentSource.clear();
    m_attributes.clear();
    m_uniforms.clear();
    m_linked = false;
}

}  // namespace cocos2d
