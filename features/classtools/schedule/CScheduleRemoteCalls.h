#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CVQHttpClient.h"

#include <string>

class vqJson;

// The older timetable's two remote calls on the school service and its members of the shared cache file:
// one member per timetable under "%d_%d" of its class and teacher (the unused id 0).
class CScheduleRemoteCalls {
public:
    static constexpr const char* kPath = "/rest/school/client.ashx";
    // The member of a save's parameters that holds the lessons.
    static constexpr const char* kLessons = "course_seq_item";
    enum StudioType { kClassTimetable = 1, kTeacherTimetable = 2 };

    static std::string CacheKey(int classId, int teacherId);
    // "get_time_table" with {"class_id"}, or {"teacher_id"} when there is no class; false when not sent.
    static bool RequestTimetable(int classId, int teacherId, cocos2d::CCObject* target, SEL_HttpResponse callback);
    // "save_time_table" with the lessons of params (written without names), then the school, the kind and
    // the timetable's id.
    static bool SaveTimetable(vqJson& params, int schoolId, int classId, int teacherId, cocos2d::CCObject* target,
                              SEL_HttpResponse callback);
    // This design's member of the cache document for the timetable, or null. A member that does not hold an
    // array "v" (another design's, under the same key) counts as none.
    static vqJson* FindCached(vqJson& cache, int classId, int teacherId);
    // Keeps the checked reply, without "rid", "c" and "msg", as the timetable's member of the cache file.
    static bool StoreReply(int classId, int teacherId, vqJson& reply);
    // The timetable's member of the file is older than the server's copy: it is not drawn until a reply
    // replaces it. Kept for the login.
    static void MarkStale(int classId, int teacherId);
    // Keeps the lessons of saved (written with their names) as the timetable's member of the cache file.
    static bool StoreLessons(int classId, int teacherId, vqJson& saved);
};
