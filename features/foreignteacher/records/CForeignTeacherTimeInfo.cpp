/*
 * Builds bookable slots either from one JSON object or from the service's map of dates to times,
 * where each date and time key is checked before it becomes a slot.
 */
#include "features/foreignteacher/records/CForeignTeacherTimeInfo.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "features/foreignteacher/records/vqForeignTeacherObjects.h"
#include "base/vqJsonNode.h"

#include <cstdio>
#include <string>

namespace {

// "yyyy-mm-dd" and "hh:mm" of real calendar values only (the service's map may hold anything).
bool isDate(const char* text) {
    int year = 0;
    int month = 0;
    int day = 0;
    char rest = 0;
    // The %c catches trailing text: "2024-03-05x" reads 4 fields and fails the test for 3. The
    // month goes to vq_days_in_month counted from 0, and "2024-02-30" fails on its day.
    return std::sscanf(text, "%4d-%2d-%2d%c", &year, &month, &day, &rest) == 3 && year >= 1970 && month >= 1 &&
           month <= 12 && day >= 1 && day <= vq_days_in_month(year, month - 1);
}

bool isTimeOfDay(const char* text) {
    int hour = 0;
    int minute = 0;
    char rest = 0;
    return std::sscanf(text, "%2d:%2d%c", &hour, &minute, &rest) == 2 && hour >= 0 && hour < 24 && minute >= 0 &&
           minute < 60;
}

}  // namespace

CForeignTeacherTimeInfo* CForeignTeacherTimeInfo::CreateWithJson(vqJson* json) { return vqForeignTeacherObjects::Create<CForeignTeacherTimeInfo>(json); }

bool CForeignTeacherTimeInfo::InitWithJson(vqJson* json) {
    if (json == nullptr) {
        return false;
    }
    teacher_id = json->getInt64("teacher_id", 0);
    date_time_slot = vq_parse_date_time(json->getString("date_time_slot", ""));
    schedule = json->getInt("schedule", 0);
    return true;
}

void CForeignTeacherTimeInfo::AppendFromDateMap(vqJson* map, cocos2d::CCRetainedList<CForeignTeacherTimeInfo>& slots) {
    if (map == nullptr) {
        return;
    }
    for (int d = 0; vqJsonNode* date = map->getNodeAt(d); ++d) {
        if (date->kind != vqJsonNode::kObject || date->key == nullptr || !isDate(date->key)) {
            continue;
        }
        for (int t = 0; vqJsonNode* time = date->value.object->getNodeAt(t); ++t) {
            if (time->key == nullptr || !isTimeOfDay(time->key) || vqJson::Int64Of(time, 0) == 0) {
                continue;
            }
            auto* slot = new CForeignTeacherTimeInfo();
            // The time key has no seconds, so they are added: "2024-03-05" and "08:30" become
            // "2024-03-05 08:30:00". teacher_id and schedule keep 0, since nothing here sets them.
            slot->date_time_slot = vq_parse_date_time((std::string(date->key) + " " + time->key + ":00").c_str());
            slots.append(slot);
            // Drops the reference held since new, leaving the slot to the list.
            slot->release();
        }
    }
}
