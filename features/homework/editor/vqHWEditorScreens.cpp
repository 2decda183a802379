#include "features/homework/editor/vqHWEditorScreens.h"

#include "features/homework/editor/vqHWEditorScene.h"

cocos2d::CCScene* vqHWEditorScreens::CreateEditorScene(int hwType, vqHomework* homework,
                                                       vqEditorNotifier* notifier) {
    return vqHWEditorScene::scene(hwType, homework, notifier);
}
