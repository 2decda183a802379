#pragma once

#include <string>

// One school of a county's school-list reply, as the audience and receiver-range selectors keep it.
struct CSelectorZoneItem {
    int zoneId = 0;
    std::string name;
};
