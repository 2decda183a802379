#pragma once

#include "engine/core/CCRetained.h"

#include <string>

class CMoocType;

// The filter of one course list, copied by value.
class CMoocListParam {
public:
    void CopyFrom(const CMoocListParam& other) { *this = other; }
    // The title of a list screen with this filter.
    std::string GetTitle() const;

    int id = 0;
    int userId = 0;
    int type = 0;
    int tag = 0;
    int gradeCode = 0;
    int province = 0;
    int city = 0;
    int county = 0;
    int schoolId = 0;
    bool collect = false;
    bool isBuy = false;
    bool withPicker = false;
    bool withPoster = false;
    bool withManagerMenu = true;
    // The type tree of the screen that made the filter; not owned.
    const cocos2d::CCRetainedList<CMoocType>* types = nullptr;

private:
    std::string ownerText() const;
    std::string placeText() const;
    std::string typeText() const;
    const char* stateKey() const;
};
