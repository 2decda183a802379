#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqJson;

// One app of the manager's app list with the number of its administrators, which the lists fill.
class vqAuthInfo : public cocos2d::CCObject {
public:
    static vqAuthInfo* create();
    // "app_id" and "app_name"; false for an element that is not an object.
    bool parse(vqJson* json);

    int appId = 0;
    std::string appName;
    int adminCount = 0;
};
