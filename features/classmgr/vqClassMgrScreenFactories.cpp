/*
 * Makes the class-management screens behind the vqClassMgrScreens interface, so that callers name
 * no concrete screen. Screens that take their data in scene() are made in one call. The others are
 * created, checked for null, set up and only then wrapped by SceneHolding, because the caller
 * receives just the scene and can no longer reach the setters.
 */
#include "features/classmgr/vqClassMgrScreenFactories.h"

#include "features/classmgr/append/vqClassMgrAppendScene.h"
#include "features/classmgr/audit/vqClassMgrAuditListScene.h"
#include "features/classmgr/create/vqClassMgrClassUpdateScene.h"
#include "features/classmgr/grade/vqClassMgrClassListScene.h"
#include "features/classmgr/handover/vqClassMgrDissolveFlow.h"
#include "features/classmgr/handover/vqClassMgrTransferFlow.h"
#include "features/classmgr/groups/vqClassGroupMngScene.h"
#include "features/classmgr/screens/vqClassMgrListScene.h"
#include "features/classmgr/share/vqClassMgrShareScene.h"
#include "features/classmgr/signstat/vqClassMgrStudentLoginStaticsScene.h"

cocos2d::CCScene* vqClassMgrScreenFactories::CreateMemberListScene(int kind, CClassMgrClassInfo* classInfo) {
    return vqClassMgrListScene::scene(kind, classInfo);
}

// The scene takes the class first and the kind second, the reverse of the order here.
cocos2d::CCScene* vqClassMgrScreenFactories::CreateAddMembersScene(int kind, CClassMgrClassInfo* classInfo) {
    return vqClassMgrAppendScene::scene(classInfo, kind);
}

cocos2d::CCScene* vqClassMgrScreenFactories::CreateAuditScene() {
    return vqClassMgrAuditListScene::scene();
}

cocos2d::CCScene* vqClassMgrScreenFactories::CreateClassCreationScene() {
    return vqClassMgrClassUpdateScene::scene();
}

cocos2d::CCScene* vqClassMgrScreenFactories::CreateGradeClassListScene(CClassMgrGradeInfo* grade) {
    return vqClassMgrClassListScene::scene(grade);
}

// The unnamed number is part of the interface but has no effect on this screen.
cocos2d::CCScene* vqClassMgrScreenFactories::CreateShareScene(CClassMgrClassInfo* classInfo, int) {
    return vqClassMgrShareScene::scene(classInfo);
}

// Returns null when the screen could not be created, so the caller must check before showing it.
cocos2d::CCScene* vqClassMgrScreenFactories::CreateClassGroupScene(const vqClassGroupSelection& selection,
                                                                   CClassMgrClassInfo* classInfo) {
    vqClassGroupMngScene* screen =
        vqClassGroupMngScene::create(selection.classId, selection.teacherId, selection.mode);
    if (!screen)
        return nullptr;
    screen->setClassRecord(classInfo);
    // Preselected ids are passed on in mode 1 only; in other modes those fields of the selection
    // are ignored.
    if (selection.mode == 1)
        screen->setPreselection(selection.ids, selection.preselection, selection.emptyGroupSelect);
    return CEasyScene::SceneHolding(screen);
}

// The same screen class serves families and teachers. Its teacher flag starts as false, so giving
// it a class is enough here.
cocos2d::CCScene* vqClassMgrScreenFactories::CreateSignInStatisticsScene(CClassMgrClassInfo* classInfo) {
    vqClassMgrStudentLoginStaticsScene* screen = vqClassMgrStudentLoginStaticsScene::create();
    if (!screen)
        return nullptr;
    screen->setClassRecord(classInfo);
    return CEasyScene::SceneHolding(screen);
}

cocos2d::CCScene* vqClassMgrScreenFactories::CreateTeacherSignInStatisticsScene() {
    vqClassMgrStudentLoginStaticsScene* screen = vqClassMgrStudentLoginStaticsScene::create();
    if (!screen)
        return nullptr;
    // Has to be set before the scene is shown, as onEnter runs at that point; no class record is
    // given in this mode.
    screen->setTeacherMode();
    return CEasyScene::SceneHolding(screen);
}

// Unlike the factories above, this and StartTransfer return no scene: they start a flow with the
// given node and pass its result back.
bool vqClassMgrScreenFactories::StartDissolve(cocos2d::CCNode* detail, CClassMgrClassInfo* classInfo) {
    return vqClassMgrDissolveFlow::Start(detail, classInfo);
}

bool vqClassMgrScreenFactories::StartTransfer(cocos2d::CCNode* detail, CClassMgrClassInfo* classInfo) {
    return vqClassMgrTransferFlow::Start(detail, classInfo);
}
