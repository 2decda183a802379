/*
 * Checks how a zone parses its JSON, reads its members and muted members, and makes up a name.
 * Most tests build zone 77, script the server's replies, start a read with a callback and step the
 * harness until the callback has put its result into caller.results. Zones with id 77 share one
 * members file, so what one zone stores the next can read, and the order of writes and reads
 * matters. The last two tests need no server and call ParseJson directly.
 */
#include "app/public/CGroupInfo.h"

#include "app/public/CGroupUserInfo.h"
#include "app/public/vqWeChatBannaUseInfo.h"
#include "base/vqJson.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "tests/app/ZoneTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A name of blanks only, which leaves the zone nameless once trimmed.
constexpr const char* kBlankName = ",\"zone_name\":\"  \"";

class ZoneMembersTest : public vqtest::ZoneTestFixture {
protected:
    // A zone of version 8 with id 77 that reads its members through the fixture's server.
    CGroupInfo* makeZone(const std::string& extra = "") {
        vqJson json;
        EXPECT_TRUE(json.parse(("{\"zone_id\":77,\"version\":8" + extra + "}").c_str()));
        auto* zone = new CGroupInfo(sharedHost);
        // The result is not looked at, so a zone with a blank name is handed out too.
        zone->ParseJson(&json, userRole);
        made.push_back(zone);
        return zone;
    }
    void TearDown() override {
        for (CGroupInfo* zone : made)
            zone->release();
        ZoneTestFixture::TearDown();
    }
    // Lists ids 1 to count, then one entry without user_id that the zone has to skip: members(2)
    // holds three entries and gives Members().size() 2. User 1 has role 4, the others 0. The count
    // must be at least 1, because the closing entry starts with a comma. Stored files pass a head
    // with Version in it.
    static std::string members(int count, const std::string& head = "{\"result\":0,\"msg\":\"ok\"") {
        std::string text = head + ",\"zm\":[";
        for (int i = 1; i <= count; ++i)
            text += (i > 1 ? "," : "") + ("{\"user_id\":" + std::to_string(i) + ",\"uname\":\"u" +
                                          std::to_string(i) + "\",\"role\":" + (i == 1 ? "4" : "0") + "}");
        return text + ",{\"uname\":\"no id\"}]}";
    }
    void membersReply(int status, const std::string& body) {
        replyAt("GET", "/rest/zone/77/all", status, body);
    }
    std::vector<CGroupInfo*> made;
    std::string membersFile() { return "quillan/share/group/77.json"; }
    // Reads the members and waits for the answer.
    int readMembers(CGroupInfo* zone, bool force) {
        // An answer left from an earlier read would end the wait below at once.
        caller.results.clear();
        EXPECT_TRUE(
            zone->ReadMembers(&caller, (SEL_vqCallBack)(&vqtest::ZoneCaller::onResult), 0, 2, false, force));
        EXPECT_TRUE(harness.stepUntil([&] { return !caller.results.empty(); }));
        // The tests expect 0 or -1, so -99 marks a read that never answered.
        return caller.results.empty() ? -99 : caller.results[0];
    }
};

TEST_F(ZoneMembersTest, TheCacheAnswersOnlyForTheZonesVersion) {
    CGroupInfo* zone = makeZone(",\"zone_name\":\"Class\"");
    // The file is at version 7 and the zone at 8, so its two members are passed over for the
    // server's three.
    home.writeFile(membersFile(), members(2, "{\"Version\":7"));
    membersReply(200, members(3));
    EXPECT_EQ(readMembers(zone, false), 0);
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(zone->Members().size(), 3u);
    EXPECT_EQ(zone->CallerMark(), 2);

    // The stored reply now carries version 8 and is used without asking again.
    CGroupInfo* again = makeZone(",\"zone_name\":\"Class\"");
    EXPECT_EQ(readMembers(again, false), 0);
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(again->Members().size(), 3u);
    vqJson stored;
    ASSERT_TRUE(stored.parse(home.readFile(membersFile()).c_str()));
    EXPECT_EQ(stored.getInt("Version", -1), 8);
    // The default comes back, so the reply's result member is not written to the file.
    EXPECT_EQ(stored.getInt("result", -7), -7);
}

TEST_F(ZoneMembersTest, ASecondReadWhileOneIsInFlightIsRefused) {
    CGroupInfo* zone = makeZone(",\"zone_name\":\"Class\"");
    membersReply(200, members(1));
    caller.results.clear();
    EXPECT_TRUE(
        zone->ReadMembers(&caller, (SEL_vqCallBack)(&vqtest::ZoneCaller::onResult), 0, 0, false, true));
    EXPECT_FALSE(
        zone->ReadMembers(&caller, (SEL_vqCallBack)(&vqtest::ZoneCaller::onResult), 0, 0, false, true));
    ASSERT_TRUE(harness.stepUntil([&] { return !caller.results.empty(); }));
    // One more step gives a stray second answer the chance to arrive before the results are
    // compared.
    harness.step();
    EXPECT_EQ(caller.results, std::vector<int>{0});
    EXPECT_EQ(readMembers(zone, true), 0);
}

TEST_F(ZoneMembersTest, OrganisationMembersTakeTheirEduRoleFromTheirZoneRole) {
    CGroupInfo* zone = makeZone(",\"zone_name\":\"Office\",\"mode_form\":650");
    membersReply(200, members(2));
    int changedZone = 0;
    struct Listener : cocos2d::CCObject {
        int* zone;
        // The zone id travels inside the pointer value itself, so p1 is turned back into a number
        // and must not be dereferenced.
        void on(int, void* p1, void*, void*) { *zone = static_cast<int>(reinterpret_cast<intptr_t>(p1)); }
    };
    auto* listener = new Listener();
    listener->zone = &changedZone;
    CGlobalEvent::AddListener(vqEvents::kMembersChanged, 0, listener, (SEL_GlobalEventHandler)(&Listener::on),
                              nullptr);
    EXPECT_EQ(readMembers(zone, true), 0);
    // The listener writes into a local of this test, so it must be off the event list before it
    // goes.
    CGlobalEvent::RemoveListenersOf(listener);
    listener->release();
    EXPECT_EQ(changedZone, 77);
    ASSERT_EQ(zone->Members().size(), 2u);
    // Zone role 4 becomes edu role 16, and zone role 0 becomes 1.
    EXPECT_EQ(zone->FindMember(1)->m_nEduRole, 16);
    EXPECT_EQ(zone->FindMember(2)->m_nEduRole, 1);
    EXPECT_EQ(zone->CountMembersOfRole1(), 1);
    std::vector<CGroupUserInfo*> collected;
    EXPECT_TRUE(zone->CollectMembersByRoleMask(0, &collected));
    EXPECT_EQ(collected.size(), 1u);
}

TEST_F(ZoneMembersTest, AFailedReadKeepsTheMembersAndTheCache) {
    CGroupInfo* zone = makeZone(",\"zone_name\":\"Class\"");
    membersReply(200, members(2));
    ASSERT_EQ(readMembers(zone, true), 0);
    const std::string before = home.readFile(membersFile());
    // A non-zero result, an HTTP error and a body that is not JSON all count as failures. The
    // reads are forced, since the stored file has the zone's version and could answer otherwise.
    for (auto [status, body] : std::vector<std::pair<int, std::string>>{
             {200, R"({"result":9,"zm":[]})"}, {500, "{}"}, {200, "not json"}}) {
        membersReply(status, body);
        EXPECT_EQ(readMembers(zone, true), -1) << body;
        EXPECT_EQ(zone->Members().size(), 2u);
        EXPECT_EQ(home.readFile(membersFile()), before);
    }
}

TEST_F(ZoneMembersTest, AReadThatCannotBeSentAnswersAtOnceAndLeavesNoFlag) {
    vqSessionStoreHost host = *sharedHost;
    host.apiClient = [] { return nullptr; };
    auto* offline = new CGroupInfo(std::make_shared<const vqSessionStoreHost>(host));
    made.push_back(offline);
    // ReadMembers returns true although nothing was sent, and the -1 arrives before it returns, so
    // the harness is not stepped. If the first round left the zone marked as reading, the second
    // would be refused with false.
    for (int attempt = 0; attempt < 2; ++attempt) {
        caller.results.clear();
        EXPECT_TRUE(offline->ReadMembers(&caller, (SEL_vqCallBack)(&vqtest::ZoneCaller::onResult), 0, 0,
                                         false, true));
        EXPECT_EQ(caller.results, std::vector<int>{-1});
    }
}

TEST_F(ZoneMembersTest, ANamelessZoneIsNamedAfterItsMembers) {
    CGroupInfo* zone = makeZone(kBlankName);
    membersReply(200, members(7));
    // Asking for the name starts the member read by itself; until that ends, the name is made from
    // the zone id.
    EXPECT_EQ(zone->GetDisplayName(), "#(G77)");
    ASSERT_TRUE(harness.stepUntil([&] { return zone->MembersLoaded(); }));
    EXPECT_EQ(zone->GetDisplayName(), "u1,u2,u3,u4,u5...");

    CGroupInfo* two = makeZone(kBlankName);
    // This replaces the file the first zone stored. Its version matches, so the first call already
    // finds the members and shows no placeholder.
    home.writeFile(membersFile(), members(2, "{\"Version\":8"));
    EXPECT_EQ(two->GetDisplayName(), "u1,u2");
    // The JSON parser turns the escape into a tab, so tabs are trimmed as well as spaces.
    CGroupInfo* named = makeZone(",\"zone_name\":\" \\tBlue \"");
    EXPECT_EQ(named->GetDisplayName(), "Blue");
}

// A zone whose members cannot be read is not asked for them at every redraw of its name.
TEST_F(ZoneMembersTest, ANameReadThatFailedWaitsLongerEachTime) {
    CGroupInfo* zone = makeZone(kBlankName);
    membersReply(500, "{}");
    // Each row moves the clock and gives the total of requests so far. After the first failure the
    // wait is 60: at 59 the count is still 1, one later it is 2. After the second it is 120, so
    // 119 changes nothing and one more brings the third read.
    struct Step {
        int64_t advance;
        size_t reads;
    } steps[] = {{0, 1}, {59, 1}, {1, 2}, {119, 2}, {1, 3}};
    for (const Step& step : steps) {
        now += step.advance;
        EXPECT_EQ(zone->GetDisplayName(), "#(G77)");
        // Ends at once where the name started no read.
        ASSERT_TRUE(harness.stepUntil([&] { return !zone->MembersReading(); }));
        EXPECT_EQ(server.requests().size(), step.reads) << "after " << step.advance;
    }
}

// The muted list holds the members muted now (without end, or until a later time as a 32-bit number),
// sorted by the first initial of their names; the reply is kept with the time it came.
TEST_F(ZoneMembersTest, TheMutedAreTheMembersMutedNowSortedByInitials) {
    CGroupInfo* zone = makeZone(",\"zone_name\":\"Class\"");
    const std::string later = std::to_string(now + 60);
    // Users 1 and 6 are muted without end, 2 until now + 60, and 4 without end too, since
    // 4294967295 is -1 as a signed 32-bit number. User 3's time has passed and user 5 has 0, so
    // both are left out. The file's version matches, so ReadMuted can take the members from it.
    home.writeFile(membersFile(),
                   "{\"Version\":8,\"zm\":["
                   "{\"user_id\":1,\"uname\":\"zoe\",\"block_time\":-1},"
                   "{\"user_id\":2,\"uname\":\"Bob\",\"block_time\":" +
                       later +
                       "},"
                       "{\"user_id\":3,\"uname\":\"past\",\"block_time\":" +
                       std::to_string(now - 1) +
                       "},"
                       "{\"user_id\":4,\"uname\":\"amy\",\"block_time\":4294967295},"
                       "{\"user_id\":5,\"uname\":\"free\",\"block_time\":0},"
                       "{\"user_id\":6,\"uname\":\"\",\"block_time\":-1}]}");
    // The reply names user 1 alone, yet four members are expected below: who is muted follows from
    // each member's block_time.
    replyAt("POST", "/rest/muzzled/getmuzzled.ashx", 200,
            R"({"result":0,"msg":"ok","data":[{"user_id":1}]})");
    caller.results.clear();
    EXPECT_FALSE(zone->MutedFetched());
    ASSERT_TRUE(zone->ReadMuted(&caller, (SEL_vqCallBack)(&vqtest::ZoneCaller::onResult), 0, false, 0));
    EXPECT_FALSE(zone->ReadMuted(&caller, (SEL_vqCallBack)(&vqtest::ZoneCaller::onResult), 0, false, 0));
    ASSERT_TRUE(harness.stepUntil([&] { return !caller.results.empty(); }));
    EXPECT_EQ(caller.results, std::vector<int>{0});
    EXPECT_TRUE(zone->MutedFetched());
    EXPECT_EQ(server.requests().at(0).formValue("zone_id"), "77");
    std::vector<int> ids;
    for (vqWeChatBannaUseInfo* muted : zone->MutedMembers())
        ids.push_back(static_cast<int>(muted->m_nUserId));
    // A nameless member keeps its place: it has no initial to sort by.
    EXPECT_EQ(ids, (std::vector<int>{4, 2, 1, 6}));
    EXPECT_EQ(zone->MutedMembers()[0]->m_nBlockTime, -1);
    EXPECT_EQ(zone->MutedMembers()[0]->m_strInitials, "AMY");
    vqJson stored;
    ASSERT_TRUE(stored.parse(home.readFile("quillan/share/group/77_banna.json").c_str()));
    EXPECT_EQ(stored.getInt64("updatetime", 0), now);
    EXPECT_EQ(stored.getInt("result", -7), -7);

    replyAt("POST", "/rest/muzzled/getmuzzled.ashx", 500, "{}");
    caller.results.clear();
    ASSERT_TRUE(zone->ReadMuted(&caller, (SEL_vqCallBack)(&vqtest::ZoneCaller::onResult), 0, false, 0));
    ASSERT_TRUE(harness.stepUntil([&] { return !caller.results.empty(); }));
    EXPECT_EQ(caller.results, std::vector<int>{-1});
    EXPECT_EQ(zone->MutedMembers().size(), 4u);
    EXPECT_TRUE(zone->MutedFetched()) << "a failed read forgets no earlier answer";
}

TEST(GroupInfo, ParsesRolesAndAnswersTheRoleQuestions) {
    // The answers depend on mode_form as well as on the role bits. 10176 is 8192 + 1024 + 512 +
    // 256 + 128 + 64, so it contains 64, which makes a manager in mode 500 but not in mode 301.
    struct Case {
        const char* json;
        int userRole;
        bool parsed;
        bool manager;
        bool teacher;
    } cases[] = {
        {R"({"zone_id":4,"zone_name":"","parent_zone_id":3})", 2, false, false, false},
        {R"({"zone_id":4,"zone_name":"a","mode_form":650,"edu_role":1})", 3, true, false, true},
        {R"({"zone_id":4,"zone_name":"a","mode_form":650,"edu_role":16})", 1, true, false, false},
        {R"({"zone_id":4,"zone_name":"a","mode_form":301,"edu_role":10176})", 2, true, false, false},
        {R"({"zone_id":4,"zone_name":"a","mode_form":301,"role":4})", 2, true, true, false},
        {R"({"zone_id":4,"zone_name":"a","mode_form":201,"edu_role":32})", 2, true, true, true},
        {R"({"zone_id":4,"zone_name":"a","mode_form":500,"edu_role":64})", 2, true, true, false},
    };
    for (const Case& c : cases) {
        vqJson json;
        ASSERT_TRUE(json.parse(c.json));
        CGroupInfo zone;
        EXPECT_EQ(zone.ParseJson(&json, c.userRole), c.parsed) << c.json;
        EXPECT_EQ(zone.m_nZoneId, 4) << c.json;
        // ParseJson returns false for the nameless zone but has filled in both ids by then.
        if (!c.parsed) {
            EXPECT_EQ(zone.m_nParentZoneId, 3);
            continue;
        }
        EXPECT_EQ(zone.IsManager(false), c.manager) << c.json;
        EXPECT_EQ(zone.IsTeacherMember(false), c.teacher) << c.json;
        // With true the answer is yes in every parsed case, even where false gives no.
        EXPECT_TRUE(zone.IsManager(true));
    }
}

TEST(GroupInfo, ReadsTheOpenSettingAndTheSixYearPrimaryFlag) {
    vqJson json;
    // mode_open_setting is a string holding JSON of its own, from which the ps value ends up in
    // m_strOpenSetting.
    ASSERT_TRUE(json.parse(R"({"zone_id":4,"zone_name":"a","mode_open":2,
        "mode_open_setting":"{\"ps\":\"secret\"}","sc_study_year":66})"));
    CGroupInfo zone;
    ASSERT_TRUE(zone.ParseJson(&json, 2));
    EXPECT_EQ(zone.m_nModeOpen, 2);
    EXPECT_EQ(zone.m_strOpenSetting, "secret");
    EXPECT_TRUE(zone.m_bSixYearPrimary);
    vqJson fiveYear;
    ASSERT_TRUE(fiveYear.parse(R"({"zone_id":4,"zone_name":"a","mode_born":2})"));
    // Parsing into the same zone shows that the flag set by the first JSON is cleared again.
    ASSERT_TRUE(zone.ParseJson(&fiveYear, 2));
    EXPECT_FALSE(zone.m_bSixYearPrimary);
}

}  // namespace
