#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCRetained.h"
#include "features/foreignteacher/records/CForeignTeacherLessonInfo.h"
#include "features/foreignteacher/records/CForeignTeacherTeacherInfo.h"
#include "features/foreignteacher/records/CForeignTeacherTimeInfo.h"
#include "runtime/CallbackInfo.h"

#include <cstdint>
#include <string>
#include <vector>

class CForeignTeacherClassInfo;
class CForeignTeacherStudentInfo;
class vqHttpResponse;
class vqJson;

// A course of the catalogue, or a course the student bought (an order), with its requests: detail,
// lessons, the order's classes, teachers, free times, ordering and booking.
class CForeignTeacherCourseInfo : public cocos2d::CCObject {
public:
    ~CForeignTeacherCourseInfo() override;

    static CForeignTeacherCourseInfo* CreateWithJson(vqJson* json);
    // A new empty course on which the caller holds one reference.
    static CForeignTeacherCourseInfo* Create();
    bool InitWithJson(vqJson* json);

    // "/ftoto/course?" by the platform's course id, with the message of a failure. Answers (status, 0).
    void RequestDetail(cocos2d::CCObject* target, SEL_CallbackInfo callback);
    // The lessons, once (again after a failure); nothing while they load. A bought course answers only
    // after its order's classes.
    void RequestLessons(cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue, bool showWaiting);
    // The order's classes, once; a course of order -1 has none.
    void RequestClasses(cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue);
    // The next page of the catalogue's teachers (silent), named when name is not empty.
    void RequestTeachers(cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue,
                         const std::string& name);
    // The next page of the teachers of the order; a new search starts again from page 1.
    void RequestOrderTeachers(cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue,
                              const std::string& search);
    // The teachers free at one moment of the order. Answers (status, the time's low 32 bits).
    void RequestTeacherSchedule(int64_t time, cocos2d::CCObject* target, SEL_CallbackInfo callback);
    // The day's bookable slots from time on, of one teacher (teacherId above 0) or of any. The slots
    // go into the caller's list only while the caller is still there. Answers (status, slots).
    void RequestTimeSlots(int64_t time, int64_t teacherId, cocos2d::CCObject* target, SEL_CallbackInfo callback,
                          cocos2d::CCRetainedList<CForeignTeacherTimeInfo>* slots);
    // Buys the course with a teacher type (not 0), or asks for a trial lesson (0) with the phone and its
    // code. The order number to pay is kept in zo_order_no.
    void PlaceOrder(int teacherType, cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue,
                    const std::string& phone, const std::string& authcode);
    // The payment scene wrote a paid state into pay_status: 2 paid, 7 paid and confirmed.
    bool IsPaid() const { return pay_status == 2 || pay_status == 7; }
    // Asks the student to confirm, then books the slot; on success the student's classes are read again.
    // Answers (status, the slot).
    void ConfirmBooking(cocos2d::CCObject* target, SEL_CallbackInfo callback, CForeignTeacherStudentInfo* student,
                        CForeignTeacherTimeInfo* slot);
    void OnBookingConfirmed(int eventId, int button, void* box, void* sender);

    void OnDetailReply(int status, vqHttpResponse* response, void* userData);
    void OnLessonsReply(int status, vqHttpResponse* response, void* userData);
    void OnClassesReply(int status, vqHttpResponse* response, void* userData);
    void OnTeachersReply(int status, vqHttpResponse* response, void* userData);
    void OnOrderTeachersReply(int status, vqHttpResponse* response, void* userData);
    void OnTeacherScheduleReply(int status, vqHttpResponse* response, void* userData);
    void OnTimeSlotsReply(int status, vqHttpResponse* response, void* userData);
    void OnOrderReply(int status, vqHttpResponse* response, void* userData);
    void OnBookingReply(int status, vqHttpResponse* response, void* userData);

    // The classes that name this course, one entry a class id, in start order (a class leaves the list when
    // it goes).
    const std::vector<CForeignTeacherClassInfo*>& GetClasses() const { return classes; }
    void AddClass(CForeignTeacherClassInfo* item);
    void ForgetClass(CForeignTeacherClassInfo* item);

    int64_t fb_order_id = 0;
    int pay_status = 0;
    std::string zo_order_no;
    int64_t id = 0;
    int64_t zo_id = 0;
    std::string name;
    std::string en_name;
    std::string zo_cover_url;
    std::string zo_cover_list_url;
    int zo_west_price_all_pre = 0;
    int zo_phi_price_all_pre = 0;
    int zo_west_price_all = 0;
    int zo_phi_price_all = 0;
    int total_lesson = 1;
    int duration = 0;
    int64_t expires_end = 0;
    int period = 0;
    std::string zo_blog_id;
    std::string zo_suit_short;
    int used_lesson = 0;
    int reserved_lesson = 0;
    cocos2d::CCRetainedList<CForeignTeacherLessonInfo> lessons;
    bool lessons_loaded = false;
    bool lessons_loading = false;
    bool lessons_show_waiting = false;
    bool classes_loaded = false;
    bool classes_loading = false;
    cocos2d::CCRetainedList<CForeignTeacherTeacherInfo> order_teachers;
    bool order_teachers_loaded = false;
    int order_teachers_page_count = 1;
    int order_teachers_next_page = 1;
    int order_teachers_page_size = 20;
    std::string order_teachers_search;
    cocos2d::CCRetainedList<CForeignTeacherTeacherInfo> teachers;
    bool teachers_loaded = false;
    bool teachers_loading = false;
    int teachers_page_count = 1;
    int teachers_next_page = 1;
    int teachers_page_size = 60;
    cocos2d::CCRetainedList<CForeignTeacherTeacherInfo> schedule_teachers;

private:
    // The booking waiting for the student's yes.
    struct PendingBooking {
        cocos2d::CCRetained<cocos2d::CCObject> target;
        SEL_CallbackInfo callback = nullptr;
        cocos2d::CCRetained<CForeignTeacherStudentInfo> student;
        cocos2d::CCRetained<CForeignTeacherTimeInfo> slot;
    };
    PendingBooking m_pendingBooking;
    int m_orderTeachersRound = 0;
    std::vector<CForeignTeacherClassInfo*> classes;
    // The order's classes read by RequestClasses, which this course keeps.
    cocos2d::CCRetainedList<CForeignTeacherClassInfo> m_orderClasses;
};
