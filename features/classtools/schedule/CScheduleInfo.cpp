/*
 * Describes one timetable that can be chosen, builds its title and opens the editor for it. Init
 * sets the ids and further children are added with AddUser; both belong before the first GetTitle,
 * which keeps what it built.
 */
#include "features/classtools/schedule/CScheduleInfo.h"

#include "engine/core/CCDirector.h"
#include "features/classtools/public/CScheduleEdit.h"
#include "runtime/vqNameServices.h"

#include <algorithm>

namespace {

std::string NameOf(int id, bool isGroup) {
    // Returns what is known now, even if stale or empty; the fetch started here has no callback
    // and can only help a later lookup.
    bool stale = false;
    std::string name = GetNameServices().GetDisplayName(id, isGroup, true, &stale);
    if (stale || name.empty())
        GetNameServices().FetchIdInfo(id, isGroup, nullptr, nullptr, nullptr);
    return name;
}

}  // namespace

CScheduleInfo* CScheduleInfo::create() {
    auto* info = new CScheduleInfo();
    info->autorelease();
    return info;
}

bool CScheduleInfo::Init(int classValue, int teacherValue, int userId) {
    classId = classValue;
    teacherId = teacherValue;
    AddUser(userId);
    return true;
}

void CScheduleInfo::AddUser(int userId) {
    // Id 0 means no child, and a repeated id is dropped so that a name does not appear twice in
    // the title.
    if (userId != 0 && std::find(userIds.begin(), userIds.end(), userId) == userIds.end())
        userIds.push_back(userId);
}

const std::string& CScheduleInfo::GetTitle() {
    // An empty title counts as not built, so an unknown teacher's name is looked up again on the
    // next call.
    if (!title.empty())
        return title;
    if (classId == 0) {
        title = NameOf(teacherId, false);
        return title;
    }
    title = NameOf(classId, true);
    if (!userIds.empty()) {
        title += "(";
        // Class "3A" with children Tom and Ann gives "3A(Tom,Ann)".
        for (size_t i = 0; i < userIds.size(); ++i)
            title += (i ? "," : "") + NameOf(userIds[i], false);
        title += ")";
    }
    return title;
}

bool CScheduleInfo::OpenEditor() {
    CScheduleParamInfo param;
    param.classId = classId;
    param.teacherId = teacherId;
    param.showClassName = false;
    param.showTeacherName = true;
    cocos2d::CCScene* scene = CScheduleEdit::SceneFor(param);
    if (!scene)
        return false;
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    return true;
}
