/*
 * Reads a school record from JSON, with defaults for missing keys, and folds the keys of "grades"
 * into one bit mask.
 */
#include "features/schoolmgr/public/vqSchoolInfo.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// The grade bit a key of "grades" names: its whole decimal value; 0 for a key that is not one.
int GradeBitOf(const char* key) {
    // strtol would accept leading blanks and a sign, so the first character must be a digit.
    if (!key || *key < '0' || *key > '9')
        return 0;
    // strtol sets errno on overflow but does not clear it on success.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(key, &end, 10);
    // Refuses trailing characters and values beyond int: "12a" stops at the a and gives 0, which
    // adds no bit to the mask.
    if (*end != '\0' || errno == ERANGE || value < 0 || value > INT_MAX)
        return 0;
    return static_cast<int>(value);
}

}  // namespace

vqSchoolInfo* vqSchoolInfo::create(vqJson* json) {
    auto* school = new vqSchoolInfo();
    if (!school->parse(json)) {
        school->release();
        return nullptr;
    }
    school->autorelease();
    return school;
}

bool vqSchoolInfo::parse(vqJson* json) {
    if (!json)
        return false;
    zoneId = json->getInt("zone_id", 0);
    name = json->getString("name", "");
    memberCount = json->getInt("member_count", 0);
    parentCenterSchoolId = json->getInt("parent_center_school_id", 0);
    isCenter = json->getBool("is_center", false);
    // Without an "area" object the three codes keep their values.
    if (vqJson* area = json->getObject("area", false)) {
        province = area->getInt("province", 0);
        city = area->getInt("city", 0);
        county = area->getInt("county", 0);
    }
    vqJson* grades = json->getObject("grades", false);
    // Ends at the first null node, or at once without "grades"; the keys "1" and "4" give the mask
    // 5.
    for (int i = 0; vqJsonNode* grade = grades ? grades->getNodeAt(i) : nullptr; ++i)
        gradeMask |= GradeBitOf(grade->key);
    return true;
}
