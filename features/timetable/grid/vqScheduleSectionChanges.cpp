/*
 * Sends a section's addition, deletion or new times to the platform and applies the answer to the
 * local timetable. Each request carries the read's load number as its user data, and the reply
 * handlers pass it to Ended, which makes way for the next change and tells whether the reply still
 * belongs to the current load. Adding and deleting touch local data only after an accepted reply,
 * while new times go into the section table at once and are put back on refusal. m_section,
 * m_oldStart and m_oldEnd describe the one change in flight.
 */
#include "features/timetable/grid/vqScheduleSectionChanges.h"

#include "engine/core/CCArray.h"
#include "features/timetable/grid/vqScheduleTimetableRead.h"
#include "features/timetable/records/vqLessonGaps.h"
#include "features/timetable/records/vqScheduleData.h"
#include "features/timetable/records/vqScheduleLessonInfo.h"
#include "features/timetable/records/vqSectionTimeGaps.h"
#include "features/timetable/requests/vqScheduleMgrSubjectsInfo.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"

namespace {

void Tell(const char* key) {
    GetDialogServices().ShowMessageBox(GetRscString(key, ""), {{"@btntxt_ok", vqAnswers::kOk}});
}

// SetTimes accepts only these kinds, and only for them does a deletion also remove the section
// from the time table.
bool IsClassKind(int kind) {
    return kind == 8 || kind == 32;
}

std::string TextOr(const char* text, const char* fallback) {
    return text ? text : fallback;
}

}  // namespace

vqScheduleSectionChanges* vqScheduleSectionChanges::create(vqScheduleData* data,
                                                           vqSectionTimeGaps* sectionTimes,
                                                           vqScheduleTimetableRead* read) {
    auto* changes = new vqScheduleSectionChanges(data, sectionTimes, read);
    changes->autorelease();
    return changes;
}

vqScheduleSectionChanges::vqScheduleSectionChanges(vqScheduleData* data, vqSectionTimeGaps* sectionTimes,
                                                   vqScheduleTimetableRead* read)
    : m_data(data), m_sectionTimes(sectionTimes), m_read(read) {
    m_data->retain();
    m_sectionTimes->retain();
    m_read->retain();
}

vqScheduleSectionChanges::~vqScheduleSectionChanges() {
    m_read->release();
    m_sectionTimes->release();
    m_data->release();
}

// The number is carried inside the pointer value and is only compared, never dereferenced.
void* vqScheduleSectionChanges::LoadTag() const {
    return reinterpret_cast<void*>(static_cast<intptr_t>(m_read->LoadNumber()));
}

bool vqScheduleSectionChanges::AddSection(int maxSection) {
    if (m_changing)
        return false;
    // With 19 sections the request is for section 20 and goes out; with 20 it would be for 21, so
    // the message is shown instead.
    if (maxSection + 1 > kMostSections) {
        Tell("@schedule_toomanycourse");
        return false;
    }
    vqScheduleSectionInfo section;
    section.classId = m_data->classId;
    section.sectionId = maxSection + 1;
    if (!m_data->requests->CreateSection(
            section, this, schedule_selector_reply(vqScheduleSectionChanges::OnSectionAdded), LoadTag()))
        return false;
    // Set only once the request was taken, so a send that failed does not block later changes.
    m_changing = true;
    m_section = section.sectionId;
    return true;
}

bool vqScheduleSectionChanges::DeleteSection(int sectionNumber, int targetUserId, int signedInUserId) {
    if (m_changing)
        return false;
    vqScheduleSectionInfo section;
    section.classId = m_data->classId;
    section.sectionId = sectionNumber;
    if (!m_data->requests->DeleteSection(targetUserId ? targetUserId : signedInUserId, section, this,
                                         schedule_selector_reply(vqScheduleSectionChanges::OnSectionDeleted),
                                         LoadTag()))
        return false;
    m_changing = true;
    m_section = sectionNumber;
    return true;
}

bool vqScheduleSectionChanges::SetTimes(int section, const std::string& start, const std::string& end) {
    if (!IsClassKind(m_data->kind)) {
        Tell("@schedule_master_only_modify");
        return false;
    }
    if (m_sectionTimes->IsOverlapping(section, start, end)) {
        Tell("@schedule_time_repeat");
        return false;
    }
    return SendTimes(section, start, end);
}

bool vqScheduleSectionChanges::ClearTimes(int section) {
    return SendTimes(section, "", vqSectionTimeGaps::kClearedEnd);
}

bool vqScheduleSectionChanges::SendTimes(int sectionNumber, const std::string& start,
                                         const std::string& end) {
    if (m_changing)
        return false;
    // Copied before SetTimes below overwrites the table, because OnSectionTimesSet restores them
    // on refusal. A missing start becomes empty and a missing end kClearedEnd, the same pair that
    // ClearTimes writes.
    const std::string oldStart = TextOr(m_sectionTimes->GetStartTime(sectionNumber), "");
    const std::string oldEnd =
        TextOr(m_sectionTimes->GetEndTime(sectionNumber), vqSectionTimeGaps::kClearedEnd);
    vqScheduleSectionInfo section;
    section.classId = m_data->classId;
    section.sectionId = sectionNumber;
    // A cleared section sends no times at all.
    section.startTime = start;
    section.endTime = start.empty() ? "" : end;
    if (!m_data->requests->ModifySection(
            section, this, schedule_selector_reply(vqScheduleSectionChanges::OnSectionTimesSet), LoadTag()))
        return false;
    m_changing = true;
    m_section = sectionNumber;
    m_oldStart = oldStart;
    m_oldEnd = oldEnd;
    m_sectionTimes->SetTimes(sectionNumber, start, end);
    return true;
}

bool vqScheduleSectionChanges::Ended(void* userData) {
    // Cleared even for a reply from an earlier load, otherwise no further change could be sent.
    m_changing = false;
    return userData == LoadTag();
}

void vqScheduleSectionChanges::OnSectionAdded(int status, void* userData) {
    if (!Ended(userData))
        return;
    // A refused change (a pupil's tap, a section the platform would not take) is told, not dropped.
    if (status != vqScheduleMgrSubjectsInfo::kStatusOk) {
        Tell("@schedule_change_refused");
        return;
    }
    if (m_listener)
        m_listener->OnSectionsChanged(m_section);
}

void vqScheduleSectionChanges::OnSectionDeleted(int status, void* userData) {
    if (!Ended(userData))
        return;
    if (status != vqScheduleMgrSubjectsInfo::kStatusOk) {
        Tell("@schedule_change_refused");
        return;
    }
    if (IsClassKind(m_data->kind))
        m_sectionTimes->RemoveSection(m_section);
    // The lessons are renumbered before the listener is told, because the grid looks them up by
    // section when it is rebuilt. Deleting section 9 then reports 8 rows.
    RemoveSectionLessons(m_data->lessons, m_section);
    if (m_listener)
        m_listener->OnSectionsChanged(m_section - 1);
}

void vqScheduleSectionChanges::OnSectionTimesSet(int status, void* userData) {
    if (!Ended(userData))
        return;
    if (status != vqScheduleMgrSubjectsInfo::kStatusOk) {
        // Reached only while the load is unchanged, so the old times go back into the table they
        // came from.
        m_sectionTimes->SetTimes(m_section, m_oldStart, m_oldEnd);
        Tell("@schedule_change_refused");
    }
    if (m_listener)
        m_listener->OnSectionTimesShown(m_section);
}

void vqScheduleSectionChanges::RemoveSectionLessons(cocos2d::CCArray* lessons, int section) {
    if (section == -1) {
        lessons->removeAllObjects();
        return;
    }
    // Runs from the end because a removal shifts the later indices. Deleting section 3 drops its
    // lessons, turns a lesson of section 5 into 4 and leaves section 2 alone; an empty array never
    // enters the loop.
    for (unsigned i = lessons->count(); i-- > 0;) {
        auto* lesson = static_cast<vqScheduleLessonInfo*>(lessons->objectAtIndex(i));
        if (lesson->section == section)
            lessons->removeObjectAtIndex(i);
        else if (lesson->section > section)
            --lesson->section;
    }
}
