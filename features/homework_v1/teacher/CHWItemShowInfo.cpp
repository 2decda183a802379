/*
 * Creates an autoreleased record that takes its own references to the item, the class row and a
 * new answers array, and gives them back when destroyed. Creation returns null only when the
 * allocation fails.
 */
#include "features/homework_v1/teacher/CHWItemShowInfo.h"

#include "engine/core/CCArray.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "features/homework_v1/public/CHWStatInfo.h"

#include <new>

CHWItemShowInfo* CHWItemShowInfo::create(CHWItemInfo* item, CHWClassStatInfo* classStat) {
    auto* shown = new (std::nothrow) CHWItemShowInfo();
    if (shown == nullptr)
        return nullptr;
    shown->item = item;
    CC_SAFE_RETAIN(item);
    shown->classStat = classStat;
    CC_SAFE_RETAIN(classStat);
    // The array comes autoreleased, so the retain keeps it beyond the current pool.
    shown->answers = cocos2d::CCArray::create();
    shown->answers->retain();
    shown->autorelease();
    return shown;
}

CHWItemShowInfo::~CHWItemShowInfo() {
    CC_SAFE_RELEASE(answers);
    CC_SAFE_RELEASE(classStat);
    CC_SAFE_RELEASE(item);
}
