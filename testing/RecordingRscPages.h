#pragma once

#include "engine/core/CCLayer.h"
#include "features/teaching_resources/home/vqRscPageServices.h"
#include "runtime/vqGlobalParams.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vqtest {

// The library's own pages as the home opens them: records which page was made and the named parameters
// it could read meanwhile.
class RecordingRscPages : public vqRscPageServices {
public:
    struct Opening {
        std::string page;
        int rscLimitType = 0;
        int limitType = 0;  // what "LimitType" pointed at; 0 without it
        bool withRecord = false;
    };

    cocos2d::CCLayer* CreatePersonalPage() override { return record("personal"); }
    cocos2d::CCLayer* CreateAuditPage() override { return record("audit"); }
    cocos2d::CCLayer* CreateEditScene() override { return record("editor"); }

    std::vector<Opening> openings;
    cocos2d::CCLayer* screen = nullptr;

private:
    cocos2d::CCLayer* record(const char* page) {
        const auto* limit = static_cast<const int*>(GetGlobalParam("LimitType"));
        openings.push_back({page,
                            static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("RscLimitType"))),
                            limit ? *limit : 0, GetGlobalParam("RscInfo") != nullptr});
        screen = cocos2d::CCLayer::create();
        return screen;
    }
};

}  // namespace vqtest
