#include "features/timetable/requests/vqScheduleMgrSubjectsInfo.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/timetable/records/vqScheduleData.h"
#include "features/timetable/records/vqScheduleLessonInfo.h"
#include "features/timetable/records/vqLessonGaps.h"
#include "runtime/vqReplyChecks.h"

namespace {

constexpr const char* kStudentFamily = "/newtimetable/studentcourse/";
constexpr const char* kClassFamily = "/newtimetable/classcourse/";
constexpr const char* kTeacherFamily = "/newtimetable/teachercourse/";

void ShowWaiting() {
    vqClassMgrWaiting::Show(cocos2d::ccWHITE, cocos2d::ccBLACK);
}

// The reply when it arrived with 200 and parses, its result ("result", else "code") read as "result".
vqJson* ParsedReply(int status, vqHttpResponse* response) {
    if (status != 200 || !response)
        return nullptr;
    vqJson* reply = response->getJson();
    if (reply)
        NormalizeReplyResult(reply);
    return reply;
}

vqJson* GoodReply(int status, vqHttpResponse* response) {
    vqJson* reply = ParsedReply(status, response);
    return reply && reply->getInt("result", -1) == 0 ? reply : nullptr;
}

bool IsStudentKind(int kind) {
    return kind == 1 || kind == 2;
}
bool IsClassKind(int kind) {
    return kind == 8 || kind == 32;
}

void AddClassIds(vqJson& form, const vqScheduleLessonInfo& lesson) {
    std::vector<int> ids;
    for (const vqLessonClassInfo& entry : lesson.classes)
        ids.push_back(entry.classId);
    form.addIntVector("ClassIds", &ids);
}

}  // namespace

vqScheduleMgrSubjectsInfo* vqScheduleMgrSubjectsInfo::create() {
    auto* info = new vqScheduleMgrSubjectsInfo();
    info->autorelease();
    return info;
}

vqScheduleMgrSubjectsInfo::~vqScheduleMgrSubjectsInfo() {
    // The client holds this object while a request runs, so what is left here was dropped unanswered.
    for (auto& [id, caller] : m_callers) {
        vqClassMgrWaiting::Hide();
        CC_SAFE_RELEASE(caller.target);
    }
}

std::string vqScheduleMgrSubjectsInfo::LessonFamily(int kind) {
    if (IsStudentKind(kind))
        return kStudentFamily;
    if (IsClassKind(kind))
        return kClassFamily;
    return kind == 16 ? kTeacherFamily : "";
}

intptr_t vqScheduleMgrSubjectsInfo::Remember(const Caller& caller) {
    const intptr_t id = m_nextId++;
    m_callers[id] = caller;
    CC_SAFE_RETAIN(caller.target);
    return id;
}

bool vqScheduleMgrSubjectsInfo::Track(bool sent, intptr_t id) {
    if (!sent) {
        vqClassMgrWaiting::Hide();
        CC_SAFE_RELEASE(m_callers[id].target);
        m_callers.erase(id);
    }
    return sent;
}

bool vqScheduleMgrSubjectsInfo::Send(const std::string& path, SEL_HttpResponse relay, const Caller& caller,
                                     vqHttpParams* form, vqJson* jsonForm) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return false;
    const intptr_t id = Remember(caller);
    // Raised before the client can answer, so that the reply's lowering always finds it.
    ShowWaiting();
    void* tag = reinterpret_cast<void*>(id);
    const bool sent = form ? client->PostForm(path.c_str(), this, relay, tag, true, form)
                           : client->Request(path.c_str(), this, relay, tag, jsonForm);
    return Track(sent, id);
}

void vqScheduleMgrSubjectsInfo::Finish(void* userData, int status) {
    const auto found = m_callers.find(reinterpret_cast<intptr_t>(userData));
    if (found == m_callers.end())
        return;
    vqClassMgrWaiting::Hide();
    const Caller caller = found->second;
    m_callers.erase(found);
    // A screen held only by this request was closed meanwhile.
    if (caller.target && caller.callback && caller.target->retainCount() > 1)
        (caller.target->*caller.callback)(status, caller.userData);
    CC_SAFE_RELEASE(caller.target);
}

void vqScheduleMgrSubjectsInfo::CancelRequests() {
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
    std::map<intptr_t, Caller> dropped;
    dropped.swap(m_callers);
    for (auto& [id, caller] : dropped) {
        vqClassMgrWaiting::Hide();
        CC_SAFE_RELEASE(caller.target);
    }
}

bool vqScheduleMgrSubjectsInfo::RequestCustomSubjects(cocos2d::CCObject* target,
                                                      SEL_ScheduleCallback callback) {
    customLoaded = false;
    return Send("/newtimetable/subject/custom",
                httpresponse_selector(vqScheduleMgrSubjectsInfo::OnCustomSubjectsReply),
                {target, callback, nullptr});
}

bool vqScheduleMgrSubjectsInfo::RequestCommonSubjects(cocos2d::CCObject* target,
                                                      SEL_ScheduleCallback callback) {
    commonLoaded = false;
    return Send("/newtimetable/subject/common?Schoolid=" + std::to_string(schoolId),
                httpresponse_selector(vqScheduleMgrSubjectsInfo::OnCommonSubjectsReply),
                {target, callback, nullptr});
}

bool vqScheduleMgrSubjectsInfo::SendSubject(const char* path, cocos2d::CCObject* target,
                                            SEL_ScheduleCallback callback, void* userData,
                                            const std::string& subject) {
    if (subject.empty())
        return false;
    vqHttpParams params;
    params.add("subject", subject.c_str());
    return Send(path, httpresponse_selector(vqScheduleMgrSubjectsInfo::OnStatusReply),
                {target, callback, userData}, &params);
}

bool vqScheduleMgrSubjectsInfo::CreateSubject(cocos2d::CCObject* target, SEL_ScheduleCallback callback,
                                              void* userData, const std::string& subject) {
    return SendSubject("/newtimetable/subject/create", target, callback, userData, subject);
}

bool vqScheduleMgrSubjectsInfo::RemoveSubject(cocos2d::CCObject* target, SEL_ScheduleCallback callback,
                                              void* userData, const std::string& subject) {
    return SendSubject("/newtimetable/subject/remove", target, callback, userData, subject);
}

bool vqScheduleMgrSubjectsInfo::AddLesson(Slots slots, const vqScheduleLessonInfo& lesson,
                                          cocos2d::CCObject* target, SEL_ScheduleCallback callback,
                                          void* userData, int kind, int studentId) {
    const std::string family = LessonFamily(kind);
    if (family.empty())
        return false;
    vqJson form;
    for (const auto& [week, section] : slots) {
        auto* slot = new vqJson();
        slot->setInt("Week", week);
        slot->setInt("Section", section);
        form.appendObjectToArray("WeekSection", slot, true);
    }
    if (slots.empty())
        form.setEmptyArray("WeekSection");
    form.setStdString("Subject", lesson.subject);
    if (kind == 16) {
        AddClassIds(form, lesson);
    } else {
        form.setInt("TeacherId", lesson.teacherId);
        form.setInt("ClassId", lesson.classId);
        if (IsStudentKind(kind))
            form.setInt("StudentId", studentId);
    }
    return Send(family + "create", httpresponse_selector(vqScheduleMgrSubjectsInfo::OnStatusReply),
                {target, callback, userData}, nullptr, &form);
}

bool vqScheduleMgrSubjectsInfo::DeleteLesson(const vqScheduleLessonInfo& lesson, cocos2d::CCObject* target,
                                             SEL_ScheduleCallback callback, int kind, int studentId) {
    const std::string family = LessonFamily(kind);
    if (family.empty())
        return false;
    vqHttpParams params;
    if (kind != 16)
        params.addInt("ClassId", lesson.classId);
    params.addInt("Week", lesson.week);
    params.addInt("Section", lesson.section);
    if (IsStudentKind(kind))
        params.addInt("studentid", studentId);
    return Send(family + "delete", httpresponse_selector(vqScheduleMgrSubjectsInfo::OnStatusReply),
                {target, callback, nullptr}, &params);
}

bool vqScheduleMgrSubjectsInfo::ModifyLesson(const vqScheduleLessonInfo& lesson, cocos2d::CCObject* target,
                                             SEL_ScheduleCallback callback, int kind, int studentId) {
    const std::string family = LessonFamily(kind);
    if (family.empty())
        return false;
    if (kind == 16) {
        vqJson form;
        form.setInt("Week", lesson.week);
        form.setInt("Section", lesson.section);
        form.setStdString("Subject", lesson.subject);
        AddClassIds(form, lesson);
        return Send(family + "modify", httpresponse_selector(vqScheduleMgrSubjectsInfo::OnStatusReply),
                    {target, callback, nullptr}, nullptr, &form);
    }
    vqHttpParams params;
    params.addInt("ClassId", lesson.classId);
    params.addInt("Week", lesson.week);
    params.addInt("Section", lesson.section);
    params.add("Subject", lesson.subject.c_str());
    params.addInt("TeacherId", lesson.teacherId);
    if (IsStudentKind(kind))
        params.addInt("StudentId", studentId);
    return Send(family + "modify", httpresponse_selector(vqScheduleMgrSubjectsInfo::OnStatusReply),
                {target, callback, nullptr}, &params);
}

bool vqScheduleMgrSubjectsInfo::CreateSection(const vqScheduleSectionInfo& section, cocos2d::CCObject* target,
                                              SEL_ScheduleCallback callback, void* userData) {
    vqHttpParams params;
    params.addInt("classid", section.classId);
    params.addInt("sectionid", section.sectionId);
    params.add("starttime", section.startTime.c_str());
    params.add("endtime", section.endTime.c_str());
    return Send("/newtimetable/section/create",
                httpresponse_selector(vqScheduleMgrSubjectsInfo::OnSectionCreateReply),
                {target, callback, userData}, &params);
}

bool vqScheduleMgrSubjectsInfo::ModifySection(const vqScheduleSectionInfo& section, cocos2d::CCObject* target,
                                              SEL_ScheduleCallback callback, void* userData) {
    vqHttpParams params;
    params.addInt("classid", section.classId);
    params.addInt("sectionid", section.sectionId);
    params.add("starttime", section.startTime.c_str());
    params.add("endtime", section.endTime.c_str());
    return Send("/newtimetable/section/modify",
                httpresponse_selector(vqScheduleMgrSubjectsInfo::OnStatusReply), {target, callback, userData},
                &params);
}

bool vqScheduleMgrSubjectsInfo::DeleteSection(int userId, const vqScheduleSectionInfo& section,
                                              cocos2d::CCObject* target, SEL_ScheduleCallback callback,
                                              void* userData) {
    vqHttpParams params;
    params.addInt("Userid", userId);
    params.addInt("Classid", section.classId);
    params.addInt("sectionid", section.sectionId);
    return Send("/newtimetable/section/casdelete",
                httpresponse_selector(vqScheduleMgrSubjectsInfo::OnStatusReply), {target, callback, userData},
                &params);
}

bool vqScheduleMgrSubjectsInfo::ReferenceTimetable(const vqScheduleData& data, cocos2d::CCObject* target,
                                                   SEL_ScheduleCallback callback, int kind) {
    vqHttpParams params;
    params.addInt("RefUserId", data.refUserId);
    if (IsStudentKind(kind))
        params.addInt("TargetUserId", data.targetUserId);
    else if (IsClassKind(kind))
        params.addInt("ClassId", data.classId);
    else
        return false;
    return Send(LessonFamily(kind) + "reference",
                httpresponse_selector(vqScheduleMgrSubjectsInfo::OnStatusReply), {target, callback, nullptr},
                &params);
}

void vqScheduleMgrSubjectsInfo::OnStatusReply(int status, vqHttpResponse* response, void* userData) {
    Finish(userData, GoodReply(status, response) ? kStatusOk : kStatusFailed);
}

void vqScheduleMgrSubjectsInfo::OnSectionCreateReply(int status, vqHttpResponse* response, void* userData) {
    Finish(userData, GoodReply(status, response) ? kStatusOk : kStatusFailed);
}

void vqScheduleMgrSubjectsInfo::FillList(std::vector<std::string>* list, int status,
                                         vqHttpResponse* response) {
    list->clear();
    vqJson* reply = GoodReply(status, response);
    if (!reply)
        return;
    const std::vector<vqJsonNode*>* names = reply->getArray("data");
    if (!names)
        return;
    for (const vqJsonNode* name : *names)
        list->push_back(name->kind == vqJsonNode::kString && name->text ? name->text : "");
}

void vqScheduleMgrSubjectsInfo::OnCustomSubjectsReply(int status, vqHttpResponse* response, void* userData) {
    customLoaded = true;
    FillList(&customSubjects, status, response);
    Finish(userData, GoodReply(status, response) ? kStatusOk : kStatusFailed);
}

void vqScheduleMgrSubjectsInfo::OnCommonSubjectsReply(int status, vqHttpResponse* response, void* userData) {
    FillList(&commonSubjects, status, response);
    Finish(userData, GoodReply(status, response) ? kStatusOk : kStatusFailed);
}
