/*
 * Overrides the factory methods of vqClassMgrScreens, whose defaults give null or false. Callers
 * work through the base type and its virtual methods, so they need no header of a concrete screen.
 * The scenes come back autoreleased, so a caller must push or retain one before the pool drains.
 */
#pragma once

#include "features/classmgr/vqClassMgrScreens.h"

// The class-management screens built so far; the others keep the defaults (not in this version).
class vqClassMgrScreenFactories : public vqClassMgrScreens {
public:
    cocos2d::CCScene* CreateMemberListScene(int kind, CClassMgrClassInfo* classInfo) override;
    cocos2d::CCScene* CreateAddMembersScene(int kind, CClassMgrClassInfo* classInfo) override;
    cocos2d::CCScene* CreateAuditScene() override;
    cocos2d::CCScene* CreateClassCreationScene() override;
    cocos2d::CCScene* CreateGradeClassListScene(CClassMgrGradeInfo* grade) override;
    cocos2d::CCScene* CreateShareScene(CClassMgrClassInfo* classInfo, int value) override;
    cocos2d::CCScene* CreateClassGroupScene(const vqClassGroupSelection& selection,
                                            CClassMgrClassInfo* classInfo) override;
    cocos2d::CCScene* CreateSignInStatisticsScene(CClassMgrClassInfo* classInfo) override;
    cocos2d::CCScene* CreateTeacherSignInStatisticsScene() override;
    // These two act on the detail screen they are given and report by bool, so there is no scene
    // to push.
    bool StartDissolve(cocos2d::CCNode* detail, CClassMgrClassInfo* classInfo) override;
    bool StartTransfer(cocos2d::CCNode* detail, CClassMgrClassInfo* classInfo) override;
};
