/*
 * Builds the homework editor and outbox scenes by forwarding to each scene's own static factory;
 * the drafts flag picks which view of the one outbox scene opens.
 */
#include "features/homework/editor/vqHWEditorScreens.h"

#include "features/homework/editor/vqHWEditorScene.h"
#include "features/homework/outbox/vqHWOutboxScene.h"

cocos2d::CCScene* vqHWEditorScreens::CreateEditorScene(int hwType, vqHomework* homework,
                                                       vqEditorNotifier* notifier) {
    return vqHWEditorScene::scene(hwType, homework, notifier);
}

cocos2d::CCScene* vqHWEditorScreens::CreateOutboxScene(bool drafts) {
    return vqHWOutboxScene::scene(drafts ? vqHWOutboxScene::kDrafts : vqHWOutboxScene::kOutbox);
}
