#pragma once

#include "engine/core/CCGLProgram.h"
#include "engine/core/CCObject.h"

#include <map>
#include <string>

namespace cocos2d {

// Shader programs by key; holds one reference to each. The built-in programs are there from the
// start under their kCCShader_ names.
class CCShaderCache : public CCObject {
public:
    static CCShaderCache* sharedShaderCache();
    static void purgeSharedShaderCache();

    CCShaderCache();
    ~CCShaderCache() override;

    CCGLProgram* programForKey(const char* key);
    void addProgram(CCGLProgram* program, const char* key);

private:
    std::map<std::string, CCGLProgram*> m_programs;
};

}  // namespace cocos2d
