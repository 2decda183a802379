#pragma once

#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCScene;
}
class CClassMgrClassInfo;

// After a class was made: its name, the adding of teachers or pupils, its sharing and the way back to the
// class management.
class vqClassMgrCreateSucessScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ClassMgr/success.json";
    static constexpr int kAddPupils = 1;
    static constexpr int kAddTeachers = 3;

    static vqClassMgrCreateSucessScene* create();
    // A new scene with the screen of the class (retained); null without a class or when it cannot be made.
    static cocos2d::CCScene* scene(CClassMgrClassInfo* classInfo);
    ~vqClassMgrCreateSucessScene() override;

    bool init() override;
    void onEnter() override;

private:
    vqClassMgrCreateSucessScene() = default;
    bool onAddMembersClicked(int id, void* p1, void* p2, void* userData);
    bool onShareClicked(int id, void* p1, void* p2, void* userData);
    bool onBackToClassesClicked(int id, void* p1, void* p2, void* userData);
    bool onCloseClicked(int id, void* p1, void* p2, void* userData);

    CClassMgrClassInfo* m_pClass = nullptr;  // retained
};
