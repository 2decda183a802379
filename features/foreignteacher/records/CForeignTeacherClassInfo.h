#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCRetained.h"
#include "features/foreignteacher/records/CForeignTeacherLessonInfo.h"
#include "features/foreignteacher/records/CForeignTeacherNoteInfo.h"
#include "features/foreignteacher/records/CForeignTeacherTeacherInfo.h"
#include "runtime/CallbackInfo.h"

#include <cstdint>
#include <string>

class CForeignTeacherCourseInfo;
class CForeignTeacherStudentInfo;
class vqHttpResponse;
class vqJson;

// One booked class: an appointment of the student with a teacher, and the requests a class needs
// (cancelling, the classroom link, the start report, the teacher's notes).
class CForeignTeacherClassInfo : public cocos2d::CCObject {
public:
    ~CForeignTeacherClassInfo() override;

    static CForeignTeacherClassInfo* CreateWithJson(vqJson* json);
    bool InitWithJson(vqJson* json);

    // Attendance 1 and 6 are classes still to come; 2 and 3 took place and used a lesson; 4 and 5 never
    // use one.
    static bool IsComing(int attendance) { return attendance == 1 || attendance == 6; }
    bool HasEnded() const;
    // The lesson this class teaches: the course's lesson at the place of the class among the course's
    // active earlier classes, else the class's own (empty) lesson. Never null.
    CForeignTeacherLessonInfo* GetLesson();

    CForeignTeacherCourseInfo* GetCourse() const { return course.get(); }
    // The class now belongs to the course (or to none): it leaves the old course's class list and joins
    // the new one's.
    void SetCourse(CForeignTeacherCourseInfo* newCourse);

    // POST "/ftoto/del_classes?" with the message of a failure; the record itself stays as it was.
    void RequestDelete(cocos2d::CCObject* target, SEL_CallbackInfo callback);
    void OnDeleteReply(int status, vqHttpResponse* response, void* userData);
    // "/ftoto/enter_vc?" once the link is known (again after a failure). Answers (status, 0).
    void RequestClassroomUrl(cocos2d::CCObject* target, SEL_CallbackInfo callback);
    void OnClassroomUrlReply(int status, vqHttpResponse* response, void* userData);
    // Reports the start; nobody hears the reply.
    void NotifyStartClass();
    // A tap on the class's enter button (event 2001): the classroom link, asked once, opens.
    bool OnEnterClassroomEvent(int eventId, void* p1, void* p2, void* userData);
    // A tap on the start button of a class about to begin: the start is reported, then the link opens.
    bool OnStartClassEvent(int eventId, void* p1, void* p2, void* userData);
    void OnClassroomUrlToOpen(int status, void* userValue);
    void OnClassroomUrlToStart(int status, void* userValue);
    // The link a classroom reply gave: a web address in the desktop's browser, the program's own link as
    // from a web page; anything else opens nothing and says so. False when nothing opened.
    static bool OpenClassroomLink(const std::string& link);
    static bool IsClassroomLink(const std::string& link);

    // The teacher's notes, once; the requester is held until the reply, which answers its callback when it
    // has one (at once when the notes are loaded).
    void RequestNotes(cocos2d::CCObject* requester, SEL_CallbackInfo callback = nullptr);
    void OnNotesReply(int status, vqHttpResponse* response, void* userData);

    int64_t id = 0;
    int64_t order_id = 0;
    int64_t start_time = 0;
    int64_t end_time = 0;
    int attendance = 0;
    int price = 0;
    cocos2d::CCRetained<CForeignTeacherStudentInfo> student;
    cocos2d::CCRetained<CForeignTeacherTeacherInfo> teacher;
    std::string video;
    CForeignTeacherLessonInfo lesson;
    std::string vc_url;
    cocos2d::CCRetainedList<CForeignTeacherNoteInfo> notes;
    bool notes_loaded = false;

private:
    cocos2d::CCRetained<CForeignTeacherCourseInfo> course;
};
