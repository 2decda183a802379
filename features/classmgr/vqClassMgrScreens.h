#pragma once

#include "runtime/vqServiceSlot.h"

#include <string>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CClassMgrClassInfo;
class CClassMgrGradeInfo;

// What the class-management group selection starts with: the mode of the group screen, the kind of
// preselection (-1 none), whether an empty group may be chosen and the preselected ids.
struct vqClassGroupSelection {
    int classId = 0;
    int teacherId = 0;
    int mode = 0;
    int preselection = -1;
    bool emptyGroupSelect = false;
    std::string ids;
};

// The screens of class management that its later flows build (join-request audit, class creation, class
// groups, a grade's classes, members, sign-in statistics, the class QR code, dissolution and transfer).
// Each factory gives a new autoreleased scene holding its screen (the screen retains the records it is
// given), or null while that screen is not built; the flow's own issue registers its factory.
class vqClassMgrScreens {
public:
    static constexpr const char* kServiceName = "vqClassMgrScreens";
    virtual ~vqClassMgrScreens() = default;

    virtual cocos2d::CCScene* CreateAuditScene() { return nullptr; }
    virtual cocos2d::CCScene* CreateClassCreationScene() { return nullptr; }
    virtual cocos2d::CCScene* CreateClassGroupScene(const vqClassGroupSelection& /*selection*/,
                                                    CClassMgrClassInfo* /*classInfo*/) {
        return nullptr;
    }
    virtual cocos2d::CCScene* CreateGradeClassListScene(CClassMgrGradeInfo* /*grade*/) { return nullptr; }
    // kind 1 pupils, 3 teachers.
    virtual cocos2d::CCScene* CreateMemberListScene(int /*kind*/, CClassMgrClassInfo* /*classInfo*/) {
        return nullptr;
    }
    // The add-members screen of a member list (kind 1 pupils, 3 teachers).
    virtual cocos2d::CCScene* CreateAddMembersScene(int /*kind*/, CClassMgrClassInfo* /*classInfo*/) {
        return nullptr;
    }
    virtual cocos2d::CCScene* CreateSignInStatisticsScene(CClassMgrClassInfo* /*classInfo*/) {
        return nullptr;
    }
    // The sign-in statistics of the current school's teachers, for the school management pages.
    virtual cocos2d::CCScene* CreateTeacherSignInStatisticsScene() { return nullptr; }
    virtual cocos2d::CCScene* CreateShareScene(CClassMgrClassInfo* /*classInfo*/, int /*value*/) {
        return nullptr;
    }
    // The head-teacher transfer and the dissolution start from the detail screen; false when not built.
    virtual bool StartDissolve(cocos2d::CCNode* /*detail*/, CClassMgrClassInfo* /*classInfo*/) {
        return false;
    }
    virtual bool StartTransfer(cocos2d::CCNode* /*detail*/, CClassMgrClassInfo* /*classInfo*/) {
        return false;
    }
};

inline vqClassMgrScreens& GetClassMgrScreens() {
    return vqServiceSlot<vqClassMgrScreens>::get();
}
