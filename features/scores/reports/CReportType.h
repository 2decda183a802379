#pragma once

#include "engine/core/CCObject.h"

#include <string>

// One report kind the list offers: the app whose usage it shows (0 the totals over several features), its
// name and, when set, the link that opens it instead of a native screen.
class CReportType : public cocos2d::CCObject {
public:
    static CReportType* create(int id, const std::string& name, const std::string& url);

    int id = 0;
    std::string name;
    std::string url;
};
