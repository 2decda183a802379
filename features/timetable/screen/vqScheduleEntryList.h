#pragma once

#include <map>
#include <vector>

namespace cocos2d {
class CCArray;
}
class CUserLoginInfo;
class vqScheduleInfo;
class vqSessionDataServices;

// The timetables a signed-in user may open, worked out from the session's zones and children and the
// teacher's role in each class, and the view the timetable screen starts in. Kinds of the entries: 1 the
// pupil's own, 2 a child's, 8 a class the user teaches, 32 a class the user heads, 0 a class whose role
// names no timetable. UI thread only.
class vqScheduleEntryList {
public:
    // Bits collected while the entries are made.
    static constexpr int kOwnClass = 1;
    static constexpr int kChildClass = 2;
    static constexpr int kTaughtClass = 8;
    static constexpr int kClassWithoutRole = 0x10;
    static constexpr int kHeadedClass = 0x20;

    // Where the screen starts: the teacher's own week (mode 2) with or without the class switch, a
    // message that the user has no class with a timetable, or the class timetables (mode 1).
    enum class Start { OwnTimetable, NoClass, ClassesWithOwnSwitch, Classes };

    // The user's type (1 pupil, 2 parent, 4 and the rest as below); a login that names none has its role's.
    static int UserType(const CUserLoginInfo& user);
    // Every type but pupils, parents and type 4.
    static bool IsStaff(const CUserLoginInfo& user);

    vqScheduleEntryList();
    ~vqScheduleEntryList();
    vqScheduleEntryList(const vqScheduleEntryList&) = delete;
    vqScheduleEntryList& operator=(const vqScheduleEntryList&) = delete;

    // teacherRoles: the role bits of the signed-in teacher per class zone (empty for non-staff or when the
    // teacher class list failed).
    void Build(const CUserLoginInfo& user, vqSessionDataServices& data,
               const std::map<int, int>& teacherRoles);

    int Count() const;
    vqScheduleInfo* At(int index) const;
    // The entry to show: the index asked for, or the first one for an index that is not one of them.
    int ChooseIndex(int asked) const;
    // Whether the title offers the list of timetables in that grid mode.
    bool ListHasChoices(int mode) const;
    // The rows of the drop-down list as the indexes a choice stands for (-1: the teacher's own week), the
    // shown entry left out.
    std::vector<int> ListRows(int current) const;

    Start start = Start::NoClass;
    int roleFlags = 0;
    bool hasTeacherTimetable = false;
    int childEntryCount = 0;
    // The person of the teacher's own week: the user when staff with classes.
    int ownUserId = 0;

private:
    void AddEntry(const CUserLoginInfo& user, vqSessionDataServices& data, int classId, int childId,
                  bool head, bool teacher);
    void AddClassEntries(const CUserLoginInfo& user, vqSessionDataServices& data,
                         const std::map<int, int>& teacherRoles);
    void AddChildEntries(const CUserLoginInfo& user, vqSessionDataServices& data);
    void ChooseStart(const CUserLoginInfo& user);

    cocos2d::CCArray* m_entries;
};
