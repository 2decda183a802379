#include "features/foreignteacher/records/CForeignTeacherClassInfo.h"

#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "features/foreignteacher/records/CForeignTeacherCourseInfo.h"
#include "features/foreignteacher/records/CForeignTeacherStudentInfo.h"
#include "features/foreignteacher/records/vqForeignTeacherObjects.h"
#include "features/foreignteacher/requests/vqForeignTeacherRequest.h"
#include "app/public/vqShellServices.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqUrlKinds.h"

namespace ft = vqForeignTeacherRequest;
using Class = CForeignTeacherClassInfo;

namespace {

constexpr int kClick = 2001;
// A link is an address, not a document.
constexpr size_t kMostLinkBytes = 8192;

}  // namespace

Class::~CForeignTeacherClassInfo() {
    if (course) {
        course->ForgetClass(this);
    }
}

Class* Class::CreateWithJson(vqJson* json) { return vqForeignTeacherObjects::Create<Class>(json); }

bool Class::InitWithJson(vqJson* json) {
    if (json == nullptr) {
        return false;
    }
    id = json->getInt64("id", 0);
    order_id = json->getInt64("order_id", 0);
    start_time = vq_parse_date_time(json->getString("start_time", ""));
    end_time = vq_parse_date_time(json->getString("end_time", ""));
    attendance = json->getInt("attendance", 0);
    price = json->getInt("price", 0);
    video = json->getString("video", "");
    teacher.reset(CForeignTeacherTeacherInfo::CreateWithJson(json->getObject("teacher", false)));
    student.reset(CForeignTeacherStudentInfo::CreateWithJson(json->getObject("student", false)));
    CForeignTeacherCourseInfo* own = CForeignTeacherCourseInfo::CreateWithJson(json->getObject("course", false));
    if (own != nullptr) {
        own->fb_order_id = order_id;
    }
    SetCourse(own);
    return true;
}

void Class::SetCourse(CForeignTeacherCourseInfo* newCourse) {
    if (newCourse == course.get()) {
        return;
    }
    if (course) {
        course->ForgetClass(this);
    }
    course.reset(newCourse);
    if (course) {
        course->AddClass(this);
    }
}

bool Class::HasEnded() const { return end_time < vq_now(); }

CForeignTeacherLessonInfo* Class::GetLesson() {
    if (attendance == 4 || attendance == 5 || (HasEnded() && attendance != 2 && attendance != 3) || !course ||
        course->GetClasses().empty()) {
        return &lesson;
    }
    size_t earlier = 0;
    for (const Class* other : course->GetClasses()) {
        const bool active = (!other->HasEnded() || other->attendance == 2 || other->attendance == 3) &&
                            (IsComing(other->attendance) || other->attendance == 2 || other->attendance == 3);
        if (other->id != id && active && other->start_time < start_time) {
            ++earlier;
        }
    }
    return earlier < course->lessons.size() ? course->lessons[earlier] : &lesson;
}

void Class::RequestDelete(cocos2d::CCObject* target, SEL_CallbackInfo callback) {
    std::string query;
    ft::AppendQueryInt64(query, "class_ids", id);
    ft::Answer* answer = ft::NewAnswer(target, callback, nullptr);
    answer->showWaiting = true;
    ft::Send(ft::Method::kPostEmptyForm, "/ftoto/del_classes?", query, this,
             httpresponse_selector(Class::OnDeleteReply), answer);
}

void Class::OnDeleteReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = ft::CheckForeignTeacherResult(status, response, true);
    ft::Finish(static_cast<ft::Answer*>(userData), reply && reply->getInt("result", 0) == 0 ? 200 : 400);
}

void Class::RequestClassroomUrl(cocos2d::CCObject* target, SEL_CallbackInfo callback) {
    if (!vc_url.empty()) {
        ft::AnswerNow(target, callback, nullptr, 200);
        return;
    }
    std::string query;
    ft::AppendQueryInt64(query, "class_id", id);
    ft::AppendQueryInt(query, "role", 2);
    ft::Answer* answer = ft::NewAnswer(target, callback, nullptr);
    answer->showWaiting = true;
    ft::Send(ft::Method::kGet, "/ftoto/enter_vc?", query, this, httpresponse_selector(Class::OnClassroomUrlReply),
             answer);
}

void Class::OnClassroomUrlReply(int status, vqHttpResponse* response, void* userData) {
    int answer = 400;
    vqJson* reply = ft::CheckForeignTeacherResult(status, response, true);
    if (reply != nullptr && reply->getInt("result", 0) == 0) {
        vc_url = reply->getString("data", "");
        answer = 200;
    }
    ft::Finish(static_cast<ft::Answer*>(userData), answer);
}

void Class::NotifyStartClass() {
    std::string query;
    ft::AppendQueryInt64(query, "class_id", id);
    ft::Send(ft::Method::kPostEmptyForm, "/ftoto/startclass?", query, nullptr, nullptr,
             ft::NewAnswer(nullptr, nullptr, nullptr));
}

bool Class::IsClassroomLink(const std::string& link) {
    return !link.empty() && link.size() <= kMostLinkBytes && IsOpenableUrl(link.c_str()) &&
           (IsBrowserUrl(link.c_str()) || !IsWebUrl(link.c_str()));
}

bool Class::OpenClassroomLink(const std::string& link) {
    if (!IsClassroomLink(link)) {
        std::string text;
        FormatRscString(&text, "@foreign_teacher_error_unknown");
        GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk, nullptr, nullptr);
        return false;
    }
    if (IsBrowserUrl(link.c_str())) {
        return GetPlatformInterface().OpenUrlInBrowser(link);
    }
    return GetShellServices().RunURIFrom(link.c_str(), vqUriOrigin::WebPage);
}

bool Class::OnEnterClassroomEvent(int eventId, void*, void*, void*) {
    if (eventId != kClick) {
        return false;
    }
    RequestClassroomUrl(this, (SEL_CallbackInfo)(&Class::OnClassroomUrlToOpen));
    return true;
}

bool Class::OnStartClassEvent(int eventId, void*, void*, void*) {
    if (eventId != kClick) {
        return false;
    }
    RequestClassroomUrl(this, (SEL_CallbackInfo)(&Class::OnClassroomUrlToStart));
    return true;
}

void Class::OnClassroomUrlToOpen(int, void*) {
    if (!vc_url.empty()) {
        OpenClassroomLink(vc_url);
    }
}

void Class::OnClassroomUrlToStart(int status, void*) {
    if (status != 200 || vc_url.empty()) {
        return;
    }
    // The start is reported only for a class whose classroom will open.
    if (IsClassroomLink(vc_url)) {
        NotifyStartClass();
    }
    OpenClassroomLink(vc_url);
}

void Class::RequestNotes(cocos2d::CCObject* requester, SEL_CallbackInfo callback) {
    if (notes_loaded) {
        if (callback != nullptr)
            ft::AnswerNow(requester, callback, nullptr, 200);
        return;
    }
    std::string query;
    ft::AppendQueryInt64(query, "class_id", id);
    ft::Answer* answer = ft::NewAnswer(requester, callback, nullptr);
    answer->showWaiting = true;
    ft::Send(ft::Method::kGet, "/ftoto/class_class_notes?", query, this, httpresponse_selector(Class::OnNotesReply),
             answer);
}

void Class::OnNotesReply(int status, vqHttpResponse* response, void* userData) {
    notes.clear();
    int answer = 400;
    vqJson* reply = ft::CheckForeignTeacherResult(status, response, true);
    if (reply != nullptr && reply->getInt("result", 0) == 0) {
        vqForeignTeacherObjects::ForEachObject(
            reply, "data", [&](vqJson* entry) { notes.append(CForeignTeacherNoteInfo::CreateWithJson(entry)); });
        notes_loaded = true;
        answer = 200;
    }
    ft::Finish(static_cast<ft::Answer*>(userData), answer);
}
