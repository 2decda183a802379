#pragma once

#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCScene;
}
class CClassMgrClassInfo;
class vqHttpResponse;

// The end of a join application: admitted at once, or waiting for the head teacher, whose avatar, name
// and phone the screen shows so that the user can reach the teacher.
class vqClassMgrJoinSucessScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ClassMgr/join.json";

    static vqClassMgrJoinSucessScene* create();
    // A new scene with the screen of the class (retained) and the admission; its name texts belong to the
    // class's head teacher. Null when it cannot be made.
    static cocos2d::CCScene* scene(CClassMgrClassInfo* classInfo, int autoAdmitted);
    ~vqClassMgrJoinSucessScene() override;

    bool init() override;
    void onEnter() override;

private:
    vqClassMgrJoinSucessScene() = default;
    void SetTeacherTexts(const char* name, const char* phone);
    void OnTeacherInfoReply(int status, vqHttpResponse* response, void* userData);
    bool OnCloseClicked(int id, void* p1, void* p2, void* userData);
    bool OnBackToClassesClicked(int id, void* p1, void* p2, void* userData);

    CClassMgrClassInfo* m_pClass = nullptr;  // retained
    int m_nAutoAdmitted = 0;
};
