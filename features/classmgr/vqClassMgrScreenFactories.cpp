#include "features/classmgr/vqClassMgrScreenFactories.h"

#include "features/classmgr/audit/vqClassMgrAuditListScene.h"
#include "features/classmgr/create/vqClassMgrClassUpdateScene.h"
#include "features/classmgr/grade/vqClassMgrClassListScene.h"
#include "features/classmgr/screens/vqClassMgrListScene.h"
#include "features/classmgr/share/vqClassMgrShareScene.h"

cocos2d::CCScene* vqClassMgrScreenFactories::CreateMemberListScene(int kind, CClassMgrClassInfo* classInfo) {
    return vqClassMgrListScene::scene(kind, classInfo);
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

cocos2d::CCScene* vqClassMgrScreenFactories::CreateShareScene(CClassMgrClassInfo* classInfo, int) {
    return vqClassMgrShareScene::scene(classInfo);
}
