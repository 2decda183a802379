#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>

class vqJson;

// One order of a course as the orders list of its author and managers shows it.
class CMoocOrderInfo : public cocos2d::CCObject {
public:
    static CMoocOrderInfo* create();

    // False for no object or an order without a positive id (such an element is no order to show).
    bool ParseJson(vqJson* json);

    int64_t time = 0;  // local seconds
    int id = 0;
    std::string title;
    std::string orderNo;
    int buyer = 0;
    int price = 0;  // cents, 0 to the largest int
    int province = 0;
    int city = 0;
    int county = 0;
    int school = 0;
    int classId = 0;
};
