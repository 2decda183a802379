#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqSchoolMgrInfo;
class vqUserInfo;

// What a management list page hands to the page it opens, and how that page tells it what changed.
class vqSchoolMngData : public cocos2d::CCObject {
public:
    // Bits of `changeFlags`, set by the teacher detail page.
    static constexpr int kClassesChanged = 0x2;
    static constexpr int kClassVisited = 0x4;
    static constexpr int kRoleChanged = 0x10;
    static constexpr int kNameChanged = 0x20;
    // Values of `kind` the exit pages read.
    static constexpr int kLeaves = 1;
    static constexpr int kRemoved = 2;

    // An autoreleased record with a new user record and a new request object.
    static vqSchoolMngData* create();
    ~vqSchoolMngData() override;

    // Not owned: the member or department the opened page acts on.
    cocos2d::CCObject* target = nullptr;
    // Owned.
    vqUserInfo* user = nullptr;
    // Owned: the request object the pages share.
    vqSchoolMgrInfo* mgrInfo = nullptr;
    int kind = 0;
    bool done = false;
    bool refreshPending = false;
    std::string text;
    int userSchoolRoles = 0;
    int searchState = 0;
    int changeFlags = 0;

private:
    vqSchoolMngData() = default;
};
