/*
 * Sends the load and save requests for a timetable and keeps its copy in the shared cache file.
 * Both sides name a timetable by its class and teacher ids, where a non-zero class id takes
 * precedence in the requests. A set kept with the login session marks timetables whose cached copy
 * is out of date: MarkStale adds to it, FindCached hides marked copies, and StoreReply removes the
 * mark once a fresh reply is stored.
 */
#include "features/classtools/schedule/CScheduleRemoteCalls.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqSessionAttachment.h"
#include "base/vqJson.h"
#include "features/classtools/public/CScheduleLessonInfo.h"
#include "features/timetable/public/vqScheduleCacheFile.h"

#include <cstdio>
#include <memory>
#include <set>

namespace {

// The timetables whose cached members the server's copy has overtaken.
struct vqStaleTimetables {
    std::set<std::string> keys;
};

CVQHttpClient* ApiClient() {
    vqApiSvr* server = vqApp::GetApiSvr();
    return server ? server->GetApiSocket() : nullptr;
}

}  // namespace

std::string CScheduleRemoteCalls::CacheKey(int classId, int teacherId) {
    // Two ints of at most 11 characters, the underscore and the terminator need 24 bytes. Class 12
    // gives "12_0", teacher 34 gives "0_34".
    char key[32];
    std::snprintf(key, sizeof key, "%d_%d", classId, teacherId);
    return key;
}

bool CScheduleRemoteCalls::RequestTimetable(int classId, int teacherId, cocos2d::CCObject* target,
                                            SEL_HttpResponse callback) {
    CVQHttpClient* client = ApiClient();
    if (!client)
        return false;
    vqJson params;
    if (classId != 0)
        params.setInt("class_id", classId);
    else
        params.setInt("teacher_id", teacherId);
    return client->CallRpc(kPath, "get_time_table", &params, target, callback, nullptr);
}

bool CScheduleRemoteCalls::SaveTimetable(vqJson& params, int schoolId, int classId, int teacherId,
                                         cocos2d::CCObject* target, SEL_HttpResponse callback) {
    CVQHttpClient* client = ApiClient();
    if (!client)
        return false;
    // The caller's params are extended in place and are expected to hold the lessons already.
    params.setInt("school_id", schoolId);
    const bool ofClass = classId != 0;
    params.setInt("studio_type", ofClass ? kClassTimetable : kTeacherTimetable);
    if (ofClass)
        params.setInt("class_id", classId);
    else
        params.setInt("teacher_id", teacherId);
    return client->CallRpc(kPath, "save_time_table", &params, target, callback, nullptr);
}

void CScheduleRemoteCalls::MarkStale(int classId, int teacherId) {
    if (vqStaleTimetables* stale = GetSessionAttachment<vqStaleTimetables>())
        stale->keys.insert(CacheKey(classId, teacherId));
}

vqJson* CScheduleRemoteCalls::FindCached(vqJson& cache, int classId, int teacherId) {
    const std::string key = CacheKey(classId, teacherId);
    vqStaleTimetables* stale = GetSessionAttachment<vqStaleTimetables>();
    // A marked timetable looks uncached, which makes the view ask the server instead of drawing
    // old lessons.
    if (stale && stale->keys.count(key))
        return nullptr;
    vqJson* member = cache.getObject(key.c_str(), false);
    return member && member->getArray("v") ? member : nullptr;
}

bool CScheduleRemoteCalls::StoreReply(int classId, int teacherId, vqJson& reply) {
    // Works on a copy because the view goes on to draw the caller's reply, which has to stay
    // whole.
    std::unique_ptr<vqJson> copy(reply.clone());
    if (!copy)
        return false;
    for (const char* key : {"rid", "c", "msg"})
        copy->remove(key, true);
    const std::string key = CacheKey(classId, teacherId);
    if (!vqScheduleCacheFile().StoreMember(key, *copy))
        return false;
    // Cleared after the write succeeded; if the write fails, the old member is still in the file
    // and the mark has to stay.
    if (vqStaleTimetables* stale = GetSessionAttachment<vqStaleTimetables>())
        stale->keys.erase(key);
    return true;
}

bool CScheduleRemoteCalls::StoreLessons(int classId, int teacherId, vqJson& saved) {
    // saved holds the lessons' array alone: its text is the member under the key "v".
    const std::string prefix = std::string("{\"") + kLessons + "\":";
    std::string text;
    vqJson member;
    // Renames the outer key in the text: {"course_seq_item":[...]} loses its prefix, and the
    // remaining [...]} behind {"v": gives {"v":[...]}. The rfind at position 0 tests that the text
    // starts with the prefix; if the array is missing or the text is laid out differently, nothing
    // is stored.
    if (!saved.getArray(kLessons) || !saved.toString(&text) || text.rfind(prefix, 0) != 0 ||
        !member.parse(("{\"v\":" + text.substr(prefix.size())).c_str()))
        return false;
    return vqScheduleCacheFile().StoreMember(CacheKey(classId, teacherId), member);
}
