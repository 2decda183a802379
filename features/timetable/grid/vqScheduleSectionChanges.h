#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>

namespace cocos2d {
class CCArray;
}
class vqScheduleData;
class vqScheduleTimetableRead;
class vqSectionTimeGaps;

// Hears the section changes the platform took.
class vqScheduleSectionListener {
public:
    virtual ~vqScheduleSectionListener() = default;
    // A section was added or the last one deleted: the grid is built again with maxSection rows.
    virtual void OnSectionsChanged(int maxSection) = 0;
    // The section's times in the section table are what its row shows now (taken or put back).
    virtual void OnSectionTimesShown(int section) = 0;
};

// The section changes of the shown timetable: adding a section after the last, deleting the last one and
// setting or clearing a section's times. One change is on its way at a time, and its answer acts only on
// the timetable it was made for: a reply that comes after another load changes nothing. UI thread only.
class vqScheduleSectionChanges : public cocos2d::CCObject {
public:
    static constexpr int kMostSections = 20;

    // The document, the section table and the read (whose load number tells the timetables apart) are
    // retained.
    static vqScheduleSectionChanges* create(vqScheduleData* data, vqSectionTimeGaps* sectionTimes,
                                            vqScheduleTimetableRead* read);
    ~vqScheduleSectionChanges() override;
    // The listener is not held: an owner that goes sets no listener first, since a change on its way keeps
    // this object alive until its answer.
    void SetListener(vqScheduleSectionListener* listener) { m_listener = listener; }

    // Each returns false when nothing was sent: another change is on its way, the table is full (told),
    // or there is no API client.
    bool AddSection(int maxSection);
    // targetUserId: whose timetable is shown; 0 stands for the signed-in user.
    bool DeleteSection(int section, int targetUserId, int signedInUserId);
    // The time picker's OK: true when the change was sent and the picker may close; false when a message
    // says why the times cannot be taken, or another change is still on its way.
    bool SetTimes(int section, const std::string& start, const std::string& end);
    // The picker's clear: the section keeps no time.
    bool ClearTimes(int section);
    bool IsChanging() const { return m_changing; }

    // Removes the lessons of a section and moves those of later sections up by one; -1 removes all.
    static void RemoveSectionLessons(cocos2d::CCArray* lessons, int section);

    void OnSectionAdded(int status, void* userData);
    void OnSectionDeleted(int status, void* userData);
    void OnSectionTimesSet(int status, void* userData);

private:
    vqScheduleSectionChanges(vqScheduleData* data, vqSectionTimeGaps* sectionTimes,
                             vqScheduleTimetableRead* read);
    bool SendTimes(int section, const std::string& start, const std::string& end);
    // The change ended; true when its timetable is still the one shown.
    bool Ended(void* userData);
    void* LoadTag() const;

    vqScheduleData* m_data;
    vqSectionTimeGaps* m_sectionTimes;
    vqScheduleTimetableRead* m_read;
    vqScheduleSectionListener* m_listener = nullptr;
    bool m_changing = false;
    int m_section = 0;
    int m_maxSection = 0;
    std::string m_oldStart;
    std::string m_oldEnd;
};
