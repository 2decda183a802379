#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCRetained.h"

#include <cstdint>

class vqJson;

// A bookable time slot.
class CForeignTeacherTimeInfo : public cocos2d::CCObject {
public:
    static CForeignTeacherTimeInfo* CreateWithJson(vqJson* json);
    bool InitWithJson(vqJson* json);

    // Appends a slot for every time of the map ({"2024-03-05": {"08:30": 1}}) whose value is not 0; dates
    // and times that are no calendar values are skipped.
    static void AppendFromDateMap(vqJson* map, cocos2d::CCRetainedList<CForeignTeacherTimeInfo>& slots);

    int64_t teacher_id = 0;
    int64_t date_time_slot = 0;
    int schedule = 0;
};
