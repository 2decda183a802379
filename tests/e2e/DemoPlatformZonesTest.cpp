#include "app/agreements/vqAgreements.h"
#include "app/public/vqAppGroupInfo.h"
#include "app/appgroups/vqAppGroups.h"
#include "app/public/CAreaInfo.h"
#include "app/areas/vqAreaList.h"
#include "app/departments/COrganizationDepartmentInfo.h"
#include "app/departments/vqDepartmentTree.h"
#include "app/policies/vqBizModules.h"
#include "app/policies/vqPolicies.h"
#include "app/powers/vqAppPrivilegeInfo.h"
#include "app/powers/vqOrganizePrivilegeInfo.h"
#include "app/powers/vqPowers.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/CSchoolRecords.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/vqWeChatBannaUseInfo.h"
#include "app/zones/vqSessionStoreSet.h"
#include "app/zones/vqZoneList.h"
#include "testing/LoginSessionStores.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Hears the answers of the stores' requests.
class Waiter : public cocos2d::CCObject {
public:
    void onResult(int result, int) { results.push_back(result); }
    void onAgreement(int result, vqUserRuleInfo* rule) {
        results.push_back(result);
        texts.push_back(rule->m_strContent);
    }
    std::vector<int> results;
    std::vector<std::string> texts;
};

// The session's data stores of the program, registered as it registers them, over a signed-in session.
class DemoPlatformZones : public vqtest::DemoPlatformSession {
protected:
    void SetUp() override {
        DemoPlatformSession::SetUp();
        installTextTables(
            R"json({"RscStrings":{"common_zhishu":"(direct)","labeltxt_common_national":"Nation"}})json");
    }
    int answerOf(const std::function<bool(Waiter*)>& start) {
        Waiter waiter;
        start(&waiter);
        EXPECT_TRUE(harness.stepUntil([&] { return !waiter.results.empty(); }));
        return waiter.results.empty() ? -99 : waiter.results[0];
    }
    static vqSessionDataStores& stores() { return *CurrentSessionStores(); }
    vqZoneList& zones() { return stores().Zones(); }
    CGroupInfo* loadZones() {
        stores().ReadZoneList();
        EXPECT_TRUE(harness.stepUntil([&] { return !zones().Zones().empty(); }));
        return zones().FindZone(602);
    }

    vqtest::LoginSessionStores sessionStores;
};

#define CALL(method) (SEL_vqCallBack)(&Waiter::method)

// A teacher who administers the school signs in: the zones, the school's lists, the class's members, the
// powers and policies, the area tree, the departments and an agreement all come from the platform.
TEST_F(DemoPlatformZones, ATeacherLoadsTheSchoolAndHerPowersThroughTheClient) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    CGroupInfo* klass = loadZones();
    ASSERT_NE(klass, nullptr);
    EXPECT_EQ(zones().Zones().size(), 3u) << "the school, her class and the city bureau";
    EXPECT_EQ(klass->m_nEduRole, 0x30);
    EXPECT_TRUE(klass->IsManager(false));
    CSchoolInfo* school = zones().GetSchoolRecord();
    ASSERT_NE(school, nullptr);
    EXPECT_EQ(school->m_nZoneId, 501);
    EXPECT_EQ(school->m_nCampus, 1);
    EXPECT_EQ(school->m_nCounty, 440106);

    // The school's lists, with the campus, its head teachers and the grades its teachers teach.
    EXPECT_EQ(answerOf([&](Waiter* w) { return school->Load(w, CALL(onResult), 0); }), 0);
    ASSERT_EQ(school->Classes().size(), 2u);
    EXPECT_EQ(school->Classes()[0]->m_strName, "Junior 1, Class 2");
    EXPECT_EQ(school->Classes()[0]->m_nMembers, 15);
    EXPECT_EQ(school->FindClassOfHeadTeacher(1002)->m_nZoneId, 602);
    EXPECT_EQ(school->FindClassOfHeadTeacher(1001)->m_nZoneId, 601);
    EXPECT_EQ(school->MyClassGrades(), std::vector<int>{7});
    EXPECT_EQ(school->ClassGrades(), (std::vector<int>{3, 7}));
    EXPECT_EQ(school->Courses().size(), 8u);
    EXPECT_EQ(school->Courses()[0]->m_nCourseId, 20004);
    EXPECT_EQ(school->Teachers().size(), 3u);
    EXPECT_EQ(school->StructureUnits().size(), 3u);
    ASSERT_EQ(school->ChildSchools().size(), 1u);
    EXPECT_EQ(school->ChildSchools()[0]->m_nId, 502);
    EXPECT_EQ(school->TotalMembers(), 30);

    // The class's members: its pupils, its two teachers (the head teacher among them) and the one parent of
    // two of its pupils, listed once.
    EXPECT_EQ(answerOf([&](Waiter* w) { return klass->ReadMembers(w, CALL(onResult), 0, 0, false, false); }),
              0);
    EXPECT_EQ(klass->Members().size(), 18u);
    ASSERT_NE(klass->FindMember(1002), nullptr);
    EXPECT_EQ(klass->FindMember(1002)->m_nEduRole, 0x30);
    EXPECT_EQ(klass->FindMember(2017)->m_nBlockTime, -1);
    EXPECT_EQ(answerOf([&](Waiter* w) { return klass->ReadMuted(w, CALL(onResult), 0, false, 0); }), 0);
    ASSERT_EQ(klass->MutedMembers().size(), 1u);
    EXPECT_EQ(klass->MutedMembers()[0]->m_strUserName, "Qiu Pupil");

    // Powers arrive after the login; organisation powers grant apps per school.
    vqPowers& powers = stores().Powers();
    ASSERT_TRUE(harness.stepUntil(
        [&] { return powers.AppPowers().GetVersion() == 4 && powers.OrganizePowers().GetVersion() == 2; }));
    EXPECT_TRUE(powers.HasAppPower(1324, -1, 501, false));
    EXPECT_EQ(powers.GetFirstPowerSchool(1005), 501);
    EXPECT_FALSE(powers.HasGlobalLobbyPower());

    // The policies name the area list's version; the tree is fetched and then answers look-ups.
    stores().RequestMetaPolicy();
    stores().RequestUserPolicy();
    ASSERT_TRUE(harness.stepUntil([&] { return stores().Policies().GetAreaVersion() == 1; }));
    EXPECT_EQ(stores().Policies().GetPermissionValue("notice", "publish"), 2);
    EXPECT_EQ(stores().Areas().GetArea(440106), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !stores().Areas().IsRequesting(); }));
    CAreaInfo* tianhe = stores().Areas().GetArea(440106);
    ASSERT_NE(tianhe, nullptr);
    EXPECT_EQ(tianhe->GetFullName(), "GuangdongGuangzhouTianhe");
    EXPECT_TRUE(stores().Areas().GetArea(110100)->m_bDirectlyAdministered);
    EXPECT_TRUE(powers.HasAppPower(1005, 440106, 0, true));
    EXPECT_FALSE(powers.HasAppPower(1005, 110105, 0, true));

    // Business-module roles, the school's departments and an agreement.
    EXPECT_EQ(answerOf([&](Waiter* w) { return stores().BizModules().ReadBizModules(w, CALL(onResult)); }), 0);
    EXPECT_EQ(stores().BizModules().GetBizModRoleOfApp1032(), 2);
    EXPECT_EQ(answerOf([&](Waiter* w) {
                  stores().Departments().LoadDepartmentTree(w, CALL(onResult), 0);
                  return true;
              }),
              0);
    EXPECT_EQ(stores().Departments().GetTitleName(1), "Principal");
    EXPECT_EQ(stores().Departments().FindDepartment(12)->m_strName, "Mathematics group");
    Waiter screen;
    stores().Agreements().GetAgreement(1, &screen, (SEL_vqRuleCallBack)(&Waiter::onAgreement));
    ASSERT_TRUE(harness.stepUntil([&] { return !screen.texts.empty(); }));
    EXPECT_EQ(screen.texts[0], "Use the Quillan demo school for learning and teaching only.");

    // The app groups come with the type-7 agreement.
    stores().RequestAppGroups();
    ASSERT_TRUE(harness.stepUntil([&] { return stores().AppGroups().AllGroups().size() == 2; }));
    EXPECT_EQ(stores().AppGroups().TeacherGroups()[0]->m_appIds, (std::vector<int>{1324, 1118, 1071, 1242}));
    EXPECT_EQ(stores().AppGroups().AllGroups()[1]->m_color[2], 255);

    // A logout leaves nothing of the teacher behind: the session's stores go with it.
    app.Logout(false, false, false);
    EXPECT_EQ(CurrentSessionStores(), nullptr);
    EXPECT_TRUE(GetSessionDataServices().GetZoneList().empty());
    EXPECT_EQ(GetSessionDataServices().GetFirstPowerZone(1005, false), -1);
}

// A pupil sees the school and the own class with its members, and holds no powers.
TEST_F(DemoPlatformZones, APupilLoadsTheSchoolAndTheClassMembers) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    stores().ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return zones().Zones().size() == 2; }));
    CGroupInfo* klass = zones().FindZone(601);
    ASSERT_NE(klass, nullptr);
    EXPECT_EQ(klass->m_nEduRole, 1);
    EXPECT_FALSE(klass->IsManager(false));
    EXPECT_EQ(klass->m_nYearNum, 3);
    EXPECT_EQ(answerOf([&](Waiter* w) { return klass->ReadMembers(w, CALL(onResult), 0, 0, false, true); }),
              0);
    // Fifteen pupils, two teachers and the parents of ten of them.
    EXPECT_EQ(klass->Members().size(), 27u);
    EXPECT_EQ(zones().GetSchoolRecord()->m_nEduRole, 1);
    EXPECT_EQ(stores().Powers().GetFirstPowerSchool(1005), -1);
}

}  // namespace
