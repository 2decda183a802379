/*
 * Signs the student in and reads the classes, assessments and courses page by page. Each request
 * records in an ft::Answer what it asked for, and its reply handler reads that back, updates the
 * lists and page numbers, and only then passes 200 or 400 to ft::Finish. Page numbers move in the
 * reply, not in the request, so a failed page can be asked for again. Classes go through
 * InsertClassSorted, which keeps them in start order and ties them to the shared course list; the
 * Find methods rely on that order.
 */
#include "features/foreignteacher/records/CForeignTeacherStudentInfo.h"

#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "features/foreignteacher/records/vqForeignTeacherObjects.h"
#include "features/foreignteacher/requests/vqForeignTeacherRequest.h"

#include <cstdlib>

namespace ft = vqForeignTeacherRequest;
using Student = CForeignTeacherStudentInfo;
using ClassList = cocos2d::CCRetainedList<CForeignTeacherClassInfo>;
using CourseList = cocos2d::CCRetainedList<CForeignTeacherCourseInfo>;

namespace {

constexpr int kClassPageSize = 50;
constexpr int kListPageSize = 20;
constexpr int64_t kNearSeconds = 300;

}  // namespace

// The autorelease pool will drop the reference made by new, so the extra retain is the one the
// caller owns and must release. Without it the student would go when the pool is drained.
Student* Student::Create() {
    auto* student = new Student();
    student->autorelease();
    student->retain();
    return student;
}

Student* Student::CreateWithJson(vqJson* json) { return vqForeignTeacherObjects::Create<Student>(json); }

void Student::Login(cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue) {
    if (IsSignedIn()) {
        ft::AnswerNow(target, callback, userValue, 200);
        return;
    }
    LoginAgain(target, callback, userValue);
}

void Student::LoginAgain(cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue) {
    ft::Answer* answer = ft::NewAnswer(target, callback, userValue);
    answer->showWaiting = true;
    ft::Send(ft::Method::kGet, "/ftoto/login", "", this, httpresponse_selector(Student::OnLoginReply), answer);
}

void Student::OnLoginReply(int status, vqHttpResponse* response, void* userData) {
    // Starts as a failure and becomes 200 only after the fields are read, so a refused reply
    // leaves the sign-in as it was.
    int answer = 400;
    if (vqJson* data = ft::AcceptedData(status, response, true)) {
        // An accepted reply without fb_user_id sets id to 0: the answer is 200 while IsSignedIn()
        // is false.
        id = data->getInt64("fb_user_id", 0);
        number = data->getString("fb_user_number", "");
        trial = data->getInt("trial", 0) != 0;
        home_page = data->getString("home_page", "");
        test_page = data->getString("test_page", "");
        // Only whether the price is above 0 is kept, not the amount.
        trial_price = data->getInt("trial_price", 0) > 0;
        answer = 200;
    }
    ft::Finish(static_cast<ft::Answer*>(userData), answer);
}

void Student::RequestClasses(bool later, int64_t time, cocos2d::CCObject* target, SEL_CallbackInfo callback,
                             ClassList* callerList) {
    if (!IsSignedIn()) {
        later_page_count = 0;
        earlier_page_count = 0;
        ft::AnswerNow(target, callback, callerList, 200);
        return;
    }
    std::string query;
    ft::AppendQueryInt64(query, "student_id", id);
    const int page = later ? later_next_page : earlier_next_page;
    // A page of 0 or less sends neither page nor page_size. The earlier side gets there by
    // counting down: once page 1 is read, earlier_next_page is 0, and it stays 0 because the reply
    // handler moves it only for a page above 0.
    if (page > 0) {
        ft::AppendQueryInt(query, "page", page);
        ft::AppendQueryInt(query, "page_size", kClassPageSize);
    }
    if (time > 0) {
        // The same moment bounds the search from either side: as start_time for later classes, as
        // end_time for earlier ones. A time of 0 or less sets no bound.
        ft::AppendQueryDateTime(query, later ? "start_time" : "end_time", time);
    }
    ft::AppendQueryParam(query, "attendance", "1,2,3,4,6");
    ft::Answer* answer = ft::NewAnswer(target, callback, callerList);
    answer->showWaiting = true;
    answer->later = later;
    answer->page = page;
    // The load number at sending time. OnClassesReply compares it with the current one to tell
    // whether StartClassesLoad ran in between.
    answer->round = m_classesLoad;
    answer->list = callerList;
    ft::Send(ft::Method::kGet, "/ftoto/classes?", query, this, httpresponse_selector(Student::OnClassesReply), answer);
}

void Student::OnClassesReply(int status, vqHttpResponse* response, void* userData) {
    auto* sent = static_cast<ft::Answer*>(userData);
    int answer = 400;
    vqJson* data = ft::AcceptedData(status, response, true);
    // For example, a request sent in load 3 is answered after StartClassesLoad made it 4: the
    // classes are still merged, but the answer stays 400.
    if (data != nullptr && sent->round != m_classesLoad) {
        // A reply of an earlier load: its classes are the student's, its pages no longer.
        vqForeignTeacherObjects::ForEachObject(data, "entries",
                                               [&](vqJson* entry) { InsertClassSorted(&courses, classes, entry); });
    } else if (data != nullptr) {
        const int count = data->getInt("pageCount", 0);
        // The page moves on once its reply is read, so a failed page is asked again.
        if (sent->later) {
            later_page_count = count;
            if (sent->page > 0) {
                later_next_page = sent->page + 1;
            }
        } else {
            earlier_page_count = count;
            if (sent->page > 0) {
                earlier_next_page = sent->page - 1;
            }
        }
        // The caller's list only while the caller is there: a closed screen's list has gone with it.
        auto* callerList = ft::RequesterAlive(sent) ? static_cast<ClassList*>(sent->list) : nullptr;
        // The entry is read separately for each list, while both calls share courses, so either
        // record is linked to the listed course of its order.
        vqForeignTeacherObjects::ForEachObject(data, "entries", [&](vqJson* entry) {
            InsertClassSorted(&courses, classes, entry);
            if (callerList != nullptr) {
                InsertClassSorted(&courses, *callerList, entry);
            }
        });
        answer = 200;
    }
    ft::Finish(sent, answer);
}

void Student::RequestAssessments(cocos2d::CCObject* target, SEL_CallbackInfo callback) {
    std::string query;
    ft::AppendQueryInt64(query, "student_id", id);
    if (assessments_next_page > 0) {
        ft::AppendQueryInt(query, "page", assessments_next_page);
        ft::AppendQueryInt(query, "page_size", kListPageSize);
    }
    ft::Answer* answer = ft::NewAnswer(target, callback, nullptr);
    answer->showWaiting = true;
    answer->page = assessments_next_page;
    ft::Send(ft::Method::kGet, "/ftoto/assessments?", query, this, httpresponse_selector(Student::OnAssessmentsReply),
             answer);
}

void Student::OnAssessmentsReply(int status, vqHttpResponse* response, void* userData) {
    auto* sent = static_cast<ft::Answer*>(userData);
    int answer = 400;
    if (vqJson* data = ft::AcceptedData(status, response, true)) {
        assessments_page_count = data->getInt("pageCount", 0);
        if (sent->page > 0) {
            assessments_next_page = sent->page + 1;
        }
        // Entries are appended without a check for duplicates, and the page moves only here. A
        // caller has to wait for this reply before asking again, or both requests would name the
        // same page and its assessments would be listed twice.
        vqForeignTeacherObjects::ForEachObject(data, "entries", [&](vqJson* entry) {
            assessments.append(CForeignTeacherAssessmentInfo::CreateWithJson(entry));
        });
        answer = 200;
    }
    ft::Finish(sent, answer);
}

void Student::RequestCourses(cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue) {
    std::string query;
    if (courses_next_page > 0) {
        ft::AppendQueryInt(query, "page", courses_next_page);
        ft::AppendQueryInt(query, "page_size", kListPageSize);
    }
    ft::Answer* answer = ft::NewAnswer(target, callback, userValue);
    answer->showWaiting = true;
    answer->page = courses_next_page;
    // Both paths fill the same courses list and advance the same courses_next_page.
    ft::Send(ft::Method::kGet, IsSignedIn() ? "/ftoto/mycourses?" : "/ftoto/courses?", query, this,
             httpresponse_selector(Student::OnCoursesReply), answer);
}

void Student::OnCoursesReply(int status, vqHttpResponse* response, void* userData) {
    auto* sent = static_cast<ft::Answer*>(userData);
    int answer = 400;
    if (vqJson* data = ft::AcceptedData(status, response, false)) {
        courses_page_count = data->getInt("pageCount", 0);
        if (sent->page > 0) {
            courses_next_page = sent->page + 1;
        }
        vqForeignTeacherObjects::ForEachObject(
            data, "entries", [&](vqJson* entry) { courses.append(CForeignTeacherCourseInfo::CreateWithJson(entry)); });
        answer = 200;
    }
    ft::Finish(sent, answer);
}

CForeignTeacherClassInfo* Student::FindNextClass() const {
    const int64_t now = vq_now();
    for (CForeignTeacherClassInfo* item : classes) {
        // The end is compared, not the start, so a class in progress still counts. At 1000 a class
        // from 400 to 900 is passed over and one from 950 to 1100 is returned.
        if (item->end_time >= now && CForeignTeacherClassInfo::IsComing(item->attendance)) {
            return item;
        }
    }
    return nullptr;
}

CForeignTeacherClassInfo* Student::FindClassOnDay(int64_t time) const {
    for (CForeignTeacherClassInfo* item : classes) {
        if (CForeignTeacherClassInfo::IsComing(item->attendance) && vq_is_same_day(item->start_time, time)) {
            return item;
        }
    }
    return nullptr;
}

CForeignTeacherClassInfo* Student::FindClassNear(int64_t time) const {
    for (CForeignTeacherClassInfo* item : classes) {
        // The limit is exclusive: for a start of 1000, time 1299 matches and 1300 does not. The
        // first match in start order wins, not the nearest: with starts 1000 and 1400, time 1250
        // gives the class at 1000.
        if (CForeignTeacherClassInfo::IsComing(item->attendance) && std::llabs(item->start_time - time) < kNearSeconds) {
            return item;
        }
    }
    return nullptr;
}

// Leaves m_classesLoad alone, so a reply already on its way still counts as current and moves the
// paging.
void Student::ForgetClasses() {
    classes.clear();
    earlier_next_page = 1;
    later_next_page = 1;
}

void Student::StartClassesLoad() {
    // The new number is what makes replies under way outdated. The listed classes stay, and the
    // page counts hold -1 until a reply of this load, or a request without sign-in, sets them.
    ++m_classesLoad;
    later_next_page = 1;
    later_page_count = -1;
    earlier_next_page = 1;
    earlier_page_count = -1;
}

CForeignTeacherClassInfo* InsertClassSorted(CourseList* courses, ClassList& classes, vqJson* json) {
    CForeignTeacherClassInfo* item = CForeignTeacherClassInfo::CreateWithJson(json);
    if (item == nullptr) {
        return nullptr;
    }
    // The old record goes before the place is searched, so a class whose start time changed moves
    // to its new position. The list then holds a new object, and a pointer kept to the old one no
    // longer refers to a listed class.
    for (size_t i = 0; i < classes.size(); ++i) {
        if (classes[i]->id == item->id) {
            classes.removeAt(i);
            break;
        }
    }
    size_t at = 0;
    // With starts 100, 200, 200 a new 200 goes to index 3 and a new 150 to index 1.
    while (at < classes.size() && classes[at]->start_time <= item->start_time) {
        ++at;
    }
    classes.insert(at, item);
    LinkClassCourse(courses, item);
    return item;
}

void LinkClassCourse(CourseList* courses, CForeignTeacherClassInfo* item) {
    if (courses == nullptr || item == nullptr) {
        return;
    }
    for (CForeignTeacherCourseInfo* course : *courses) {
        // Classes of one order thus share one course object, the listed one, in place of the
        // course they were read with. Returning at once also keeps the list unchanged while it is
        // being walked.
        if (course->fb_order_id == item->order_id) {
            item->SetCourse(course);
            return;
        }
    }
    // No listed course has this order, so the class's own course joins; later classes find it if
    // its fb_order_id equals their order_id. A class without a course adds nothing.
    if (item->GetCourse() != nullptr) {
        courses->append(item->GetCourse());
    }
}
