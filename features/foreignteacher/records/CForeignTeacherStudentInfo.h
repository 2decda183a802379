#pragma once

#include "engine/core/CCRetained.h"
#include "features/foreignteacher/records/CForeignTeacherAssessmentInfo.h"
#include "features/foreignteacher/records/CForeignTeacherClassInfo.h"
#include "features/foreignteacher/records/CForeignTeacherCourseInfo.h"
#include "features/foreignteacher/records/CForeignTeacherUserInfo.h"
#include "runtime/CallbackInfo.h"

#include <cstdint>
#include <string>

class vqHttpResponse;

// The student's sign-in with the service and the student's lists. One record is shared by the screens of
// an entry into the app. Only an id above 0 is signed in.
class CForeignTeacherStudentInfo : public CForeignTeacherUserInfo {
public:
    // A new empty student on which the caller holds one reference.
    static CForeignTeacherStudentInfo* Create();
    static CForeignTeacherStudentInfo* CreateWithJson(vqJson* json);

    bool IsSignedIn() const { return id > 0; }

    // "/ftoto/login" unless signed in (then 200 at once). The known id stays until a reply replaces it.
    void Login(cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue);
    // "/ftoto/login" even when signed in, refreshing the service's pages; a failure keeps the known id.
    void LoginAgain(cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue);
    // The next page of classes after (later) or before the time. With a caller's class list as the user
    // value the classes go there too, while the caller is still there. Without sign-in: no pages, 200.
    void RequestClasses(bool later, int64_t time, cocos2d::CCObject* target, SEL_CallbackInfo callback,
                        cocos2d::CCRetainedList<CForeignTeacherClassInfo>* callerList);
    void RequestAssessments(cocos2d::CCObject* target, SEL_CallbackInfo callback);
    // The student's own courses when signed in, else the catalogue (silent).
    void RequestCourses(cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue);

    // The first coming class that has not ended; of a day; starting less than 300 s from the time.
    CForeignTeacherClassInfo* FindNextClass() const;
    CForeignTeacherClassInfo* FindClassOnDay(int64_t time) const;
    CForeignTeacherClassInfo* FindClassNear(int64_t time) const;
    // After a booking: the classes are read again from the first pages.
    void ForgetClasses();
    // A new load of classes from the first pages: replies of requests sent before change neither the
    // paging nor a caller's list, and answer 400.
    void StartClassesLoad();

    void OnLoginReply(int status, vqHttpResponse* response, void* userData);
    void OnClassesReply(int status, vqHttpResponse* response, void* userData);
    void OnAssessmentsReply(int status, vqHttpResponse* response, void* userData);
    void OnCoursesReply(int status, vqHttpResponse* response, void* userData);

    bool trial = false;
    std::string home_page;
    std::string test_page;
    bool trial_price = false;
    cocos2d::CCRetainedList<CForeignTeacherClassInfo> classes;
    int later_next_page = 1;
    int later_page_count = 0;
    int earlier_next_page = 1;
    int earlier_page_count = -1;
    int assessments_next_page = 1;
    int assessments_page_count = 1;
    cocos2d::CCRetainedList<CForeignTeacherAssessmentInfo> assessments;
    cocos2d::CCRetainedList<CForeignTeacherCourseInfo> courses;
    int courses_next_page = 1;
    int courses_page_count = 1;

private:
    int m_classesLoad = 0;
};

// Puts the class read from json into the list in start order (a class of the same id replaced; equal
// start times in arrival order) and links its course to the course list (none when courses is null).
CForeignTeacherClassInfo* InsertClassSorted(cocos2d::CCRetainedList<CForeignTeacherCourseInfo>* courses,
                                            cocos2d::CCRetainedList<CForeignTeacherClassInfo>& classes, vqJson* json);
// The class takes the listed course of its order; a course not listed yet joins the list.
void LinkClassCourse(cocos2d::CCRetainedList<CForeignTeacherCourseInfo>* courses, CForeignTeacherClassInfo* item);
