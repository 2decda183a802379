#pragma once

#include "engine/core/CCFileUtils.h"

#include <cstdlib>
#include <string>

namespace uicommontest {

// The program's own pictures (res/) on the engine's search path for one test.
class ProgramResources {
public:
    ProgramResources() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(std::string(source ? source : ".") + "/res/");
    }
    ~ProgramResources() { cocos2d::CCFileUtils::purgeFileUtils(); }
    ProgramResources(const ProgramResources&) = delete;
    ProgramResources& operator=(const ProgramResources&) = delete;
};

}  // namespace uicommontest
