#pragma once

#include "engine/core/CCObject.h"
#include "features/timetable/public/vqScheduleCacheFile.h"
#include "runtime/CVQHttpClient.h"

#include <cstdint>
#include <string>
#include <vector>

class vqHttpResponse;
class vqJson;
class vqJsonNode;
class vqScheduleData;
class vqSectionTimeGaps;

// Hears what a read of a timetable brought.
class vqScheduleReadListener {
public:
    virtual ~vqScheduleReadListener() = default;
    // The document's lessons and the section times are the timetable's now, maxSection rows of it (at
    // least 8). guide: the timetable is empty and the guide picture tells how to fill it (a failed read
    // or a timetable of no kind shows an empty grid without it).
    virtual void OnTimetableRead(int maxSection, bool guide) = 0;
    // An empty class or pupil timetable may take over one of the document's reference candidates.
    virtual void OnReferenceCandidates() = 0;
};

// Reads the timetable the weekly grid shows: the GET of its kind (or the teacher's own week), the cache
// file, the lessons and section times, and for an empty class or pupil timetable the pupils whose
// timetables it may take over. A new read drops the one before, and a dropped read takes its waiting box
// and busy mark with it. UI thread only.
class vqScheduleTimetableRead : public cocos2d::CCObject {
public:
    static constexpr int kClassMode = 1;
    static constexpr int kTeacherMode = 2;
    static constexpr int kLeastSections = 8;

    // The document and section times are filled by every read; both are retained.
    static vqScheduleTimetableRead* create(vqScheduleData* data, vqSectionTimeGaps* sectionTimes,
                                           vqScheduleCacheFile cache);
    ~vqScheduleTimetableRead() override;

    // The listener is not held: an owner that goes cancels the read and sets no listener first, since the
    // HTTP client keeps the read alive until its answer.
    void SetListener(vqScheduleReadListener* listener) { m_listener = listener; }
    // Mode 1 reads by the document's kind (1 and 2 a pupil's week, 8 and 32 a class's); a kind without a
    // timetable sends nothing and shows an empty one. Mode 2 reads the teacher's own week.
    void Load(int mode, int classId, int userId, int targetUserId);
    // Drops the read on its way, if any.
    void Cancel();
    // Raised by every Load: a reply to a request made for an earlier load belongs to another timetable.
    int64_t LoadNumber() const { return m_loadNumber; }
    bool IsReading() const { return m_pending; }

    void OnTimetableReply(int status, vqHttpResponse* response, void* userData);
    void OnStudentListReply(int status, vqHttpResponse* response, void* userData);

private:
    vqScheduleTimetableRead(vqScheduleData* data, vqSectionTimeGaps* sectionTimes, vqScheduleCacheFile cache);
    bool Send(const std::string& path, SEL_HttpResponse handler);
    bool Answered(void* userData);
    void ShowLessons(const std::vector<vqJsonNode*>* lessons);
    void ShowEmpty(bool guide);

    vqScheduleData* m_data;
    vqSectionTimeGaps* m_sectionTimes;
    vqScheduleCacheFile m_cache;
    vqScheduleReadListener* m_listener = nullptr;
    int m_mode = kClassMode;
    int m_classId = 0;
    int m_userId = 0;
    int64_t m_loadNumber = 0;
    bool m_pending = false;
};
