#include "features/schoolmgr/adding/vqPopToTeacherList.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/schoolmgr/teachers/vqSchoolTeacherMngScene.h"

using namespace cocos2d;

void PopToTeacherList() {
    CCDirector* director = CCDirector::sharedDirector();
    int count = director->getSceneStackCount();
    while (count > 1) {
        CCScene* scene = director->getSceneStackLevelScene(count - 1);
        if (scene && dynamic_cast<vqSchoolTeacherMngScene*>(scene->getUserObject()))
            break;
        --count;
    }
    director->popToSceneStackLevel(count);
}
