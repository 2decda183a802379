#pragma once

#include "engine/core/CCFileUtils.h"

#include <cstdlib>
#include <string>

namespace uilayerstest {

// The program's own pictures and text tables (res/) on the engine's search path for one test.
class ProgramPictures {
public:
    ProgramPictures() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(std::string(source ? source : ".") + "/res/");
    }
    ~ProgramPictures() { cocos2d::CCFileUtils::purgeFileUtils(); }
    ProgramPictures(const ProgramPictures&) = delete;
    ProgramPictures& operator=(const ProgramPictures&) = delete;
};

}  // namespace uilayerstest
