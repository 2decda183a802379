/*
 * Reads a class record from JSON; a missing zone id becomes 0 and a missing name an empty text.
 */
#include "features/schoolmgr/public/vqClassInfo.h"

#include "base/vqJson.h"

vqClassInfo* vqClassInfo::create(vqJson* json) {
    auto* classInfo = new vqClassInfo();
    if (!classInfo->parse(json)) {
        // Drops the reference from new, which destroys the record.
        classInfo->release();
        return nullptr;
    }
    classInfo->autorelease();
    return classInfo;
}

bool vqClassInfo::parse(vqJson* json) {
    if (!json)
        return false;
    zoneId = json->getInt("zone_id", 0);
    name = json->getString("name", "");
    return true;
}
