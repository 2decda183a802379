/*
 * Checks who may join, publish, manage and see the statistics of a campaign. A test fills a fake
 * session with a user, zones, areas, powers or a school, builds a CampaignData from a short JSON
 * string and asks it for a decision, since the answers depend on both. Tables of cases cover most
 * of the rules, with the session usually rebuilt before each case. The fixture holds a reference
 * to the school it puts into the session and has to give it up before making another.
 */
#include "features/newcampaign/records/CampaignData.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CSchoolInfo.h"
#include "runtime/vqGlobalParams.h"
#include "testing/PinnedLocalTime.h"
#include "tests/features/newcampaign/CampaignFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

using vqtest::CampaignOf;
using vqtest::SessionUser;

// Several campaign strings spell this id out as create_user 3001, and others repeat the school and
// area ids, so a changed constant has to be changed there as well.
constexpr int kMe = 3001;
constexpr int kProvince = 440000, kCity = 440100, kCounty = 440106;
constexpr int kSchool = 501;

// A user's class (or parents group, form 302) of a grade, in the county of the fixture's area tree.
CGroupInfo* Zone(vqtest::FakeSessionData& session, int id, int form, int grade, int parent = 0) {
    CGroupInfo* zone = session.addZone(id, form, parent);
    zone->m_nYearNum = grade;
    // Grade 0 stands for a zone without a grade: the name stays empty, and a campaign with a grade
    // limit turns it away.
    zone->m_strGradeName = grade ? "Grade " + std::to_string(grade) : "";
    zone->m_nProvince = kProvince;
    zone->m_nCity = kCity;
    zone->m_nCounty = kCounty;
    zone->m_nSchoolId = kSchool;
    return zone;
}

class CampaignPermissions : public vqtest::CampaignFixture {
protected:
    // Each area below the nation names its parent, which lets a check climb from a county to its
    // province.
    void areaTree() {
        CAreaInfo* nation = session.addArea(0, 0, "China");
        CAreaInfo* province = session.addArea(kProvince, 1, "Guangdong", nation);
        CAreaInfo* city = session.addArea(kCity, 2, "Guangzhou", province);
        CAreaInfo* county = session.addArea(kCounty, 3, "Tianhe", city);
        session.addArea(999001, 4, "A street", county);
    }
    void managedSchool() {
        // The fixture keeps the reference that new gives it, and the session points at the same
        // object. A second call overwrites the member, so the loops release the old school first.
        school = new CSchoolInfo(nullptr);
        school->m_nZoneId = kSchool;
        school->m_nCounty = kCounty;
        school->m_nRole = 2;  // the owner
        session.school = school;
    }
    void TearDown() override {
        session.school = nullptr;
        if (school)
            school->release();
        vqtest::CampaignFixture::TearDown();
    }
    std::set<int> joiners(const std::string& campaign) {
        std::set<int> out;
        CampaignOf(campaign)->CollectJoinUsers(&out);
        return out;
    }

    CSchoolInfo* school = nullptr;
};

TEST_F(CampaignPermissions, ScopeAndGradeDecideWhichZonesTakePart) {
    switchTo(SessionUser::teacher(kMe));
    CGroupInfo* junior = Zone(session, 601, 201, 101);
    CGroupInfo* primary = Zone(session, 602, 201, 1);
    CGroupInfo* nameless = Zone(session, 603, 201, 0);
    CGroupInfo* elsewhere = Zone(session, 604, 201, 1);
    elsewhere->m_nCounty = elsewhere->m_nCity = elsewhere->m_nProvince = 0;
    elsewhere->m_nSchoolId = 0;

    CampaignData* open = CampaignOf("{}");
    EXPECT_TRUE(open->IsZoneInScope(*elsewhere)) << "no limits: everywhere";
    EXPECT_FALSE(open->HasPowerInLimits());
    EXPECT_FALSE(open->IsUserInLimitArea(kCounty));
    // A limit whose ids are all 0 is the nation. It takes in a zone without a place and a user
    // without a power area, passed as -1.
    CampaignData* nation =
        CampaignOf(R"({"limit_area": [{"county_id": 0, "city_id": 0, "province_id": 0}]})");
    EXPECT_TRUE(nation->IsZoneInScope(*elsewhere));
    EXPECT_TRUE(nation->IsUserInLimitArea(-1));
    CampaignData* city = CampaignOf(R"({"limit_area": [{"county_id": 0, "city_id": 440100}]})");
    EXPECT_TRUE(city->IsZoneInScope(*primary));
    EXPECT_FALSE(city->IsZoneInScope(*elsewhere));
    // limit_zone can name a school as well as a class; primary passes through its m_nSchoolId of
    // 501, not through its own id 602.
    CampaignData* school = CampaignOf(R"({"limit_zone": [501]})");
    EXPECT_TRUE(school->IsZoneInScope(*primary)) << "a class of the school";
    EXPECT_FALSE(school->IsZoneInScope(*elsewhere));

    // grade_code is a mask of grades. 4096 is 1 << 12, the bit for grade 101, so grade 1 fails,
    // and a zone with no grade has no bit that could match.
    CampaignData* juniors = CampaignOf(R"({"grade_code": 4096})");
    EXPECT_TRUE(juniors->IsGradeAllowed(*junior));
    EXPECT_FALSE(juniors->IsGradeAllowed(*primary));
    EXPECT_FALSE(juniors->IsGradeAllowed(*nameless));
    EXPECT_TRUE(open->IsGradeAllowed(*nameless)) << "every grade";
}

TEST_F(CampaignPermissions, JoinUsersFollowTheRoles) {
    struct Case {
        const char* situation;
        SessionUser user;
        std::function<void(vqtest::FakeSessionData&)> setUp;
        const char* campaign;
        std::set<int> users;
    };
    // The parents groups 901 and 902 lead to classes 601 and 602 with grades 3 and 7. Grade code 4
    // is 1 << 2, the bit of grade 3, so it leaves child 2001 and drops 2002. User 2003 sits in the
    // right class but lacks the relation 201 and must not appear.
    auto twoChildren = [](vqtest::FakeSessionData& s) {
        s.children = true;
        s.addFriend(2001, 201)->m_nClassId = 601;
        s.addFriend(2002, 201)->m_nClassId = 602;
        s.addFriend(2003, 0)->m_nClassId = 601;  // a friend, no child
        Zone(s, 901, 302, 3, 601);
        Zone(s, 902, 302, 7, 602);
    };
    // join_role adds up the roles asked: 1 for pupils, 2 for teachers, 4 for parents, so 5 asks
    // for pupils and parents. The grade must fit too: a grade 3 pupil passes code 4 and fails code
    // 8. A teacher with a school but no class has no grade to show, and gets in when all grades
    // are open or teacherjoin_role is 1. In the last case zone 700 stands in limit_zone, and its
    // staff member may join although pupils are asked.
    const Case cases[] = {
        {"a pupil of an eligible class, parents asked too",
         SessionUser::pupil(kMe),
         [](auto& s) { Zone(s, 601, 201, 3); },
         R"({"join_role": 5, "grade_code": 4})",
         {kMe}},
        {"a pupil of another grade",
         SessionUser::pupil(kMe),
         [](auto& s) { Zone(s, 601, 201, 3); },
         R"({"join_role": 1, "grade_code": 8})",
         {}},
        {"a parent, pupils asked",
         SessionUser::parent(kMe),
         twoChildren,
         R"({"join_role": 1, "grade_code": 4})",
         {2001}},
        {"a parent, pupils and parents asked",
         SessionUser::parent(kMe),
         twoChildren,
         R"({"join_role": 5, "grade_code": 4})",
         {2001, kMe}},
        {"a teacher of a class",
         SessionUser::teacher(kMe),
         [](auto& s) { Zone(s, 601, 201, 3); },
         R"({"join_role": 2})",
         {kMe}},
        {"a teacher whose only zone is no class, one grade",
         SessionUser::teacher(kMe),
         [](auto& s) { Zone(s, 700, 601, 3); },
         R"({"join_role": 2, "grade_code": 4})",
         {}},
        {"a pupil, teachers asked",
         SessionUser::pupil(kMe),
         [](auto& s) { Zone(s, 601, 201, 3); },
         R"({"join_role": 2, "grade_code": 4})",
         {}},
        {"a teacher of the school without a class, all grades",
         SessionUser::teacher(kMe),
         [this](auto&) { managedSchool(); },
         R"({"join_role": 2})",
         {kMe}},
        {"a teacher without a class, one grade",
         SessionUser::teacher(kMe),
         [this](auto&) { managedSchool(); },
         R"({"join_role": 2, "grade_code": 4})",
         {}},
        {"a teacher without a class, the school's teachers let in",
         SessionUser::teacher(kMe),
         [this](auto&) { managedSchool(); },
         R"({"join_role": 2, "grade_code": 4, "teacherjoin_role": 1})",
         {kMe}},
        {"a staff member of a zone named by the limits",
         SessionUser::parent(kMe),
         [](auto& s) { Zone(s, 700, 601, 0); },
         R"({"join_role": 1, "limit_zone": [700]})",
         {kMe}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        switchTo(c.user);
        if (school) {
            school->release();
            school = nullptr;
        }
        if (c.setUp)
            c.setUp(session);
        EXPECT_EQ(joiners(c.campaign), c.users);
    }
}

TEST_F(CampaignPermissions, TheUserIsInALimitAreaOfHisOwnOrOfHisPowerArea) {
    // The first three cases fill one of the user's own areas, so the match can come from nowhere
    // else; the fourth fills all three and still misses. The next two go by the power area: from
    // 440106 the parents lead up to 440000. 777 is not in the area table and matches nothing.
    const struct {
        const char* situation;
        int myCounty, myCity, myProvince;
        int powerArea;
        int limit;
        bool inside;
    } cases[] = {
        {"his county", kCounty, 0, 0, -1, kCounty, true},
        {"his city", 0, kCity, 0, -1, kCity, true},
        {"his province", 0, 0, kProvince, -1, kProvince, true},
        {"elsewhere", kCounty, kCity, kProvince, -1, 120000, false},
        {"the province of his power area", 0, 0, 0, kCounty, kProvince, true},
        {"the county of his power area", 0, 0, 0, kCounty, kCounty, true},
        {"an unknown power area", 0, 0, 0, 777, kProvince, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        switchTo(SessionUser::teacher(kMe));
        for (auto& [id, area] : session.areas)
            area->release();
        session.areas.clear();
        areaTree();
        session.myCounty = c.myCounty;
        session.myCity = c.myCity;
        session.myProvince = c.myProvince;
        // The id goes into province_id even when it is a county or a city, so a match depends on
        // the id and not on the member it stands in.
        const std::string campaign = R"({"limit_area": [{"county_id": 0, "city_id": 0, "province_id": )" +
                                     std::to_string(c.limit) + "}]}";
        EXPECT_EQ(CampaignOf(campaign)->IsUserInLimitArea(c.powerArea), c.inside);
    }
}

TEST_F(CampaignPermissions, JoiningIsOpenFromTheBeginToBeforeTheEnd) {
    switchTo(SessionUser::pupil(kMe));
    Zone(session, 601, 201, 3);
    static int64_t now = 0;
    vqtest::PinnedLocalTime pinned([] { return now; });
    // The service sends local clock readings: 1680000000 is 1679971200 in UTC.
    CampaignData* campaign = CampaignOf(R"({"begin_time": 1680000000, "end_time": 1680086400})");
    // The local offset is 28800 seconds, so the end of 1680086400 becomes 1680057600. The begin
    // belongs to the window and the end does not: 1680057599 is the last second that works.
    const struct {
        int64_t now;
        bool open;
    } cases[] = {{1679971199, false}, {1679971200, true}, {1680057599, true}, {1680057600, false}};
    for (const auto& c : cases) {
        now = c.now;
        EXPECT_EQ(campaign->CanJoinNow(), c.open) << c.now;
    }
    switchTo(SessionUser::pupil(kMe));
    // This moment is inside the window, and the pupil has no class after the second switch, so the
    // refusal comes from the missing joiner alone.
    now = 1679971200;
    EXPECT_FALSE(campaign->CanJoinNow()) << "nobody of the user may join";
}

TEST_F(CampaignPermissions, PowerLevelsFollowThePowerAreaSchoolAndClass) {
    struct Case {
        int powerArea;  // -1 none
        CampaignData::PublishScope scope;
        int level;
    };
    // Levels double from 256 for a class through school, county, city and province to 8192 for the
    // nation. With a power area, its own level counts and not that of the scope: city power over a
    // county gives 2048. County power over the wider city gives 0, and so does power over a
    // street. A school scope needs its county next to the school id: with area 0 it gives 0, with
    // 440106 it gives 512.
    const Case cases[] = {
        {0, {kCounty, 0, 0}, 8192},       {kProvince, {kCounty, 0, 0}, 4096}, {kCity, {kCounty, 0, 0}, 2048},
        {kCounty, {kCounty, 0, 0}, 1024}, {999001, {999001, 0, 0}, 0},        {kCounty, {kCity, 0, 0}, 0},
        {-1, {0, kSchool, 0}, 0},         {-1, {kCounty, kSchool, 0}, 512},   {-1, {kCounty, 0, 601}, 256},
        {-1, {kCounty, 0, 602}, 0},
    };
    for (const Case& c : cases) {
        switchTo(SessionUser::teacher(kMe));
        areaTree();
        managedSchool();
        Zone(session, 601, 201, 3)->m_nEduRole = 0x10;
        Zone(session, 602, 201, 3);
        if (c.powerArea >= 0)
            session.powers[CampaignData::kAppId] = {{c.powerArea}, {}};
        EXPECT_EQ(c.scope.GetPowerLevel(), c.level)
            << c.powerArea << " " << c.scope.area_id << " " << c.scope.school_id << " " << c.scope.class_id;
        session.school = nullptr;
        school->release();
        school = nullptr;
        for (auto& [id, area] : session.areas)
            area->release();
        session.areas.clear();
    }
}

TEST_F(CampaignPermissions, TheLimitPowerLevelNeedsOneLimit) {
    switchTo(SessionUser::teacher(kMe));
    areaTree();
    managedSchool();
    Zone(session, 601, 201, 3)->m_nEduRole = 0x10;
    session.powers[CampaignData::kAppId] = {{kCity}, {}};
    // A level comes out for a single limit. City power covers both areas of the second case, yet
    // two entries give 0, as do a class and its own school together. A school or class limit gives
    // 512 or 256, not the city's 2048.
    const struct {
        const char* campaign;
        int level;
    } cases[] = {
        {R"({"limit_area": [{"county_id": 440106}]})", 2048},
        {R"({"limit_area": [{"county_id": 440106}, {"county_id": 0, "city_id": 440100}]})", 0},
        {R"({"limit_zone": [501]})", 512},
        {R"({"limit_zone": [601]})", 256},
        {R"({"limit_zone": [601, 501]})", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CampaignOf(c.campaign)->GetLimitPowerLevel(), c.level) << c.campaign;
}

TEST_F(CampaignPermissions, OnlyASavedCampaignHasAnOwner) {
    switchTo(SessionUser::teacher(kMe));
    EXPECT_FALSE(CampaignOf(R"({"create_user": 3001})")->IsOwnerOrNationalManager());
    EXPECT_TRUE(CampaignOf(R"({"active_id": 7, "create_user": 3001})")->IsOwnerOrNationalManager());
    EXPECT_FALSE(CampaignOf(R"({"active_id": 7, "create_user": 9})")->IsOwnerOrNationalManager());
    // Power over area 0, the nation, opens another user's campaign, but not one that has no
    // active_id.
    session.powers[CampaignData::kAppId] = {{0}, {}};
    EXPECT_TRUE(CampaignOf(R"({"active_id": 7, "create_user": 9})")->IsOwnerOrNationalManager());
    EXPECT_FALSE(CampaignOf(R"({"create_user": 9})")->IsOwnerOrNationalManager());
}

TEST_F(CampaignPermissions, StatisticsAreShownByTheFirstRuleThatHolds) {
    struct Case {
        const char* rule;
        std::function<void(vqtest::FakeSessionData&)> setUp;
        const char* campaign;
        bool shown;
    };
    auto noSchool = [](auto&) {};
    // create_user 9 keeps the creator rule out of the way in every case but the one about the
    // creator. With is_open 2 having a school is enough; with is_open 1 the school passes with
    // award_role 512 and one limit, and fails with 256 or with two limits. A head teacher's role
    // 32 counts in zones of form 201 and 202 but not 301.
    const Case cases[] = {
        {"power over a limit area",
         [](auto& s) {
             s.appPowerScopes[CampaignData::kAppId] = {{440106}, {}};
         },
         R"({"create_user": 9, "limit_area": [{"county_id": 440106}]})", true},
        {"power over a limit school",
         [](auto& s) {
             s.appPowerScopes[CampaignData::kAppId] = {{}, {501}};
         },
         R"({"create_user": 9, "limit_zone": [501]})", true},
        {"a head teacher of a limit class", [](auto& s) { Zone(s, 601, 201, 3)->m_nEduRole = 32; },
         R"({"create_user": 9, "limit_zone": [601]})", true},
        {"a head teacher of a limit class in an open school campaign",
         [this](auto& s) {
             managedSchool();
             Zone(s, 601, 202, 3)->m_nEduRole = 32;
         },
         R"({"create_user": 9, "is_open": 1, "award_role": 256, "limit_zone": [601]})", true},
        {"a head teacher's zone that is no class",
         [this](auto& s) {
             managedSchool();
             Zone(s, 601, 301, 3)->m_nEduRole = 32;
         },
         R"({"create_user": 9, "is_open": 1, "award_role": 256, "limit_zone": [601]})", false},
        {"a member of a limit class", [](auto& s) { Zone(s, 601, 201, 3)->m_nEduRole = 1; },
         R"({"create_user": 9, "limit_zone": [601]})", false},
        {"the lobby power in a limit class",
         [](auto& s) {
             Zone(s, 601, 201, 3);
             s.globalLobbyPower = true;
         },
         R"({"create_user": 9, "limit_zone": [601]})", true},
        {"the creator", noSchool, R"({"create_user": 3001})", true},
        {"campaign power somewhere",
         [](auto& s) {
             s.powers[CampaignData::kAppId] = {{}, {777}};
         },
         R"({"create_user": 9})", true},
        {"a school of a campaign that is not open", [this](auto&) { managedSchool(); },
         R"({"create_user": 9, "is_open": 2})", true},
        {"a school of an open campaign awarded by schools", [this](auto&) { managedSchool(); },
         R"({"create_user": 9, "is_open": 1, "award_role": 512, "limit_zone": [501]})", true},
        {"a school of an open campaign awarded by classes", [this](auto&) { managedSchool(); },
         R"({"create_user": 9, "is_open": 1, "award_role": 256})", false},
        {"a school of an open campaign of two limits", [this](auto&) { managedSchool(); },
         R"({"create_user": 9, "is_open": 1, "award_role": 512, "limit_zone": [501, 502]})", false},
        {"no school, no power", noSchool, R"({"create_user": 9, "limit_zone": [601]})", false},
        {"no school, a managed class as the only limit", [](auto& s) { Zone(s, 601, 202, 3)->m_nRole = 2; },
         R"({"create_user": 9, "limit_zone": [601]})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        switchTo(SessionUser::teacher(kMe));
        if (school) {
            school->release();
            school = nullptr;
        }
        c.setUp(session);
        EXPECT_EQ(CampaignOf(c.campaign)->CanViewStat(), c.shown);
    }
    switchTo(SessionUser::teacher(kMe));
    int flag = 1;
    // The campaign is the one that a user without school and power could not see above, so the
    // flag alone makes the difference.
    SetGlobalParam("admin_mode", &flag);
    EXPECT_TRUE(CampaignOf(R"({"create_user": 9, "limit_zone": [601]})")->CanViewStat()) << "the admin mode";
    // The parameter is global and would carry over into later tests. EXPECT_TRUE goes on after a
    // failure, so this line is reached either way.
    RemoveGlobalParam("admin_mode");
}

TEST_F(CampaignPermissions, PublishingNeedsPowerAClassOrAForm320Zone) {
    struct Case {
        const char* situation;
        SessionUser user;
        std::function<void(vqtest::FakeSessionData&)> setUp;
        bool power, publish;
    };
    // In this table power brings the right to publish, but the reverse does not hold. A class
    // count gives the right to a teacher and not to a pupil, and a zone of form 320 gives it to a
    // parent who has no power.
    const Case cases[] = {
        {"nothing", SessionUser::teacher(kMe), [](auto&) {}, false, false},
        {"the lobby's power", SessionUser::pupil(kMe), [](auto& s) { s.appEntries = {11}; }, true, true},
        {"the campaign app's power", SessionUser::pupil(kMe), [](auto& s) { s.appEntries = {1036}; }, true,
         true},
        {"an organisation's admin list", SessionUser::pupil(kMe),
         [](auto& s) { s.adminOrganisations.bureaus = {44}; }, true, true},
        {"a teacher with a class", SessionUser::teacher(kMe), [](auto& s) { s.classZoneCount = 1; }, false,
         true},
        {"a pupil with a class", SessionUser::pupil(kMe), [](auto& s) { s.classZoneCount = 1; }, false,
         false},
        {"a zone of form 320", SessionUser::parent(kMe), [](auto& s) { s.addZone(900, 320, 601); }, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        switchTo(c.user);
        c.setUp(session);
        EXPECT_EQ(HasCampaignPower(), c.power);
        EXPECT_EQ(CanPublishCampaign(), c.publish);
    }
}

}  // namespace
