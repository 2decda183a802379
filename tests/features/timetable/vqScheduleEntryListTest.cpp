/*
 * Checks how the timetables offered to a user are worked out from the login, the session's zones
 * and friends, and a map of roles by class. Build() fills the entries, the role flags and the
 * place to start from, and the questions about choices and rows are answered from that result, so
 * it has to run first. Most tests write the whole list as one short string and compare it with the
 * expected one.
 */
#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "features/timetable/records/vqScheduleInfo.h"
#include "features/timetable/screen/vqScheduleEntryList.h"
#include "testing/FakeSessionData.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Start = vqScheduleEntryList::Start;

// The defaults describe a class, which is form 201 here. In the rows with form 320, parent names
// the class of a child.
struct Zone {
    int id;
    int form = 201;
    int parent = 0;
    int role = 0;
    int eduRole = 0;
};

struct Child {
    int id;
    int classId;
};

// One entry as "kind:class/child" for comparing whole lists.
std::string Described(const vqScheduleEntryList& list) {
    // An entry of kind 2 for class 602 and child 2016 becomes "2:602/2016 ". A target of 0 is left
    // out, and each entry ends with a space, so the expected strings do too.
    std::string text;
    for (int i = 0; i < list.Count(); ++i) {
        const vqScheduleInfo* entry = list.At(i);
        text += std::to_string(entry->kind) + ":" + std::to_string(entry->classId);
        if (entry->targetId)
            text += "/" + std::to_string(entry->targetId);
        text += " ";
    }
    return text;
}

TEST(ScheduleEntries, ALoginWithoutATypeIsTakenByItsRole) {
    // A type that is set decides by itself: type 3 is staff even with role 1, and type 1 is not
    // even with role 3. Only with type 0 does the role count, and then roles 1 and 2 are not staff
    // while 3 and 0 are.
    struct Case {
        int type;
        int role;
        bool staff;
    } cases[] = {{0, 1, false}, {0, 2, false}, {0, 3, true}, {0, 0, true}, {3, 1, true}, {1, 3, false}};
    for (const Case& c : cases) {
        CUserLoginInfo user;
        user.m_nUserType = c.type;
        user.m_nUserRole = c.role;
        EXPECT_EQ(vqScheduleEntryList::IsStaff(user), c.staff) << c.type << "/" << c.role;
    }
    // A pupil signed in on a platform that names no type gets the own class's week.
    vqtest::FakeSessionData data;
    data.addZone(601, 201, 0);
    // The fake session does not work this out from the zones added, so a test sets it to match
    // them.
    data.classZoneCount = 1;
    CUserLoginInfo pupil;
    pupil.m_nUserID = 7;
    pupil.m_nUserRole = 1;
    vqScheduleEntryList list;
    list.Build(pupil, data, {});
    EXPECT_EQ(Described(list), "1:601/7 ");
    EXPECT_EQ(list.start, Start::Classes);
}

TEST(ScheduleEntries, EachUserGetsTheTimetablesThatConcernThem) {
    struct Case {
        const char* who;
        int userType;
        std::vector<Zone> zones;
        std::vector<Child> children;
        // Role flags by class id. 0x28 is 0x20 and 8 together and still gives a single entry, of
        // kind 32, so the head teacher's flag goes before the other. Role 1 alone gives no entry.
        std::map<int, int> roles;
        const char* entries;
        Start start;
        // True in the rows where staff get no entry for a class of their own. Entries for their
        // children do not change that: the teacher who is also a parent still starts with the own
        // timetable.
        bool hasTeacherTimetable;
    } cases[] = {
        {"a pupil with two classes",
         1,
         {{601}, {602}, {501, 103}},
         {},
         {},
         "1:601/7 1:602/7 ",
         Start::Classes,
         false},
        {"a head teacher of one class who teaches another",
         3,
         {{601}, {602}},
         {},
         {{601, 0x28}, {602, 8}},
         "32:601 8:602 ",
         Start::ClassesWithOwnSwitch,
         false},
        {"a teacher known only by the zone's head-teacher mark",
         3,
         {{601, 201, 0, 0, 0x20}},
         {},
         {},
         "32:601 ",
         Start::ClassesWithOwnSwitch,
         false},
        {"a class owner whose role names no timetable",
         3,
         {{601, 201, 0, 2}},
         {},
         {},
         "0:601 ",
         Start::ClassesWithOwnSwitch,
         false},
        {"staff without classes", 3, {{501, 103}}, {}, {}, "", Start::OwnTimetable, true},
        {"staff whose classes lack a role", 3, {{601}}, {}, {{601, 1}}, "", Start::OwnTimetable, true},
        {"a teacher and parent whose classes lack a role",
         3,
         {{601}, {9001, 320, 602}},
         {{2016, 602}},
         {{601, 1}},
         "2:602/2016 ",
         Start::OwnTimetable,
         true},
        {"a parent of two",
         2,
         {{9001, 320, 601}, {9002, 320, 602}},
         {{2001, 601}, {2016, 602}, {2099, 603}},
         {},
         "2:601/2001 2:602/2016 ",
         Start::Classes,
         false},
        {"a parent whose child is in no class of the parent's",
         2,
         {{9001, 320, 601}},
         {{2016, 602}},
         {},
         "",
         Start::NoClass,
         false},
        {"a pupil without a class", 1, {{501, 103}}, {}, {}, "", Start::NoClass, false},
        {"a user of type 4 whose classes lack a role", 4, {{601}}, {}, {}, "", Start::NoClass, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        vqtest::FakeSessionData data;
        int classZones = 0;
        for (const Zone& zone : c.zones) {
            CGroupInfo* made = data.addZone(zone.id, zone.form, zone.parent);
            made->m_nRole = zone.role;
            made->m_nEduRole = zone.eduRole;
            // Adds 1 for a class and 0 for other forms, so the count passed to the session leaves
            // out schools and the zones of form 320.
            classZones += zone.form == 201;
        }
        data.classZoneCount = classZones;
        for (const Child& child : c.children)
            data.addFriend(child.id, 201)->m_nClassId = child.classId;
        data.addFriend(3001, 0)->m_nClassId = 601;  // a friend who is no child
        data.children = !c.children.empty();
        CUserLoginInfo user;
        user.m_nUserID = 7;
        user.m_nUserType = c.userType;
        vqScheduleEntryList list;
        list.Build(user, data, c.roles);
        EXPECT_EQ(Described(list), c.entries);
        EXPECT_EQ(list.start, c.start);
        EXPECT_EQ(list.hasTeacherTimetable, c.hasTeacherTimetable);
        // Depends on the user type alone: it is set to the user's id for type 3 even when the list
        // starts with classes, and is 0 for the other types.
        EXPECT_EQ(list.ownUserId, c.userType == 3 ? 7 : 0) << "staff keep their own week to switch to";
    }
}

TEST(ScheduleEntries, TheHeadTeachersRolesAllJoinTheFlags) {
    vqtest::FakeSessionData data;
    data.addZone(601, 201);
    data.addZone(602, 201);
    data.addZone(603, 201);
    data.classZoneCount = 3;
    CUserLoginInfo user;
    user.m_nUserType = 3;
    vqScheduleEntryList list;
    list.Build(user, data, {{601, 0x20 | 0x40}, {602, 8}, {603, 1}});
    // The flags of all classes are joined: 0x20, 0x40 and 8, while role 1 adds nothing. The build
    // without roles below still has 0x10, so that flag does not come from a class role.
    EXPECT_EQ(list.roleFlags, 0x20 | 0x40 | 8 | 0x10);
    EXPECT_TRUE(list.At(0)->isHeadTeacher);
    EXPECT_FALSE(list.At(1)->isHeadTeacher);
    // Built again, nothing of the first build is left.
    list.Build(user, data, {});
    EXPECT_EQ(list.roleFlags, 0x10);
    EXPECT_EQ(list.Count(), 0);
}

TEST(ScheduleEntries, TheStoredChoiceAndTheListsRows) {
    vqtest::FakeSessionData data;
    data.addZone(601, 201);
    data.addZone(602, 201);
    data.classZoneCount = 2;
    CUserLoginInfo user;
    user.m_nUserID = 7;
    user.m_nUserType = 1;
    vqScheduleEntryList list;
    list.Build(user, data, {});
    struct Case {
        int asked;
        int chosen;
    } choices[] = {{0, 0}, {1, 1}, {2, 0}, {5, 0}, {-1, 0}, {-5, 0}};
    // The list has the entries 0 and 1. Any other index, negative ones included, leads to entry 0,
    // so a stored choice that no longer fits still shows a timetable.
    for (const Case& c : choices)
        EXPECT_EQ(list.ChooseIndex(c.asked), c.chosen) << c.asked;
    // The same two entries offer a list for the argument 1 and none for 2, so the number of
    // entries does not decide alone.
    EXPECT_TRUE(list.ListHasChoices(1));
    EXPECT_FALSE(list.ListHasChoices(2));
    EXPECT_EQ(list.ListRows(0), std::vector<int>{1}) << "the shown entry is not offered";
    EXPECT_EQ(list.ListRows(1), std::vector<int>{0});

    // One entry offers no list.
    vqtest::FakeSessionData one;
    one.addZone(601, 201);
    list.Build(user, one, {});
    EXPECT_FALSE(list.ListHasChoices(1));

    // Staff with classes and children: the own week comes first, then every entry.
    vqtest::FakeSessionData both;
    both.addZone(601, 201);
    both.addZone(9001, 320, 602);
    both.classZoneCount = 1;
    both.addFriend(2016, 201)->m_nClassId = 602;
    both.children = true;
    user.m_nUserType = 3;
    list.Build(user, both, {{601, 1}});
    ASSERT_EQ(list.start, Start::OwnTimetable);
    EXPECT_TRUE(list.ListHasChoices(2));
    // -1 is the row for the own week. Class 601 has only role 1 and gives no entry, so entry 0 is
    // the child's class 602. It is offered although 0 is passed in, because the own week is what
    // this user starts with.
    EXPECT_EQ(list.ListRows(0), (std::vector<int>{-1, 0}));

    // Without children the own week is all there is: no list, and no row for it.
    vqtest::FakeSessionData staff;
    staff.addZone(601, 201);
    staff.classZoneCount = 1;
    // Role 1 again gives no entry, and here there is no child to add one, so the list stays empty.
    list.Build(user, staff, {{601, 1}});
    ASSERT_TRUE(list.hasTeacherTimetable);
    EXPECT_FALSE(list.ListHasChoices(2));
    EXPECT_TRUE(list.ListRows(0).empty());
}

}  // namespace
