/*
 * Forwards each call to vqClassMgrHelper and keeps no state of its own; the form without colours
 * asks for white on black and drops the result.
 */
#include "features/classmgr/public/vqClassMgrWaiting.h"

#include "features/classmgr/vqClassMgrHelper.h"

namespace vqClassMgrWaiting {

bool Show(cocos2d::ccColor3B textColor, cocos2d::ccColor3B backgroundColor) {
    return vqClassMgrHelper::ShowWaiting(textColor, backgroundColor);
}

void Show() {
    Show(cocos2d::ccWHITE, cocos2d::ccBLACK);
}

void Hide() {
    vqClassMgrHelper::HideWaiting();
}

int Count() {
    return vqClassMgrHelper::GetWaitingCount();
}

}  // namespace vqClassMgrWaiting
