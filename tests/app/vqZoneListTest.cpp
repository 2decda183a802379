#include "app/zones/vqZoneList.h"

#include "app/public/CSchoolInfo.h"
#include "app/public/CGroupInfo.h"
#include "base/vqJson.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingUserList.h"
#include "testing/ScopedService.h"
#include "tests/app/ZoneTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ZoneListTest = vqtest::ZoneTestFixture;
using vqtest::zone;
using vqtest::zoneFile;

TEST_F(ZoneListTest, DerivesTheSchoolClassesAndFlagsFromTheCachedList) {
    writeCache(1001, {zone(5, 103), zone(6, 103), zone(7, 201, ",\"school_id\":40"),
                      zone(8, 201, ",\"school_id\":40"), zone(9, 320, ",\"parent_zone_id\":7"), zone(10, 210),
                      zone(11, 101, ",\"sch_lab\":3,\"sc_study_year\":63"), "{\"zone_id\":12}", "7",
                      zone(13, 302, ",\"parent_zone_id\":7,\"school_id\":41")});
    ASSERT_TRUE(zones->LoadZoneListFromCache(false));
    EXPECT_EQ(zones->Zones().size(), 8u);
    EXPECT_EQ(zones->GetSchoolId(), 6);
    ASSERT_NE(zones->GetSchoolZone(), nullptr);
    EXPECT_EQ(zones->GetSchoolZone()->m_nZoneId, 5);
    EXPECT_EQ(zones->GetSchoolRecord()->m_nZoneId, 11);
    EXPECT_EQ(zones->ClassCount(), 2);
    EXPECT_TRUE(zones->HasClassZones());
    EXPECT_TRUE(zones->HasForm210Zone());
    EXPECT_EQ(zones->SchoolLabFlags(), 3);
    EXPECT_EQ(zones->SchoolStudyYear(), 63);
    EXPECT_EQ(zones->Form320ZoneIds(), std::vector<int>{9});
    EXPECT_TRUE(zones->IsParentOfMyKind320Zone(7));
    EXPECT_FALSE(zones->IsParentOfMyKind320Zone(8));
    EXPECT_EQ(zones->FindSubZoneByParent(7)->m_nZoneId, 13);
    EXPECT_EQ(zones->FindParentZone(9)->m_nZoneId, 7);
    EXPECT_EQ(zones->FindParentZone(12), nullptr);
    std::vector<int> schools;
    zones->CollectBannerSchoolIds(&schools);
    EXPECT_EQ(schools, (std::vector<int>{40, 0, 41}));
}

// Classes with their class facts mark their school years and stages; one with a grade name also names its
// school's stages and school system. Zones without the facts mark nothing.
TEST_F(ZoneListTest, ClassesMarkTheirYearsAndStages) {
    writeCache(1001, {zone(5, 201, R"(,"ext_info":{"yearnum":3})"),
                      zone(6, 202,
                           R"(,"ext_info":{"yearnum":8,"grade_name":"G8","sch_mode":16,"sc_study_year":54})"),
                      zone(7, 302, R"(,"ext_info":{"yearnum":10})"), zone(8, 201, R"(,"yearnum":12)"),
                      zone(9, 210, R"(,"ext_info":{"yearnum":11})")});
    ASSERT_TRUE(zones->LoadZoneListFromCache(false));
    EXPECT_EQ(zones->ClassGradeMask(), (1 << 2) | (1 << 7));
    EXPECT_EQ(zones->SchoolStageMask(), 2 | 16);
    EXPECT_EQ(zones->SecondGradeMask(), 1 << 9);
    EXPECT_EQ(zones->SchoolSystem(), 54);
    zones->EndSession();
    EXPECT_EQ(zones->ClassGradeMask() | zones->SchoolStageMask() | zones->SecondGradeMask(), 0);
    EXPECT_EQ(zones->SchoolSystem(), 0);
}

TEST_F(ZoneListTest, OrganisationZonesTakeTheirYearFromTheGradeIdInTheirComment) {
    struct Case {
        int gradeId;
        int graduateYear;  // 2: a five-year primary school
        int year;
    } cases[] = {{12, 0, 8}, {12, 2, 7}, {21, 0, 10}, {35, 0, 0}, {4, 2, 4}};
    for (const Case& c : cases) {
        const std::string comment = ",\"comment\":\"{\\\"grade_id\\\":" + std::to_string(c.gradeId) + "}\"";
        writeCache(1001,
                   {zone(11, 101, ",\"ext_info\":{\"graduate_year\":" + std::to_string(c.graduateYear) + "}"),
                    zone(650, 650, comment)});
        ASSERT_TRUE(zones->LoadZoneListFromCache(true));
        CGroupInfo* org = zones->FindZone(650);
        ASSERT_NE(org, nullptr);
        EXPECT_EQ(org->m_nYearNum, c.year) << c.gradeId << " " << c.graduateYear;
        EXPECT_EQ(org->m_nSchoolId, 11);
    }
}

// The zones of a reply are also stored in the user database, where their names are looked up; zones read
// from the cache at start are there already.
TEST_F(ZoneListTest, AReplyIsStoredWithoutItsResultAndRebuildsTheList) {
    vqtest::RecordingUserList database;
    vqtest::ScopedService<vqUserDatabaseServices> databaseRegistered(database);
    writeCache(1001, {zone(5, 201)});
    zones->LoadZoneListFromCache(false);
    EXPECT_TRUE(database.storedGroupIds.empty());
    int changes = 0;
    struct Listener : cocos2d::CCObject {
        int* count;
        void on(int, void*, void*, void*) { ++*count; }
    };
    auto* listener = new Listener();
    listener->count = &changes;
    CGlobalEvent::AddListener(vqEvents::kZoneListChanged, 0, listener,
                              (SEL_GlobalEventHandler)(&Listener::on), nullptr);
    reply(200, "{\"result\":0,\"msg\":\"ok\"," + zoneFile({zone(6, 201), zone(7, 202)}).substr(1));
    EXPECT_EQ(readAndWait(), 0);
    CGlobalEvent::RemoveListenersOf(listener);
    listener->release();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(zones->Zones().size(), 2u);
    EXPECT_EQ(zones->FindZone(5), nullptr);
    const vqtest::RecordedRequest request = server.requests().at(0);
    EXPECT_EQ(request.formValue("client_version"), "256");
    vqJson stored;
    ASSERT_TRUE(stored.parse(home.readFile(cacheOf(1001)).c_str()));
    EXPECT_EQ(stored.getInt("result", -7), -7);
    EXPECT_EQ(stored.getString("msg", "none"), std::string("none"));
    EXPECT_EQ(stored.getArray("zone")->size(), 2u);
    EXPECT_EQ(database.storedGroupIds, (std::vector<int>{6, 7}));
}

TEST_F(ZoneListTest, AFailedReplyKeepsTheCachedListAndReportsFailure) {
    writeCache(1001, {zone(5, 201)});
    zones->LoadZoneListFromCache(false);
    const std::string before = home.readFile(cacheOf(1001));
    for (auto [status, body] : std::vector<std::pair<int, std::string>>{
             {200, R"({"result":3,"zone":[]})"}, {500, "{}"}, {200, "not json"}}) {
        reply(status, body);
        EXPECT_EQ(readAndWait(), -1) << body;
        EXPECT_EQ(zones->Zones().size(), 1u);
        EXPECT_EQ(home.readFile(cacheOf(1001)), before);
    }
}

TEST_F(ZoneListTest, WithoutAnApiClientNothingIsSentAndNobodyIsCalled) {
    vqSessionStoreHost host;
    host.apiClient = [] { return nullptr; };
    host.userId = [] { return 1001; };
    host.userFolder = [] { return std::string(); };
    host.userRole = [] { return 2; };
    host.clientVersion = [] { return 256; };
    auto* offline = new vqZoneList(host);
    EXPECT_FALSE(offline->ReadZoneList(&caller, (SEL_vqCallBack)(&vqtest::ZoneCaller::onResult)));
    offline->release();
    EXPECT_TRUE(caller.results.empty());
}

// The login scene lets the school record go; a download still filling it answers its waiter.
TEST_F(ZoneListTest, ReleasingTheSchoolRecordStopsItsDownload) {
    writeCache(1001, {zone(11, 101)});
    zones->LoadZoneListFromCache(false);
    CSchoolInfo* school = zones->GetSchoolRecord();
    ASSERT_NE(school, nullptr);
    caller.results.clear();
    ASSERT_TRUE(school->Load(&caller, (SEL_vqCallBack)(&vqtest::ZoneCaller::onResult), 0));
    zones->ReleaseSchoolRecord();
    EXPECT_EQ(zones->GetSchoolRecord(), nullptr);
    EXPECT_EQ(caller.results, std::vector<int>{-1});
    waitForEarlierReplies();
    EXPECT_EQ(caller.results.size(), 1u);
}

// The next user never sees the zones, school or class facts of the previous one.
TEST_F(ZoneListTest, ALogoutOrAnotherUserEmptiesTheList) {
    writeCache(1001, {zone(5, 103), zone(7, 201), zone(9, 320), zone(11, 101, ",\"sch_lab\":1")});
    writeCache(2002, {zone(20, 202)});
    zones->LoadZoneListFromCache(false);
    zones->EndSession();
    EXPECT_TRUE(zones->Zones().empty());
    EXPECT_EQ(zones->GetSchoolId(), 0);
    EXPECT_EQ(zones->ClassCount(), 0);
    EXPECT_EQ(zones->SchoolLabFlags(), 0);
    EXPECT_TRUE(zones->Form320ZoneIds().empty());
    EXPECT_EQ(zones->GetSchoolRecord(), nullptr);

    zones->LoadZoneListFromCache(false);
    userId = 2002;
    zones->LoadZoneListFromCache(false);
    ASSERT_EQ(zones->Zones().size(), 1u);
    EXPECT_EQ(zones->Zones()[0]->m_nZoneId, 20);
}

TEST_F(ZoneListTest, AReplyForAUserWhoLeftIsNotStoredForTheNextOne) {
    reply(200, "{\"result\":0," + zoneFile({zone(6, 201)}).substr(1));
    caller.results.clear();
    ASSERT_TRUE(zones->ReadZoneList(&caller, (SEL_vqCallBack)(&vqtest::ZoneCaller::onResult)));
    userId = 2002;
    ASSERT_TRUE(harness.stepUntil([&] { return !caller.results.empty(); }));
    EXPECT_EQ(caller.results[0], -1);
    EXPECT_FALSE(std::filesystem::exists(home.root() / cacheOf(2002)));
    EXPECT_TRUE(zones->Zones().empty());
}

// A logout answers whoever waits for the zone list, and a zone a screen still holds stops reading its
// members, instead of calling them back with the leaving user's data.
TEST_F(ZoneListTest, ALogoutAnswersTheWaitingCallersAndStopsMemberReads) {
    writeCache(1001, {zone(7, 201)});
    zones->LoadZoneListFromCache(false);
    CGroupInfo* held = zones->FindZone(7);
    held->retain();
    reply(200, "{\"result\":0," + zoneFile({zone(6, 201)}).substr(1));
    replyAt("GET", "/rest/zone/7/all", 200, R"({"result":0,"zm":[{"user_id":5}]})");
    caller.results.clear();
    ASSERT_TRUE(zones->ReadZoneList(&caller, (SEL_vqCallBack)(&vqtest::ZoneCaller::onResult)));
    vqtest::ZoneCaller memberCaller;
    ASSERT_TRUE(
        held->ReadMembers(&memberCaller, (SEL_vqCallBack)(&vqtest::ZoneCaller::onResult), 0, 0, false, true));
    zones->EndSession();
    EXPECT_EQ(caller.results, std::vector<int>{-1});
    EXPECT_EQ(memberCaller.results, std::vector<int>{-1});
    EXPECT_FALSE(held->MembersReading());
    waitForEarlierReplies();
    EXPECT_EQ(caller.results.size(), 1u);
    EXPECT_EQ(memberCaller.results.size(), 1u);
    EXPECT_FALSE(held->MembersLoaded());
    EXPECT_TRUE(zones->Zones().empty());
    held->release();
}

}  // namespace
