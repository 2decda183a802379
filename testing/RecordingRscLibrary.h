#pragma once

#include "engine/core/CCDirector.h"
#include "engine/core/CCLayer.h"
#include "runtime/vqGlobalParams.h"
#include "ui/scene/vqRscServices.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vqtest {

// The teaching-resource library as a picker: records the named parameters each opening read and answers
// as the library does, by leaving "SelectedRsc" (or nothing) and closing its screen.
class RecordingRscLibrary : public vqRscServices {
public:
    struct Opening {
        int select = 0;
        int specialType = 0;
        int limitType = 0;
    };

    cocos2d::CCLayer* CreateNewRscScene() override {
        openings.push_back({Param("SelectRsc"), Param("RscSpecialType"), Param("RscLimitType")});
        screen = cocos2d::CCLayer::create();
        return screen;
    }
    const char* RscTypeName(int kind) override { return kind == 256 ? "zuoye" : nullptr; }

    // The user picks a resource of that content and those details (JSON texts), or none, and the library
    // closes.
    void Pick(const std::string& content, const std::string& details) {
        auto* picked = new vqSelectedRsc();
        picked->content = content;
        picked->details = details;
        picked->kinds = 256;
        SetGlobalParam("SelectedRsc", picked);
        Close();
    }
    void Close() { cocos2d::CCDirector::sharedDirector()->popScene(); }

    std::vector<Opening> openings;
    cocos2d::CCLayer* screen = nullptr;

private:
    static int Param(const char* name) { return static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(name))); }
};

}  // namespace vqtest
