/*
 * Forwards both requests to CGiveRedFlower: one opens its plain scene, the other passes on the
 * class, students and reason unchanged.
 */
#include "features/classtools/vqRedFlowerProvider.h"

#include "features/classtools/CGiveRedFlower.h"

cocos2d::CCScene* vqRedFlowerProvider::CreateGiveRedFlowersScene() {
    return CGiveRedFlower::scene();
}

cocos2d::CCScene* vqRedFlowerProvider::CreateRedFlowerScene(int classId, const std::vector<int>& studentIds,
                                                            const char* reason) {
    return CGiveRedFlower::SceneWithParam(classId, studentIds, reason);
}
