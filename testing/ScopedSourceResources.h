#pragma once

#include "engine/core/CCFileUtils.h"

#include <cstdlib>
#include <string>

namespace vqtest {

// Layouts and pictures come from the source tree's res/ while it lives; the earlier root comes back after.
class ScopedSourceResources {
public:
    ScopedSourceResources() : previous_(cocos2d::CCFileUtils::sharedFileUtils()->getResourceRootPath()) {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    }
    ~ScopedSourceResources() { cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(previous_); }
    ScopedSourceResources(const ScopedSourceResources&) = delete;
    ScopedSourceResources& operator=(const ScopedSourceResources&) = delete;

private:
    std::string previous_;
};

}  // namespace vqtest
