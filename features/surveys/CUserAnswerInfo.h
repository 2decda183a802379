#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>

class vqJson;

// One respondent of the answer export: who they are, where they belong and what they answered, filled from
// the replies as they come. Numbers start at 0 and texts empty; a failed reply leaves its fields so.
class CUserAnswerInfo : public cocos2d::CCObject {
public:
    explicit CUserAnswerInfo(int userId) : userId(userId) {}

    // The "answers" object of the answer sheet.
    void ReadAnswers(vqJson* answers);
    // The "zone" array of the respondent's zones: the class, the school and the first zone's region.
    void ReadZones(vqJson* reply);
    // "user_info_ext" of the profile.
    void ReadProfile(vqJson* profile);
    // Whether the zones named a school by id only.
    bool NeedsSchoolName() const { return schoolId > 0 && schoolName.empty(); }

    int userId = 0;
    int role = 0;
    std::string name;
    int cityId = 0;
    int countyId = 0;
    int provinceId = 0;
    int classId = 0;
    std::string className;
    int schoolId = 0;
    std::string schoolName;
    int64_t submitTime = 0;
    std::string answers;
};
