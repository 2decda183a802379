/*
 * Creates the check layer, gives it the editor notifier before wrapping it in a scene, and returns
 * null when the layer cannot be created.
 */
#include "features/homework/checking/vqHWCheckScreens.h"

#include "features/homework/checking/vqHWCheckScene.h"
#include "ui/scene/CEasyScene.h"

cocos2d::CCScene* vqHWCheckScreens::CreateCheckScene(vqHWItem* classRow, int schoolId, int teacherId,
                                                     vqEditorNotifier* notifier) {
    vqHWCheckScene* layer = vqHWCheckScene::create(classRow, schoolId, teacherId);
    if (!layer)
        return nullptr;
    layer->SetEditorNotifier(notifier);
    return CEasyScene::SceneHolding(layer);
}
