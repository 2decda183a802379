#pragma once

#include "engine/core/CCObject.h"
#include "features/schoolmgr/public/vqSchoolMgrList.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "runtime/CallbackInfo.h"

#include <map>

class vqSchoolMgrInfo;

// A school with its teachers, and the look-ups the teacher pages keep per teacher (by user id). UI thread
// only.
class vqSchoolMgrTeacherInfo : public cocos2d::CCObject {
public:
    static vqSchoolMgrTeacherInfo* create();
    ~vqSchoolMgrTeacherInfo() override;

    // The school's teachers into `teachers()`, answered like the management requests; false when nothing was
    // sent.
    bool requestTeacherList(cocos2d::CCObject* target, SEL_CallbackInfo callback);
    // The bureau's members (the record's zone) into `teachers()` the same way.
    bool requestBureauMembers(cocos2d::CCObject* target, SEL_CallbackInfo callback);
    // The reply of the last member-list request has come.
    bool membersLoaded() const;
    // Drops the request on its way: its reply answers nobody.
    void cancelRequests();
    const vqSchoolMgrList<vqUserInfo>& teachers() const;
    bool teachersLoaded() const;
    // Sorts the teachers by `vqUserInfo::compare`.
    void sortTeachers();
    // Empties `rowOfTeacher` and `classesRequested`, which belong to one rebuild of the teacher list.
    void clearLookups();

    int zoneId = 0;
    std::map<int, int> rowOfTeacher;
    std::map<int, int> classesRequested;
    std::map<int, int> completenessCache;
    std::map<int, int> levelOfTeacher;

private:
    vqSchoolMgrTeacherInfo() = default;
    vqSchoolMgrInfo* m_requests = nullptr;  // retained
    bool m_members = false;
};
