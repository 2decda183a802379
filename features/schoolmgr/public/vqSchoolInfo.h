#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqJson;

// One school: a school list entry, a centre or branch school, or the school a page is about.
class vqSchoolInfo : public cocos2d::CCObject {
public:
    // An autoreleased record read from the object; null for a null object.
    static vqSchoolInfo* create(vqJson* json);
    // False for a null object; otherwise reads every key it knows. Parsing again overwrites what it reads
    // and adds further grade bits.
    bool parse(vqJson* json);

    int zoneId = 0;
    std::string name;
    int memberCount = 0;
    // The centre school this school is bound to; 0 for none.
    int parentCenterSchoolId = 0;
    bool isCenter = false;
    // Filled by the banner request.
    std::string bannerImageName;
    std::string bannerUrl;
    int province = 0;
    int city = 0;
    int county = 0;
    // The bitwise OR of the decimal keys of "grades".
    int gradeMask = 0;
};
