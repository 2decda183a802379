/*
 * Turns the signed-in user's role, friend list and group zones into a mode mask and a list of
 * child records. A pupil is settled from the class zones alone. Other roles go through the friend
 * list, where each class-relation friend is matched to a parents' group by class id. The records
 * land in the caller's array, in the order of the friend list.
 */
#include "features/homework/student/vqHWViewer.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCArray.h"
#include "features/homework/common/vqStudentInfo.h"

#include <vector>

namespace {

constexpr int kPupilRole = 1;
constexpr int kParentRole = 2;
constexpr int kClassForm = 201;
constexpr int kParentsGroupForm = 302;

vqStudentInfo* MakeStudent(int uid, int classId, int schoolId) {
    vqStudentInfo* student = vqStudentInfo::create();
    student->uid = uid;
    student->classId = classId;
    student->schoolId = schoolId;
    return student;
}

std::vector<CFriendUserInfo*> Children() {
    std::vector<CFriendUserInfo*> children;
    for (CFriendUserInfo* user : GetSessionDataServices().GetFriendList()) {
        if (user && user->m_nRelMode == CFriendUserInfo::kRelModeClass)
            children.push_back(user);
    }
    return children;
}

// The user's parents' group of the class; null when the user is in none.
CGroupInfo* ParentsGroupOf(int classId) {
    for (CGroupInfo* zone : GetSessionDataServices().FindZonesOfForm(kParentsGroupForm)) {
        if (zone && zone->m_nParentZoneId == classId)
            return zone;
    }
    return nullptr;
}

}  // namespace

int DecideHomeworkViewer(cocos2d::CCArray* children, int* loginUid) {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!user || user->m_nUserID <= 0)
        return 0;
    *loginUid = user->m_nUserID;
    if (user->m_nUserRole == kPupilRole) {
        std::vector<CGroupInfo*> classes = GetSessionDataServices().FindZonesOfForm(kClassForm);
        // A pupil without a class still gets the pupil mode, with the list left empty.
        if (!classes.empty() && classes.front())
            children->addObject(
                MakeStudent(user->m_nUserID, classes.front()->m_nZoneId, classes.front()->m_nSchoolId));
        return kHWPupilMode;
    }
    // A parent starts from 0 and ends at 2, even with no children. Another role keeps 4 without
    // children and gets 4 | 2 = 6 with at least one.
    int mode = user->m_nUserRole == kParentRole ? 0 : kHWTeacherMode;
    const std::vector<CFriendUserInfo*> friends = Children();
    if (friends.empty() && user->m_nUserRole != kParentRole)
        return mode;
    mode |= kHWParentMode;
    for (CFriendUserInfo* child : friends) {
        // The school id comes from the group, so a child without one is left out, while the parent
        // bit stays set.
        if (CGroupInfo* group = ParentsGroupOf(child->m_nClassId))
            children->addObject(MakeStudent(child->m_nUserId, child->m_nClassId, group->m_nSchoolId));
    }
    return mode;
}
