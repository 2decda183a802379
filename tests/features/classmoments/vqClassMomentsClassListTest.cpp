#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "features/classmoments/header/vqClassMomentsClassList.h"
#include "features/classmoments/header/vqClassMomentsHeader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Entry = vqClassMomentsClassEntry;
constexpr int kPupil = 1;
constexpr int kParent = 2;
constexpr int kTeacher = 3;

// Zones and contacts as the session holds them.
class Fixtures {
public:
    Fixtures& zone(int id, int form, int eduRole = 0) {
        auto info = std::make_unique<CGroupInfo>();
        info->m_nZoneId = id;
        info->m_nModeForm = form;
        info->m_nEduRole = eduRole;
        zones.push_back(info.get());
        m_zones.push_back(std::move(info));
        return *this;
    }
    Fixtures& child(int classId) {
        auto info = std::make_unique<CFriendUserInfo>();
        info->m_nRelMode = vqClassMomentsClassList::kChildRelation;
        info->m_nClassId = classId;
        contacts.push_back(info.get());
        m_contacts.push_back(std::move(info));
        return *this;
    }
    std::vector<CGroupInfo*> zones;
    std::vector<CFriendUserInfo*> contacts;

private:
    std::vector<std::unique_ptr<CGroupInfo>> m_zones;
    std::vector<std::unique_ptr<CFriendUserInfo>> m_contacts;
};

TEST(ClassMomentsClassList, TakesTheUsersClassesByRoleAndGroupsFourGraduatedOnes) {
    struct Case {
        const char* what;
        int given;
        int role;
        Fixtures fixtures;
        std::vector<Entry> entries;
        std::vector<Entry> graduated;
    };
    std::vector<Case> cases;
    cases.push_back({"a pupil's classes, graduated ones included",
                     0,
                     kPupil,
                     std::move(Fixtures().zone(601, 201).zone(9, 103).zone(501, 210)),
                     {{601, Entry::kOwnClass}, {501, Entry::kOwnClass}},
                     {}});
    cases.push_back(
        {"three graduated classes join the taught ones",
         0,
         kTeacher,
         std::move(Fixtures().zone(601, 201).zone(501, 210).zone(502, 210).zone(503, 210)),
         {{601, Entry::kTaught}, {501, Entry::kTaught}, {502, Entry::kTaught}, {503, Entry::kTaught}},
         {}});
    cases.push_back(
        {"four graduated classes are grouped",
         0,
         kTeacher,
         std::move(Fixtures().zone(601, 201).zone(501, 210).zone(502, 210).zone(503, 210).zone(504, 210)),
         {{601, Entry::kTaught}},
         {{501, Entry::kTaught}, {502, Entry::kTaught}, {503, Entry::kTaught}, {504, Entry::kTaught}}});
    cases.push_back({"a teacher who is a parent in his class has it once",
                     0,
                     kTeacher,
                     std::move(Fixtures().zone(601, 201).zone(602, 201).child(602).child(700)),
                     {{601, Entry::kTaught}, {602, Entry::kTaughtAndChilds}, {700, Entry::kChildsClass}},
                     {}});
    cases.push_back({"two children in one class give it once",
                     0,
                     kParent,
                     std::move(Fixtures().child(601).child(601).child(0)),
                     {{601, Entry::kChildsClass}},
                     {}});
    cases.push_back({"the class the screen was opened for stands alone",
                     602,
                     kTeacher,
                     std::move(Fixtures().zone(601, 201).child(700)),
                     {{602, Entry::kGiven}},
                     {}});
    for (const Case& c : cases) {
        const vqClassMomentsClassList list =
            vqClassMomentsClassList::Build(c.given, c.role, c.fixtures.zones, c.fixtures.contacts);
        EXPECT_EQ(list.entries(), c.entries) << c.what;
        EXPECT_EQ(list.graduated(), c.graduated) << c.what;
    }
}

TEST(ClassMomentsClassList, TheHeadTeachersClassComesFirstElseTheFirstClass) {
    Fixtures head;
    head.zone(601, 201).zone(602, 201, 0x20);
    const auto list = vqClassMomentsClassList::Build(0, kTeacher, head.zones, head.contacts);
    EXPECT_EQ(list.firstIndex(head.zones), 1);
    Fixtures plain;
    plain.zone(601, 201, 0x10).zone(602, 201);
    EXPECT_EQ(
        vqClassMomentsClassList::Build(0, kTeacher, plain.zones, plain.contacts).firstIndex(plain.zones), 0);
    Fixtures none;
    EXPECT_EQ(vqClassMomentsClassList::Build(0, kTeacher, none.zones, none.contacts).firstIndex(none.zones),
              -1);
}

TEST(ClassMomentsHeader, TheExperienceBarShowsTheWayToTheNextLevel) {
    struct Case {
        int total, current, next, percent;
    };
    const Case cases[] = {
        {150, 100, 200, 50}, {100, 100, 200, 0},   {199, 100, 200, 99},
        {300, 300, 300, 0},  {250, 100, 200, 150},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqClassMomentsHeader::ProgressPercent(c.total, c.current, c.next), c.percent)
            << c.total << " of " << c.current << ".." << c.next;
}

}  // namespace
