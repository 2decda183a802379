/*
 * Maps string keys to linked shader programs and owns one reference per entry. The constructor
 * fills in the built-in programs through addProgram, the same path callers use, and the destructor
 * gives every reference back.
 */
#include "engine/core/CCShaderCache.h"

#include "engine/core/SharedObject.h"

namespace cocos2d {
namespace {

// The back end supplies the real sources; headless the built-ins only need to exist.
constexpr const char* kBuiltinVertex = "attribute vec4 a_position; void main() { gl_Position = CC_MVPMatrix * a_position; }";
constexpr const char* kBuiltinFragment = "void main() { gl_FragColor = vec4(1.0); }";

}  // namespace

CCShaderCache* CCShaderCache::sharedShaderCache() { return SharedObject<CCShaderCache>::get(); }

void CCShaderCache::purgeSharedShaderCache() { SharedObject<CCShaderCache>::purge(); }

CCShaderCache::CCShaderCache() {
    for (const char* key : {kCCShader_PositionTextureColor, kCCShader_PositionColor, kCCShader_PositionTexture}) {
        auto* program = new CCGLProgram();
        program->initWithVertexShaderByteArray(kBuiltinVertex, kBuiltinFragment);
        program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
        program->link();
        addProgram(program, key);
        // Drops the creation reference; the one taken by addProgram keeps the program alive.
        program->release();
    }
}

CCShaderCache::~CCShaderCache() {
    for (auto& [key, program] : m_programs) program->release();
}

CCGLProgram* CCShaderCache::programForKey(const char* key) {
    if (key == nullptr) return nullptr;
    auto it = m_programs.find(key);
    // The pointer is returned without a retain, so replacing the entry may destroy the program.
    return it == m_programs.end() ? nullptr : it->second;
}

void CCShaderCache::addProgram(CCGLProgram* program, const char* key) {
    if (program == nullptr || key == nullptr) return;
    // Retaining before the old entry is released keeps a program alive when it is added again
    // under its own key.
    program->retain();
    auto [it, inserted] = m_programs.try_emplace(key, program);
    if (!inserted) {
        it->second->release();
        it->second = program;
    }
}

}  // namespace cocos2d
