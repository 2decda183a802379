#include "features/classmgr/vqClassMgrScreenFactories.h"

#include "features/classmgr/screens/vqClassMgrListScene.h"

cocos2d::CCScene* vqClassMgrScreenFactories::CreateMemberListScene(int kind, CClassMgrClassInfo* classInfo) {
    return vqClassMgrListScene::scene(kind, classInfo);
}
