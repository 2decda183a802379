#pragma once

#include "engine/core/CCObject.h"
#include "features/timetable/requests/vqScheduleMgrSubjectsInfo.h"

#include <map>

class vqHttpResponse;

// The signed-in teacher's role bits in each class (0x20 heads it, 8 teaches it), from the teacher class
// list, for working out the timetables a teacher may open. UI thread only.
class vqScheduleTeacherRoles : public cocos2d::CCObject {
public:
    static vqScheduleTeacherRoles* create();

    // Posts the list for the user; the asker hears 200 or 400 once the answer came (a failure's message is
    // shown and the roles stay empty), unless it was closed meanwhile. False when nothing was sent.
    bool Request(int userId, cocos2d::CCObject* target, SEL_ScheduleCallback callback);

    // A list is on its way.
    bool IsAsking() const { return m_target != nullptr; }

    void OnClassListReply(int status, vqHttpResponse* response, void* userData);

    std::map<int, int> roles;

private:
    cocos2d::CCObject* m_target = nullptr;
    SEL_ScheduleCallback m_callback = nullptr;
};
