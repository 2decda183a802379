#include "features/foreignteacher/records/CForeignTeacherCourseInfo.h"

#include "app/public/vqAppEntry.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "features/foreignteacher/records/CForeignTeacherClassInfo.h"
#include "features/foreignteacher/records/CForeignTeacherStudentInfo.h"
#include "features/foreignteacher/records/vqForeignTeacherObjects.h"
#include "features/foreignteacher/requests/vqForeignTeacherRequest.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqDialogServices.h"

#include <algorithm>

namespace ft = vqForeignTeacherRequest;
using Course = CForeignTeacherCourseInfo;

namespace {

constexpr int kConfirmButton = 1000;

ft::Answer* NewPagedAnswer(cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue, int page) {
    ft::Answer* answer = ft::NewAnswer(target, callback, userValue);
    answer->page = page;
    return answer;
}

}  // namespace

Course::~CForeignTeacherCourseInfo() {
    // The classes this course keeps go first; any class still naming it holds it, so none is left.
    m_orderClasses.clear();
}

Course* Course::CreateWithJson(vqJson* json) { return vqForeignTeacherObjects::Create<Course>(json); }

Course* Course::Create() {
    auto* course = new Course();
    course->autorelease();
    course->retain();
    return course;
}

bool Course::InitWithJson(vqJson* json) {
    if (json == nullptr) {
        return false;
    }
    fb_order_id = json->getInt64("fb_order_id", 0);
    id = json->getInt64("id", 0);
    zo_id = json->getInt64("zo_id", 0);
    name = json->getString("zo_name", "");
    if (name.empty()) {
        name = json->getString("name", "");
    }
    en_name = json->getString("en_name", "");
    zo_cover_url = json->getString("zo_cover_url", "");
    zo_cover_list_url = json->getString("zo_cover_list_url", "");
    zo_west_price_all_pre = json->getInt("zo_west_price_all_pre", 0);
    zo_phi_price_all_pre = json->getInt("zo_phi_price_all_pre", 0);
    zo_west_price_all = json->getInt("zo_west_price_all", 0);
    zo_phi_price_all = json->getInt("zo_phi_price_all", 0);
    total_lesson = json->getInt("total_lesson", 0);
    if (total_lesson == 0) {
        total_lesson = 1;
    }
    duration = json->getInt("duration", 0);
    expires_end = vq_parse_date_time(json->getString("expires_end", ""));
    period = json->getInt("period", 0);
    zo_blog_id = json->getString("zo_blog_id", "");
    zo_suit_short = json->getString("zo_suit_short", "");
    used_lesson = std::min(json->getInt("used_lesson", 0), total_lesson);
    reserved_lesson = std::min(json->getInt("reserved_lesson", 0) - used_lesson, total_lesson);
    return true;
}

void Course::AddClass(CForeignTeacherClassInfo* item) {
    // One entry a class: the same class read again (for the order or for the student) takes its place.
    const int64_t classId = item->id;
    classes.erase(std::remove_if(classes.begin(), classes.end(),
                                 [classId](const CForeignTeacherClassInfo* other) { return other->id == classId; }),
                  classes.end());
    auto at = std::upper_bound(classes.begin(), classes.end(), item->start_time,
                               [](int64_t start, const CForeignTeacherClassInfo* other) { return start < other->start_time; });
    classes.insert(at, item);
}

void Course::ForgetClass(CForeignTeacherClassInfo* item) {
    classes.erase(std::remove(classes.begin(), classes.end(), item), classes.end());
}

void Course::RequestDetail(cocos2d::CCObject* target, SEL_CallbackInfo callback) {
    std::string query;
    ft::AppendQueryInt64(query, "zo_course_id", zo_id);
    ft::Answer* answer = ft::NewAnswer(target, callback, nullptr);
    answer->showWaiting = true;
    ft::Send(ft::Method::kGet, "/ftoto/course?", query, this, httpresponse_selector(Course::OnDetailReply), answer);
}

void Course::OnDetailReply(int status, vqHttpResponse* response, void* userData) {
    int answer = 400;
    if (vqJson* data = ft::AcceptedData(status, response, true)) {
        InitWithJson(data);
        answer = 200;
    }
    ft::Finish(static_cast<ft::Answer*>(userData), answer);
}

void Course::RequestLessons(cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue,
                            bool showWaiting) {
    if (lessons_loading) {
        return;
    }
    if (lessons_loaded) {
        ft::AnswerNow(target, callback, userValue, 200);
        return;
    }
    std::string query;
    ft::AppendQueryInt64(query, "course_id", id);
    ft::Answer* answer = ft::NewAnswer(target, callback, userValue);
    answer->showWaiting = showWaiting;
    lessons_show_waiting = showWaiting;
    lessons_loading = ft::Send(ft::Method::kGet, "/ftoto/lessons?", query, this,
                               httpresponse_selector(Course::OnLessonsReply), answer);
}

void Course::OnLessonsReply(int status, vqHttpResponse* response, void* userData) {
    lessons_loading = false;
    int answer = 400;
    if (vqJson* data = ft::AcceptedData(status, response, true)) {
        vqForeignTeacherObjects::ForEachObject(
            data, "entries", [&](vqJson* entry) { lessons.append(CForeignTeacherLessonInfo::CreateWithJson(entry)); });
        lessons_loaded = true;
        answer = 200;
    }
    auto* sent = static_cast<ft::Answer*>(userData);
    if (fb_order_id > 0 && sent->info != nullptr) {
        // A bought course answers with its order's classes.
        CallbackInfo* info = sent->info;
        sent->info = nullptr;
        ft::Finish(sent, answer);
        RequestClasses(info->target, info->callback, info->userData);
        FreeCallbackInfo(info);
        return;
    }
    ft::Finish(sent, answer);
}

void Course::RequestClasses(cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue) {
    if (classes_loading) {
        return;
    }
    if (classes_loaded || fb_order_id == -1) {
        ft::AnswerNow(target, callback, userValue, 200);
        return;
    }
    std::string query;
    ft::AppendQueryInt64(query, "order_id", fb_order_id);
    ft::AppendQueryParam(query, "attendance", "1,2,3,6");
    classes_loading = ft::Send(ft::Method::kGet, "/ftoto/classes?", query, this,
                               httpresponse_selector(Course::OnClassesReply), ft::NewAnswer(target, callback, userValue));
}

void Course::OnClassesReply(int status, vqHttpResponse* response, void* userData) {
    classes_loading = false;
    int answer = 400;
    if (vqJson* data = ft::AcceptedData(status, response, true)) {
        vqForeignTeacherObjects::ForEachObject(data, "entries", [&](vqJson* entry) {
            const int64_t classId = entry->getInt64("id", 0);
            for (CForeignTeacherClassInfo* kept : m_orderClasses) {
                if (kept->id == classId) {
                    ForgetClass(kept);
                    break;
                }
            }
            // Listed here without naming this course: a class holding its course while the course keeps
            // the class would keep both for good.
            CForeignTeacherClassInfo* item = InsertClassSorted(nullptr, m_orderClasses, entry);
            if (item != nullptr && item->GetCourse() != this) {
                AddClass(item);
            }
        });
        classes_loaded = true;
        answer = 200;
    }
    ft::Finish(static_cast<ft::Answer*>(userData), answer);
}

void Course::RequestTeachers(cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue,
                             const std::string& name) {
    if (teachers_loading || (teachers_loaded && teachers_page_size < 1) ||
        (teachers_page_size > 0 && teachers_next_page > teachers_page_count)) {
        ft::AnswerNow(target, callback, userValue, 200);
        return;
    }
    std::string query;
    if (teachers_page_size > 0) {
        ft::AppendQueryInt(query, "page", teachers_next_page);
        ft::AppendQueryInt(query, "page_size", teachers_page_size);
    }
    if (!name.empty()) {
        ft::AppendQueryTypedText(query, "name", name);
    }
    ft::Answer* answer = NewPagedAnswer(target, callback, userValue, teachers_next_page);
    answer->showWaiting = true;
    teachers_loading = ft::Send(ft::Method::kGet, "/ftoto/teachers?", query, this,
                                httpresponse_selector(Course::OnTeachersReply), answer);
}

void Course::OnTeachersReply(int status, vqHttpResponse* response, void* userData) {
    auto* sent = static_cast<ft::Answer*>(userData);
    int answer = 400;
    if (vqJson* data = ft::AcceptedData(status, response, false)) {
        teachers_page_count = data->getInt("pageCount", 0);
        teachers_next_page = sent->page + 1;
        vqForeignTeacherObjects::ForEachObject(data, "entries", [&](vqJson* entry) {
            teachers.append(CForeignTeacherTeacherInfo::CreateWithJson(entry));
        });
        teachers_loaded = true;
        answer = 200;
    }
    ft::Finish(sent, answer);
    teachers_loading = false;
}

void Course::RequestOrderTeachers(cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue,
                                  const std::string& search) {
    if (search != order_teachers_search) {
        order_teachers_next_page = 1;
        order_teachers_page_count = 1;
        order_teachers_search = search;
        order_teachers.clear();
        ++m_orderTeachersRound;
    }
    if ((order_teachers_loaded && order_teachers_page_size < 1) ||
        (order_teachers_page_size > 0 && order_teachers_next_page > order_teachers_page_count)) {
        ft::AnswerNow(target, callback, userValue, 200);
        return;
    }
    std::string query;
    ft::AppendQueryInt64(query, "order_id", fb_order_id);
    if (order_teachers_page_size > 0) {
        ft::AppendQueryInt(query, "page", order_teachers_next_page);
        ft::AppendQueryInt(query, "page_size", order_teachers_page_size);
    }
    if (!search.empty()) {
        ft::AppendQueryTypedText(query, "search", search);
    }
    ft::Answer* answer = NewPagedAnswer(target, callback, userValue, order_teachers_next_page);
    answer->showWaiting = true;
    answer->round = m_orderTeachersRound;
    ft::Send(ft::Method::kGet, "/ftoto/order_teachers?", query, this,
             httpresponse_selector(Course::OnOrderTeachersReply), answer);
}

void Course::OnOrderTeachersReply(int status, vqHttpResponse* response, void* userData) {
    auto* sent = static_cast<ft::Answer*>(userData);
    int answer = 400;
    vqJson* data = ft::AcceptedData(status, response, true);
    if (data != nullptr && sent->round == m_orderTeachersRound) {
        order_teachers_page_count = data->getInt("pageCount", 0);
        order_teachers_next_page = sent->page + 1;
        vqForeignTeacherObjects::ForEachObject(data, "entries", [&](vqJson* entry) {
            order_teachers.append(CForeignTeacherTeacherInfo::CreateWithJson(entry));
        });
        order_teachers_loaded = true;
        answer = 200;
    }
    ft::Finish(sent, answer);
}

void Course::RequestTeacherSchedule(int64_t time, cocos2d::CCObject* target, SEL_CallbackInfo callback) {
    std::tm local{};
    const time_t seconds = static_cast<time_t>(time);
    localtime_r(&seconds, &local);
    char date[kVqDateTextSize];
    char clock[kVqDateTextSize];
    vq_format_date(date, time, 0x407);
    vq_format_date(clock, time, 0x430);
    std::string query;
    ft::AppendQueryInt64(query, "order_id", fb_order_id);
    ft::AppendQueryInt(query, "weeks", (local.tm_wday + 6) % 7);
    ft::AppendQueryParam(query, "start_date", date);
    ft::AppendQueryParam(query, "time", clock);
    ft::Answer* answer = ft::NewAnswer(target, callback, reinterpret_cast<void*>(static_cast<intptr_t>(
                                                             static_cast<uint32_t>(time))));
    answer->showWaiting = true;
    ft::Send(ft::Method::kGet, "/ftoto/teacher_schedule?counts=1&", query, this,
             httpresponse_selector(Course::OnTeacherScheduleReply), answer);
}

void Course::OnTeacherScheduleReply(int status, vqHttpResponse* response, void* userData) {
    schedule_teachers.clear();
    int answer = 400;
    vqJson* reply = ft::CheckForeignTeacherResult(status, response, true);
    if (reply != nullptr && reply->getInt("result", 0) == 0) {
        vqForeignTeacherObjects::ForEachObject(reply, "data", [&](vqJson* entry) {
            schedule_teachers.append(CForeignTeacherTeacherInfo::CreateWithJson(entry->getObject("teacher", false)));
        });
        teachers_loaded = true;
        answer = 200;
    }
    ft::Finish(static_cast<ft::Answer*>(userData), answer);
}

void Course::RequestTimeSlots(int64_t time, int64_t teacherId, cocos2d::CCObject* target,
                              SEL_CallbackInfo callback, cocos2d::CCRetainedList<CForeignTeacherTimeInfo>* slots) {
    std::string query;
    const bool oneTeacher = teacherId > 0;
    if (oneTeacher) {
        ft::AppendQueryInt64(query, "teacher_id", teacherId);
    }
    ft::AppendQueryDateTime(query, oneTeacher ? "start_time" : "start_date", time);
    ft::AppendQueryDateTime(query, oneTeacher ? "end_time" : "end_date", time + 86400);
    ft::AppendQueryInt64(query, "order_id", fb_order_id);
    ft::Answer* answer = ft::NewAnswer(target, callback, slots);
    answer->showWaiting = true;
    answer->list = slots;
    ft::Send(ft::Method::kGet, oneTeacher ? "/ftoto/teacher_schedule_order?" : "/ftoto/available_slot?", query,
             this, httpresponse_selector(Course::OnTimeSlotsReply), answer);
}

void Course::OnTimeSlotsReply(int status, vqHttpResponse* response, void* userData) {
    auto* sent = static_cast<ft::Answer*>(userData);
    auto* slots = static_cast<cocos2d::CCRetainedList<CForeignTeacherTimeInfo>*>(sent->list);
    int answer = 400;
    vqJson* reply = ft::CheckForeignTeacherResult(status, response, true);
    // The slot list is the caller's: written only while the caller is still there.
    if (reply != nullptr && reply->getInt("result", 0) == 0 && slots != nullptr && ft::RequesterAlive(sent)) {
        if (vqJson* map = reply->getObject("data", false)) {
            CForeignTeacherTimeInfo::AppendFromDateMap(map, *slots);
        } else {
            vqForeignTeacherObjects::ForEachObject(
                reply, "data", [&](vqJson* entry) { slots->append(CForeignTeacherTimeInfo::CreateWithJson(entry)); });
        }
        answer = 200;
    }
    ft::Finish(sent, answer);
}

void Course::PlaceOrder(int teacherType, cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue,
                        const std::string& phone, const std::string& authcode) {
    std::string query;
    if (teacherType != 0) {
        ft::AppendQueryInt(query, "teacher_type", teacherType);
        ft::AppendQueryInt64(query, "zo_course_id", zo_id);
        ft::AppendQueryParam(query, "enforcement", "true");
        ft::AppendQueryInt(query, "available_type", 1);
    } else {
        ft::AppendQueryParam(query, "phone", phone);
        ft::AppendQueryParam(query, "authcode", authcode);
    }
    // An order number left from an earlier reply must never reach the payment scene.
    zo_order_no.clear();
    ft::Answer* answer = ft::NewAnswer(target, callback, userValue);
    answer->showWaiting = true;
    ft::Send(ft::Method::kPostEmptyForm, teacherType != 0 ? "/ftoto/add_order?" : "/ftoto/trial?", query, this,
             httpresponse_selector(Course::OnOrderReply), answer);
}

void Course::OnOrderReply(int status, vqHttpResponse* response, void* userData) {
    int answer = 400;
    if (vqJson* data = ft::AcceptedData(status, response, true)) {
        fb_order_id = data->getInt64("id", 0);
        if (fb_order_id == 0) {
            zo_order_no = data->getString("zo_order_no", "");
        }
        answer = 200;
    }
    ft::Finish(static_cast<ft::Answer*>(userData), answer);
    if (answer == 200 && !zo_order_no.empty()) {
        if (cocos2d::CCScene* pay = vqCreatePaymentScene(zo_order_no.c_str(), &pay_status, 0, false)) {
            cocos2d::CCDirector::sharedDirector()->pushScene(pay);
        }
    }
}

void Course::ConfirmBooking(cocos2d::CCObject* target, SEL_CallbackInfo callback,
                            CForeignTeacherStudentInfo* student, CForeignTeacherTimeInfo* slot) {
    if (slot == nullptr) {
        return;
    }
    m_pendingBooking.target.reset(target);
    m_pendingBooking.callback = callback;
    m_pendingBooking.student.reset(student);
    m_pendingBooking.slot.reset(slot);
    std::string text;
    FormatRscString(&text, "@foreign_teacher_book_confirm");
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(Course::OnBookingConfirmed));
}

void Course::OnBookingConfirmed(int, int button, void*, void*) {
    PendingBooking booking = m_pendingBooking;
    m_pendingBooking = PendingBooking();
    if (button != kConfirmButton || !booking.slot) {
        return;
    }
    char when[kVqDateTextSize];
    vq_format_date(when, booking.slot->date_time_slot, 0x437);
    vqJson body;
    body.setInt64("order_id", fb_order_id);
    body.setInt64("teacher_id", booking.slot->teacher_id);
    body.setString("date_time_slot", when);
    ft::Answer* answer = ft::NewAnswer(booking.target.get(), booking.callback, booking.slot.get());
    answer->showWaiting = true;
    answer->held[0].reset(booking.student.get());
    answer->held[1].reset(booking.slot.get());
    ft::Send(ft::Method::kJsonBody, "/ftoto/classes", "", this, httpresponse_selector(Course::OnBookingReply), answer,
             &body);
}

void Course::OnBookingReply(int status, vqHttpResponse* response, void* userData) {
    auto* sent = static_cast<ft::Answer*>(userData);
    vqJson* reply = ft::CheckForeignTeacherResult(status, response, true);
    const bool booked = reply != nullptr && reply->getInt("result", 0) == 0;
    if (booked) {
        if (auto* student = static_cast<CForeignTeacherStudentInfo*>(sent->held[0].get())) {
            student->ForgetClasses();
        }
    }
    ft::Finish(sent, booked ? 200 : 400);
}
