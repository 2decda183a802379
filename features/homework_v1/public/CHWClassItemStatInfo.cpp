/*
 * Creates an autoreleased set of per-class counts, starting at zero.
 */
#include "features/homework_v1/public/CHWClassItemStatInfo.h"

CHWClassItemStatInfo* CHWClassItemStatInfo::create(int classId) {
    auto* stat = new CHWClassItemStatInfo();
    stat->classId = classId;
    stat->autorelease();
    return stat;
}
