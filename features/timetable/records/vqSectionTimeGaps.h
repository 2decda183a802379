#pragma once

#include "engine/core/CCObject.h"

#include <map>
#include <string>

class vqJson;

// The start and end time ("hh:mm") of each section of the shown timetable. UI thread only.
class vqSectionTimeGaps : public cocos2d::CCObject {
public:
    // A section whose time was cleared ends at the earliest hour the time picker offers.
    static constexpr const char* kClearedEnd = "06:00";

    static vqSectionTimeGaps* create();

    void Clear();
    // Replaces the table with the "Sections" of a timetable reply; sections without a start are left out.
    bool ParseSections(const vqJson& data);
    // Gives an unknown section an end of kClearedEnd and an empty start; a known one stays as it is.
    bool EnsureSection(int section);
    // Null when the section has no entry, which differs from a cleared start "".
    const char* GetStartTime(int section) const;
    const char* GetEndTime(int section) const;
    void SetTimes(int section, const std::string& start, const std::string& end);
    void RemoveSection(int section);
    // Whether start-end meets another section's range. The texts are compared byte by byte, which orders
    // "hh:mm" correctly; ranges that only touch do not overlap.
    bool IsOverlapping(int section, const std::string& start, const std::string& end) const;

    std::map<int, std::string> startTimes;
    std::map<int, std::string> endTimes;
};
