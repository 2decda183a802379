#pragma once

#include "features/classmgr/vqClassMgrScreens.h"

// The class-management screens built so far; the others keep the defaults (not in this version).
class vqClassMgrScreenFactories : public vqClassMgrScreens {
public:
    cocos2d::CCScene* CreateMemberListScene(int kind, CClassMgrClassInfo* classInfo) override;
};
