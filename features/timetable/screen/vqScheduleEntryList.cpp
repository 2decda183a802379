/*
 * Turns the session's class zones, children and teacher roles into an ordered list of timetables
 * the user can open. Build clears the old result, adds class entries first and children after
 * them, then picks the starting view from the role bits gathered on the way. A position in that
 * list is the index that callers choose and show, so the order of adding matters. ChooseStart has
 * the last word on hasTeacherTimetable, which ListHasChoices and ListRows read afterwards.
 */
#include "features/timetable/screen/vqScheduleEntryList.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCArray.h"
#include "features/timetable/records/vqScheduleInfo.h"

namespace {

// The two codes have the same value but are compared with different fields, a zone's form and a
// person's relation, so changing one must not change the other.
constexpr int kClassForm = 201;
constexpr int kChildRelation = 201;
// A zone's "role": the user owns or administers it.
constexpr int kZoneOwnerOrAdmin = 2 | 4;

}  // namespace

int vqScheduleEntryList::UserType(const CUserLoginInfo& user) {
    // The demo platform, like a login from an older server, names no type; the role uses the same codes.
    return user.m_nUserType != 0 ? user.m_nUserType : user.m_nUserRole;
}

// Works by exclusion: a user whose type and role are both 0 also counts as staff.
bool vqScheduleEntryList::IsStaff(const CUserLoginInfo& user) {
    const int type = UserType(user);
    return type != 1 && type != 2 && type != 4;
}

vqScheduleEntryList::vqScheduleEntryList() : m_entries(cocos2d::CCArray::create()) {
    // create() returns an autoreleased array; without this reference it would be gone once the
    // pool drains. The destructor gives it back.
    m_entries->retain();
}

vqScheduleEntryList::~vqScheduleEntryList() {
    m_entries->release();
}

int vqScheduleEntryList::Count() const {
    return static_cast<int>(m_entries->count());
}

// Only a negative index yields null; the upper end is not checked here, so pass an index below
// Count(). The array owns the entry, and the next Build drops it.
vqScheduleInfo* vqScheduleEntryList::At(int index) const {
    return index >= 0 ? static_cast<vqScheduleInfo*>(m_entries->objectAtIndex(static_cast<unsigned>(index)))
                      : nullptr;
}

void vqScheduleEntryList::Build(const CUserLoginInfo& user, vqSessionDataServices& data,
                                const std::map<int, int>& teacherRoles) {
    m_entries->removeAllObjects();
    roleFlags = 0;
    hasTeacherTimetable = false;
    childEntryCount = 0;
    ownUserId = 0;
    if (IsStaff(user) && data.GetClassZoneCount() >= 1) {
        hasTeacherTimetable = true;
        ownUserId = user.m_nUserID;
    }
    // A parent gets no class entries, while the child pass below does not look at the type, so a
    // teacher with children gets both.
    if (UserType(user) != 2)
        AddClassEntries(user, data, teacherRoles);
    if (data.HasChildren())
        AddChildEntries(user, data);
    // Has to come last: it reads the entry count and all the role bits, and may correct
    // hasTeacherTimetable.
    ChooseStart(user);
}

void vqScheduleEntryList::AddClassEntries(const CUserLoginInfo& user, vqSessionDataServices& data,
                                          const std::map<int, int>& teacherRoles) {
    const bool student = UserType(user) == 1;
    for (CGroupInfo* zone : data.GetZoneList()) {
        if (!zone || zone->m_nModeForm != kClassForm)
            continue;
        const int classId = zone->m_nZoneId;
        const auto role = teacherRoles.find(classId);
        if (student) {
            AddEntry(user, data, classId, 0, false, false);
            roleFlags |= kOwnClass;
        } else if (role == teacherRoles.end()) {
            if (zone->m_nEduRole & kHeadedClass) {
                AddEntry(user, data, classId, 0, true, false);
                roleFlags |= kHeadedClass;
            } else if (zone->m_nRole & kZoneOwnerOrAdmin) {
                AddEntry(user, data, classId, 0, false, false);
                roleFlags |= kTaughtClass;
            } else {
                roleFlags |= kClassWithoutRole;
            }
        } else if (role->second & kHeadedClass) {
            // The headed bit is tested before the taught one, so a role of 0x28 (0x20 | 8) makes
            // one entry, as head, while roleFlags gains both bits.
            AddEntry(user, data, classId, 0, true, false);
            roleFlags |= role->second;
        } else if (role->second & kTaughtClass) {
            AddEntry(user, data, classId, 0, false, true);
            roleFlags |= kTaughtClass;
        } else {
            roleFlags |= kClassWithoutRole;
        }
    }
}

void vqScheduleEntryList::AddChildEntries(const CUserLoginInfo& user, vqSessionDataServices& data) {
    const std::vector<CGroupInfo*> zones = data.GetZoneList();
    for (CFriendUserInfo* child : data.GetFriendList()) {
        if (!child || child->m_nRelMode != kChildRelation)
            continue;
        for (CGroupInfo* zone : zones) {
            // The zero test keeps a child with class id 0 from matching zones without a parent.
            // The break gives one entry per child: with class 70 and two zones under parent 70,
            // only the first counts.
            if (zone && zone->m_nParentZoneId != 0 && zone->m_nParentZoneId == child->m_nClassId) {
                AddEntry(user, data, child->m_nClassId, child->m_nUserId, false, false);
                roleFlags |= kChildClass;
                ++childEntryCount;
                break;
            }
        }
    }
}

void vqScheduleEntryList::AddEntry(const CUserLoginInfo& user, vqSessionDataServices& data, int classId,
                                   int childId, bool head, bool teacher) {
    vqScheduleInfo* entry = vqScheduleInfo::create();
    entry->isHeadTeacher = head;
    entry->Init(classId, 0, childId);
    // A child's entry is the child's timetable already.
    if (childId == 0) {
        const CGroupInfo* zone = data.FindZone(classId);
        if (head) {
            entry->kind = vqScheduleInfo::kKindHeadTeacher;
        } else if (UserType(user) == 1) {
            entry->kind = vqScheduleInfo::kKindStudent;
            entry->targetId = user.m_nUserID;
        } else if (teacher || (zone && (zone->m_nEduRole & kTaughtClass))) {
            entry->kind = vqScheduleInfo::kKindClass;
        }
    }
    m_entries->addObject(entry);
}

void vqScheduleEntryList::ChooseStart(const CUserLoginInfo& user) {
    const bool none = Count() == 0;
    if (IsStaff(user) && none) {
        start = Start::OwnTimetable;
        hasTeacherTimetable = true;
        ownUserId = user.m_nUserID;
    } else if (none) {
        // Also a user whose class zones all lack a usable role: there is nothing to show either way.
        start = Start::NoClass;
    } else if (roleFlags & (kTaughtClass | kHeadedClass)) {
        // Taught or headed classes win over the own week. Clearing the flag takes the own week out
        // of the drop-down list, since the switch button leads there instead.
        start = Start::ClassesWithOwnSwitch;
        hasTeacherTimetable = false;
    } else if (hasTeacherTimetable) {
        start = Start::OwnTimetable;
    } else {
        // What is left are a pupil's classes and a parent's children.
        start = Start::Classes;
    }
}

// A remembered index may outlive a longer list: 3 asked of two entries gives 0. An empty list
// gives 0 as well, so check Count() before using it.
int vqScheduleEntryList::ChooseIndex(int asked) const {
    return asked >= 0 && asked < Count() ? asked : 0;
}

bool vqScheduleEntryList::ListHasChoices(int mode) const {
    const bool ownAndChildren = hasTeacherTimetable && childEntryCount > 0;
    // One child beside the teacher's own week is already a choice, although Count() is 1.
    return mode == 2 ? ownAndChildren : Count() != 1 || ownAndChildren;
}

std::vector<int> vqScheduleEntryList::ListRows(int current) const {
    std::vector<int> rows;
    const bool ownFirst = hasTeacherTimetable && childEntryCount > 0;
    if (ownFirst)
        rows.push_back(-1);
    for (int i = 0; i < Count(); ++i)
        if (ownFirst || i != current)
            rows.push_back(i);
    return rows;
}
