#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CVQHttpClient.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class vqHttpParams;
class vqHttpResponse;
class vqJson;
class vqScheduleData;
class vqScheduleLessonInfo;
class vqScheduleSectionInfo;

// A screen's answer to a timetable request: 200 when the platform took it, else 400, and the value the
// screen gave with the request.
typedef void (cocos2d::CCObject::*SEL_ScheduleCallback)(int status, void* userData);
#define schedule_selector_reply(_SELECTOR) (SEL_ScheduleCallback)(&_SELECTOR)

// The subject lists of a school and the one object through which every timetable change is sent. A
// request raises the counted waiting indicator of the class-management screens once and lowers it exactly
// once: on its reply, or when it is cancelled or dropped with this object. The asking screen is held while
// its request runs and is answered only while someone else still holds it. UI thread only.
class vqScheduleMgrSubjectsInfo : public cocos2d::CCObject {
public:
    static constexpr int kStatusOk = 200;
    static constexpr int kStatusFailed = 400;
    using Slots = std::vector<std::pair<int, int>>;  // (week, section)

    static vqScheduleMgrSubjectsInfo* create();
    ~vqScheduleMgrSubjectsInfo() override;

    // Each returns false when nothing was sent (no API client, an empty subject, a kind without a path);
    // then nobody is ever called back.
    bool RequestCustomSubjects(cocos2d::CCObject* target, SEL_ScheduleCallback callback);
    bool RequestCommonSubjects(cocos2d::CCObject* target, SEL_ScheduleCallback callback);
    bool CreateSubject(cocos2d::CCObject* target, SEL_ScheduleCallback callback, void* userData,
                       const std::string& subject);
    bool RemoveSubject(cocos2d::CCObject* target, SEL_ScheduleCallback callback, void* userData,
                       const std::string& subject);
    bool AddLesson(Slots slots, const vqScheduleLessonInfo& lesson, cocos2d::CCObject* target,
                   SEL_ScheduleCallback callback, void* userData, int kind, int studentId);
    bool DeleteLesson(const vqScheduleLessonInfo& lesson, cocos2d::CCObject* target,
                      SEL_ScheduleCallback callback, int kind, int studentId);
    bool ModifyLesson(const vqScheduleLessonInfo& lesson, cocos2d::CCObject* target,
                      SEL_ScheduleCallback callback, int kind, int studentId);
    bool CreateSection(const vqScheduleSectionInfo& section, cocos2d::CCObject* target,
                       SEL_ScheduleCallback callback, void* userData);
    bool ModifySection(const vqScheduleSectionInfo& section, cocos2d::CCObject* target,
                       SEL_ScheduleCallback callback, void* userData);
    bool DeleteSection(int userId, const vqScheduleSectionInfo& section, cocos2d::CCObject* target,
                       SEL_ScheduleCallback callback, void* userData);
    bool ReferenceTimetable(const vqScheduleData& data, cocos2d::CCObject* target,
                            SEL_ScheduleCallback callback, int kind);

    // Drops every waiting request: each lowers the indicator and lets its screen go, unanswered.
    void CancelRequests();
    int PendingCount() const { return static_cast<int>(m_callers.size()); }

    // The path family of a kind ("/newtimetable/studentcourse/", ...); "" for a kind without one.
    static std::string LessonFamily(int kind);

    // Reply relays (UI thread).
    void OnStatusReply(int status, vqHttpResponse* response, void* userData);
    void OnSectionCreateReply(int status, vqHttpResponse* response, void* userData);
    void OnCustomSubjectsReply(int status, vqHttpResponse* response, void* userData);
    void OnCommonSubjectsReply(int status, vqHttpResponse* response, void* userData);

    int schoolId = 0;
    std::vector<std::string> customSubjects;
    std::vector<std::string> commonSubjects;
    bool customLoaded = false;
    bool commonLoaded = false;

private:
    struct Caller {
        cocos2d::CCObject* target = nullptr;
        SEL_ScheduleCallback callback = nullptr;
        void* userData = nullptr;
    };
    // A GET, or with form a form post, or with jsonForm a post of its one "json" field.
    bool Send(const std::string& path, SEL_HttpResponse relay, const Caller& caller,
              vqHttpParams* form = nullptr, vqJson* jsonForm = nullptr);
    intptr_t Remember(const Caller& caller);
    bool Track(bool sent, intptr_t id);
    void Finish(void* userData, int status);
    bool SendSubject(const char* path, cocos2d::CCObject* target, SEL_ScheduleCallback callback,
                     void* userData, const std::string& subject);
    static void FillList(std::vector<std::string>* list, int status, vqHttpResponse* response);

    std::map<intptr_t, Caller> m_callers;
    intptr_t m_nextId = 1;
};
