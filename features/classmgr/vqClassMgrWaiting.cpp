#include "features/classmgr/public/vqClassMgrWaiting.h"

#include "features/classmgr/vqClassMgrHelper.h"

namespace vqClassMgrWaiting {

void Show() {
    vqClassMgrHelper::ShowWaiting(cocos2d::ccWHITE, cocos2d::ccBLACK);
}

void Hide() {
    vqClassMgrHelper::HideWaiting();
}

int Count() {
    return vqClassMgrHelper::GetWaitingCount();
}

}  // namespace vqClassMgrWaiting
