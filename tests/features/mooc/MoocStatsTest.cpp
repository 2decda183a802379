/*
 * Tests the learning statistics of a course, from the figures in a reply to the tables on the
 * detail screen. ForUser turns the signed-in user's rights into a root level, and a tap on a row
 * opens the level below it: areas, schools, classes, members and a member's lessons. Levels ask
 * the server for the figures of their children, so each test sets the reply before the tap that
 * needs it. Steps of the harness then let replies arrive and rows be rebuilt, and the tables are
 * compared as plain text. Later tests cover failed loads, replies that come too late and replies
 * that are too long.
 */
#include "features/mooc/detail/CMoocShow.h"
#include "features/mooc/records/CMoocInfo.h"
#include "features/mooc/records/CMoocStatRecInfo.h"
#include "features/mooc/records/CMoocStatUserInfo.h"
#include "features/mooc/stats/CMoocStatInfo.h"
#include "features/mooc/stats/CMoocStatRec.h"
#include "features/mooc/stats/CMoocStatTitle.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/CAreaInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCUnderBarMenu.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kStatTexts = R"({"RscStrings":{"mooc_s_title":"Course","mooc_s_dir":"Lessons",
    "common_stat":"Statistics","mysetup_btn_order":"Orders","mooc_st_reading":"Loading","mooc_st_fail":"Failed",
    "mooc_st_empty":"Empty","mooc_st_classes":"My classes","mooc_st_name":"Name","mooc_st_usercount":"Learners",
    "mooc_st_progress":"Progress","rsh_view_all":"All","common_username":"Name","common_dir":"Contents",
    "common_unknown":"--:--","mooc_s_time":"%.1f min"},"MsgStrings":{}})";

// Four lessons, the same number as the cnt that SetUp gives the course. The member table takes its
// row names from here.
constexpr const char* kFourLessons = R"({"lessons":{"list":[{"id":1,"name":"One"},{"id":2,"name":"Two"},
    {"id":3,"name":"Three"},{"id":4,"name":"Four"}]}})";

// The key under which both appPowerScopes and powers hold the user's rights in these tests.
constexpr int kApp = 1155;
// Lies below 440100 and 440000 in the tree that SetUp builds, which is where the parent ids of the
// school request come from.
constexpr int kCounty = 440106;

// The progress of a line is the sum over its members, so the average is 200 / 4 = 50. No members
// give 0 instead of a division by zero, and results are held to 0 to 100. A member count of
// 2147483648, one more than an int holds, is read as 0, and a line whose flag is 0 or below is
// refused.
TEST(MoocStatRecords, SummaryLinesKeepTheirCountsInRange) {
    struct Case {
        const char* json;
        bool taken;
        int members;
        int average;
    } cases[] = {
        {R"({"flag":440000,"members":4,"progress":200})", true, 4, 50},
        {R"({"flag":440000,"members":0,"progress":0})", true, 0, 0},
        {R"({"flag":0,"members":4,"progress":200})", false, 0, 0},
        {R"({"flag":-2,"members":4,"progress":200})", false, 0, 0},
        {R"({"flag":7,"members":2147483648,"progress":50})", true, 0, 0},
        {R"({"flag":7,"members":3,"progress":-90})", true, 3, 0},
        {R"({"flag":7,"members":1,"progress":99999})", true, 1, 100},
    };
    for (const Case& c : cases) {
        vqJson json;
        ASSERT_TRUE(json.parse(c.json));
        CMoocStatRecInfo* line = CMoocStatRecInfo::create();
        EXPECT_EQ(line->ParseJson(&json), c.taken) << c.json;
        // The fields of a refused line aren't part of the contract, so they aren't compared.
        if (!c.taken)
            continue;
        EXPECT_EQ(line->members, c.members) << c.json;
        EXPECT_EQ(line->AverageProgress(), c.average) << c.json;
    }
}

// The result has one entry per lesson whatever the text holds: short lists are filled with 0, long
// ones cut. Unlike in CMoocInfo::ReadProgressText, a value that is no number keeps its place as 0,
// so later values stay with their lessons. 12.5 becomes 12, and a negative lesson count gives an
// empty list.
TEST(MoocStatRecords, AMembersAttachGivesOnePercentPerLesson) {
    struct Case {
        const char* attach;
        int lessons;
        std::vector<int> percents;
    } cases[] = {
        {R"({"list":[40,100]})", 4, {40, 100, 0, 0}},
        {R"({"list":[40,100,70]})", 2, {40, 100}},
        {R"({"list":[-5,250,"x",null,12.5]})", 5, {0, 100, 0, 0, 12}},
        {"not json", 2, {0, 0}},
        {R"({"list":{"a":1}})", 1, {0}},
        {R"([1,2])", 2, {0, 0}},
        {R"({"list":[50]})", -3, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMoocStatUserInfo::ReadAttach(c.attach, c.lessons), c.percents) << c.attach;
    // One byte above the size bound, the text still yields an entry for the lesson, with the value
    // 0.
    EXPECT_EQ(CMoocStatUserInfo::ReadAttach(std::string(CMoocStatUserInfo::kMaxAttachBytes + 1, ' '), 1),
              std::vector<int>{0});
    EXPECT_FALSE(CMoocStatUserInfo::create()->ParseJson(nullptr));
    EXPECT_FALSE(CMoocStatRecInfo::create()->ParseJson(nullptr));
}

// Signs in a teacher who isn't the course's author, with no powers set. Each test adds the rights
// it needs before open(), since the screen works out the scope and the tab bar from them.
class MoocStats : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user(), kStatTexts));
        vqApp::GetLoginUserInfo()->m_nUserType = 3;
        // The GET of this path is the user's own summary. The statistics use POST on the same
        // path, which the tests answer through summaryReply().
        server.on("GET", "/appframework/play/summary",
                  vqtest::jsonReply(R"({"result":0,"data":{"attach":""}})"));
        // Builds the tree from the top, since each area names its parent. The number after the id
        // is the depth: 0 for the nation, 1 for a province, 2 for a city and 3 for a county.
        CAreaInfo* nation = session.addArea(0, 0, "Nation");
        CAreaInfo* province = session.addArea(440000, 1, "Guangdong", nation);
        session.addArea(110000, 1, "Beijing", nation);
        CAreaInfo* city = session.addArea(440100, 2, "Guangzhou", province);
        session.addArea(kCounty, 3, "Tianhe", city);
        course.reset(CMoocInfo::create());
        course->id = 2;
        course->userId = 1009;
        course->title = "Reading aloud";
        course->cnt = 4;
        course->content = kFourLessons;
        // Keeps the detail from asking for the user's own summary. That request has the same path
        // as the statistics and would be counted by summaries(), which the tests expect to hold
        // statistics requests only.
        course->summaryLoaded = true;
    }
    virtual vqtest::SessionUser user() { return vqtest::SessionUser::teacher(1002, "Li Ming"); }
    // Replaces the reply for later requests, so a test can give each level its own figures by
    // calling this again before the next tap.
    void summaryReply(const std::string& body) {
        server.on("POST", "/appframework/play/summary", vqtest::jsonReply(body));
    }
    CMoocShow* open() {
        runScene();
        CMoocShow* show = CMoocShow::create(course.get());
        EXPECT_NE(show, nullptr);
        cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(show));
        harness.steps(3);
        return show;
    }
    // Call this inside ASSERT_NO_FATAL_FAILURE, because its assertions end only this function. The
    // tab is looked up by its value and not by its position in the bar.
    void chooseStats(CMoocShow* show) {
        CLCUnderBarMenu* bar = show->GetTabBar();
        ASSERT_NE(bar, nullptr) << "a scope offers the statistics tab";
        for (int i = 0; i < bar->GetItemCount(); ++i)
            if (bar->GetItem(i)->value == CMoocShow::kTabStats) {
                bar->OnTitleTouch(bar->GetTitleNode(i), kTouchNodeTapped);
                harness.steps(2);
                return;
            }
        FAIL() << "no statistics tab";
    }
    template <class Row>
    std::vector<Row*> rows() {
        std::vector<Row*> out;
        auto* list = static_cast<CListView*>(GetGlobalParam("curlistview"));
        for (int i = 0; list && i < list->GetCellCount(); ++i)
            if (auto* row = dynamic_cast<Row*>(list->GetCellAt(i)->GetNode()))
                out.push_back(row);
        return out;
    }
    // The table's rows below the header as "name|column|column".
    std::vector<std::string> table() {
        std::vector<std::string> out;
        for (CMoocStatRec* row : rows<CMoocStatRec>()) {
            // Both headers are themselves CMoocStatRec rows and are taken out here. They do remain
            // in rows<CMoocStatRec>(), so there index 0 is the header and index 1 the first line
            // of figures. The closing "All" row counts as a table row.
            if (dynamic_cast<CMoocStatHeader*>(row) || dynamic_cast<CMoocStatUserHeader*>(row))
                continue;
            std::string line;
            for (const vqMoocTableRow::Cell& cell : row->cells)
                line += (line.empty() ? "" : "|") + cell.text;
            out.push_back(line);
        }
        return out;
    }
    // Text rows are how a level shows that it is loading or has failed, so an exact match also
    // proves that nothing else of that kind is shown.
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (CLCText* row : rows<CLCText>())
            out.push_back(row->text);
        return out;
    }
    // The marker for a missing title can't be mistaken for an empty title text.
    std::string title() {
        std::vector<CMoocStatTitle*> titles = rows<CMoocStatTitle>();
        return titles.empty() ? "(none)" : titles[0]->text;
    }
    // Failed levels count as settled too, as their state comes after kLoaded. A test that needs
    // figures therefore also waits for the table.
    bool settled(CMoocShow* show) {
        CMoocStatInfo* stat = show->GetCurrentStat();
        return stat && stat->loadState >= CMoocStatInfo::kLoaded && !dialogs.IsWaitingBoxShown();
    }
    std::vector<vqtest::RecordedRequest> summaries() {
        return server.requestsTo("/appframework/play/summary");
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    cocos2d::CCRetained<CMoocInfo> course;
};

// Walks through the kinds of rights and checks the level they lead to. One class opens that class
// itself, with zone 601 and no children, while three classes give zone 0 and three child ids at
// the same level. The same single class gives a pupil nothing.
TEST_F(MoocStats, TheScopeFollowsTheUsersRights) {
    struct Case {
        const char* name;
        int userType;
        int level;
        int zone;
        size_t classes;
    } cases[] = {{"a platform manager", 3, CMoocStatInfo::kPlatform, 0, 0},
                 {"a county manager", 3, CMoocStatInfo::kCounty, kCounty, 0},
                 {"a province manager", 3, CMoocStatInfo::kProvince, 440000, 0},
                 {"a school's organisation power", 3, CMoocStatInfo::kSchool, 501, 0},
                 {"a teacher of one class", 3, CMoocStatInfo::kClasses, 601, 0},
                 {"a teacher of three classes", 3, CMoocStatInfo::kClasses, 0, 3},
                 {"a pupil in a class", 1, CMoocStatInfo::kNone, 0, 0},
                 {"a parent", 2, CMoocStatInfo::kNone, 0, 0},
                 {"a power over an area that is no province, city or county", 3, CMoocStatInfo::kNone, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.appPowerScopes.clear();
        session.powers.clear();
        // The session holds a reference to each zone, and clearing the vector wouldn't give it
        // back, so release() comes first.
        for (CGroupInfo* zone : session.zones)
            zone->release();
        session.zones.clear();
        vqApp::GetLoginUserInfo()->m_nUserType = c.userType;
        // The case's name selects the rights below. Renaming a case in the table without changing
        // its branch would send it to the last else, which sets a power over area 0.
        const std::string name = c.name;
        if (name == "a platform manager")
            session.appPowerScopes[kApp] = {};
        else if (name == "a county manager")
            session.powers[kApp].zones = {kCounty};
        else if (name == "a province manager")
            session.powers[kApp].zones = {440000};
        else if (name == "a school's organisation power")
            session.powers[kApp].schools = {501};
        else if (name == "a teacher of one class" || name == "a pupil in a class")
            session.addZone(601, vqtest::SessionUser::kClassForm, 501);
        else if (name == "a teacher of three classes")
            for (int id : {601, 602, 603})
                session.addZone(id, vqtest::SessionUser::kClassForm, 501);
        else
            session.powers[kApp].zones = {0};
        CMoocStatInfo* root = CMoocStatInfo::ForUser(course.get());
        EXPECT_EQ(root->level, c.level);
        EXPECT_EQ(root->zoneId, c.zone);
        EXPECT_EQ(root->childIds.size(), c.classes);
        EXPECT_EQ(root->withCampuses, c.level == CMoocStatInfo::kSchool);
    }
    // The author needs no power: with the rights cleared, matching the course's user id to the
    // signed-in teacher 1002 is enough for the widest level.
    course->userId = 1002;
    session.powers.clear();
    EXPECT_EQ(CMoocStatInfo::ForUser(course.get())->level, CMoocStatInfo::kPlatform) << "the course's author";
}

TEST_F(MoocStats, AManagerDrillsFromTheProvincesToACountyAndBack) {
    session.appPowerScopes[kApp] = {};
    // Only the first two lines become rows. Had the other two been counted, the total would be
    // 1150 / 13, or 88%, instead of 150 / 3 = 50%.
    summaryReply(R"({"result":0,"data":[{"flag":440000,"members":3,"progress":150},
        {"flag":110000,"members":0,"progress":0},{"flag":0,"members":9,"progress":900},
        {"flag":990000,"members":1,"progress":100}]})");
    CMoocShow* show = open();
    ASSERT_NO_FATAL_FAILURE(chooseStats(show));
    // Waits for rows as well as for the state, because the table is rebuilt some steps after the
    // figures are in.
    ASSERT_TRUE(harness.stepUntil([&] { return settled(show) && !table().empty(); }));
    ASSERT_EQ(summaries().size(), 1u);
    // The ids are sent in ascending order, although SetUp adds 440000 before 110000.
    EXPECT_EQ(summaries()[0].formValue("provinces"), "[110000,440000]");
    EXPECT_EQ(summaries()[0].formValue("_id"), "2");
    EXPECT_EQ(title(), "Nation");
    EXPECT_EQ(table(), (std::vector<std::string>{"Guangdong|3|50%", "Beijing|0|0%", "All|3|50%"}))
        << "no learners is 0 %; a line without an id or an area the tree lacks is no row and not in the "
           "total";

    summaryReply(R"({"result":0,"data":[{"flag":440100,"members":2,"progress":60}]})");
    // Row 1 is the first below the header, here Guangdong, so the next level asks for that
    // province's cities.
    show->GetCurrentStat()->OnRowEvent(CLCBase::kEventItemTouch, rows<CMoocStatRec>()[1], nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return summaries().size() == 2 && settled(show) && title() == "Guangdong"; }));
    harness.steps(2);
    EXPECT_EQ(summaries()[1].formValue("cities"), "[440100]");
    EXPECT_EQ(table(), std::vector<std::string>{"Guangzhou|2|30%"}) << "one line has no total row";
    CMoocStatInfo* province = show->GetCurrentStat();
    EXPECT_EQ(province->level, CMoocStatInfo::kProvince);
    ASSERT_FALSE(rows<CMoocStatTitle>().empty());
    ASSERT_NE(rows<CMoocStatTitle>()[0]->backArrow, nullptr);

    rows<CMoocStatTitle>()[0]->OnBackTouch(nullptr, kTouchNodeTapped);
    harness.steps(3);
    // Going back returns to the same root object with its figures kept, which is why no third
    // request is sent.
    EXPECT_EQ(show->GetCurrentStat(), show->GetStatRoot());
    EXPECT_EQ(show->GetStatRoot()->Below(), nullptr) << "the level left is destroyed";
    EXPECT_EQ(title(), "Nation");
    EXPECT_EQ(summaries().size(), 2u) << "the root's figures are not asked again";
}

// Goes from a county through a school to its classes. A school is first asked for its campuses;
// the empty reply makes the level fall back to the class list.
TEST_F(MoocStats, ACountyManagerSeesTheCountysSchoolsAndASchoolWithoutCampusesAsItsClasses) {
    session.powers[kApp].zones = {kCounty};
    server.on("GET", "/rest/classes/schlist.ashx",
              vqtest::jsonReply(R"({"result":0,"data":{"zone":[{"zone_id":501,"zone_name":"Demo School"},
                  {"zone_id":0,"zone_name":"none"},{"zone_id":502,"zone_name":""}]}})"));
    server.on("GET", "/rest/classes/campus.ashx", vqtest::jsonReply(R"({"result":0,"data":[]})"));
    server.on(
        "GET", "/rest/classes/classlist.ashx",
        vqtest::jsonReply(
            R"({"data":[{"zone_id":601,"zone_name":"Class 1"},{"zone_id":602,"zone_name":"Class 2"}]})"));
    summaryReply(R"({"result":0,"data":[{"flag":501,"members":3,"progress":150}]})");
    CMoocShow* show = open();
    ASSERT_NO_FATAL_FAILURE(chooseStats(show));
    ASSERT_TRUE(harness.stepUntil([&] { return settled(show) && !table().empty(); }));
    const std::vector<vqtest::RecordedRequest> schools = server.requestsTo("/rest/classes/schlist.ashx");
    ASSERT_EQ(schools.size(), 1u);
    // The power names the county only. The province and city ids are taken from its parents in the
    // area tree.
    EXPECT_EQ(schools[0].queryValue("pro"), "440000");
    EXPECT_EQ(schools[0].queryValue("city"), "440100");
    EXPECT_EQ(schools[0].queryValue("county"), "440106");
    EXPECT_EQ(summaries()[0].formValue("school_ids"), "[501]") << "only named schools with an id";
    EXPECT_EQ(title(), "Tianhe");
    EXPECT_EQ(table(), std::vector<std::string>{"Demo School|3|50%"});

    // The total is weighted by members: (100 + 20) / (2 + 1) = 40%. The mean of the two class
    // averages would be 35%.
    summaryReply(
        R"({"result":0,"data":[{"flag":601,"members":2,"progress":100},{"flag":602,"members":1,"progress":20}]})");
    show->GetCurrentStat()->OnRowEvent(CLCBase::kEventItemTouch, rows<CMoocStatRec>()[1], nullptr, nullptr);
    // Three table rows are the two classes and their total. The row count keeps the wait from
    // ending on the old table of one school.
    ASSERT_TRUE(
        harness.stepUntil([&] { return summaries().size() == 2 && settled(show) && table().size() == 3; }));
    EXPECT_EQ(server.requestsTo("/rest/classes/campus.ashx").size(), 1u) << "the school's campuses first";
    EXPECT_EQ(summaries()[1].formValue("class_ids"), "[601,602]") << "no campus: the school's classes";
    EXPECT_EQ(title(), "Demo School");
    EXPECT_EQ(table(), (std::vector<std::string>{"Class 1|2|50%", "Class 2|1|20%", "All|3|40%"}));
}

// The route of a teacher without powers: own classes, then the members of one, then the lessons of
// one member.
TEST_F(MoocStats, ATeacherOfThreeClassesOpensAClassAndAMembersLessons) {
    for (int id : {601, 602, 603})
        session.addZone(id, vqtest::SessionUser::kClassForm, 501);
    // The line of class 602 has no progress member and still becomes a row, so the table has three
    // classes and a total.
    summaryReply(R"({"result":0,"data":[{"flag":601,"members":3,"progress":150},{"flag":602,"members":0},
        {"flag":603,"members":1,"progress":10}]})");
    // The attach member is a string with JSON inside, hence the escaped quotes. Members with the
    // id 0 or -4 are dropped; the other three average (50 + 100 + 0) / 3 = 50%.
    server.on("POST", "/appframework/play/details",
              vqtest::jsonReply(
                  R"({"result":0,"data":[{"user_id":2005,"progress":50,"attach":"{\"list\":[100,40]}"},
                  {"user_id":2006,"progress":100},{"user_id":2007,"progress":0},{"user_id":0,"progress":70},
                  {"user_id":-4,"progress":70}]})"));
    CMoocShow* show = open();
    ASSERT_NO_FATAL_FAILURE(chooseStats(show));
    ASSERT_TRUE(harness.stepUntil([&] { return settled(show) && table().size() == 4; }));
    EXPECT_EQ(title(), "My classes");
    EXPECT_EQ(summaries()[0].formValue("class_ids"), "[601,602,603]");

    show->GetCurrentStat()->OnRowEvent(CLCBase::kEventItemTouch, rows<CMoocStatRec>()[1], nullptr, nullptr);
    ASSERT_TRUE(
        harness.stepUntil([&] { return settled(show) && show->GetCurrentStat()->members.size() == 3; }));
    harness.steps(2);
    const std::vector<vqtest::RecordedRequest> details = server.requestsTo("/appframework/play/details");
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].formValue("class_id"), "601");
    const std::vector<std::string> members = table();
    ASSERT_EQ(members.size(), 4u) << "three members and their average";
    EXPECT_EQ(members[3], "All|50%");

    // Opens the first member, whose attach lists 100 and 40. The two lessons without a value are
    // shown as 0%.
    show->GetCurrentStat()->OnRowEvent(CLCBase::kEventItemTouch, rows<CMoocStatRec>()[1], nullptr, nullptr);
    harness.steps(3);
    EXPECT_EQ(show->GetCurrentStat()->level, CMoocStatInfo::kMember);
    EXPECT_EQ(table(), (std::vector<std::string>{"One|100%", "Two|40%", "Three|0%", "Four|0%"}))
        << "two values for four lessons";
}

// A level that failed keeps that state until its content is built anew on request.
TEST_F(MoocStats, LevelsThatCannotLoadFailAndTryAgainAtTheirNextBuild) {
    session.powers[kApp].zones = {kCounty};
    server.on("GET", "/rest/classes/schlist.ashx", vqtest::jsonReply(R"({"result":0,"data":{"zone":[]}})"));
    CMoocShow* show = open();
    ASSERT_NO_FATAL_FAILURE(chooseStats(show));
    ASSERT_TRUE(harness.stepUntil([&] { return settled(show); }));
    harness.steps(2);
    EXPECT_EQ(texts(), std::vector<std::string>{"Failed"}) << "a county without schools";
    // Without schools there are no ids to ask figures for, so the failure comes before any summary
    // request.
    EXPECT_TRUE(summaries().empty());
    // Showing the failure rebuilds the list. If that started another load, it would fail and
    // rebuild again without end, and the steps would reveal the extra request.
    harness.steps(5);
    EXPECT_EQ(server.requestsTo("/rest/classes/schlist.ashx").size(), 1u)
        << "showing the failure is no second try of its own";
    EXPECT_FALSE(dialogs.IsWaitingBoxShown());

    server.on(
        "GET", "/rest/classes/schlist.ashx",
        vqtest::jsonReply(R"({"result":0,"data":{"zone":[{"zone_id":501,"zone_name":"Demo School"}]}})"));
    summaryReply(R"({"result":0,"data":[{"flag":501,"members":1,"progress":80}]})");
    show->RebuildContent();
    // Waits for the table and not for settled(), which the failed state of the first try could
    // satisfy before the new load is done.
    ASSERT_TRUE(harness.stepUntil([&] { return !table().empty(); }));
    EXPECT_EQ(table(), std::vector<std::string>{"Demo School|1|80%"});
}

// Removes the county after open() and before the tab is chosen. The root level has been found by
// then, so it is the load that meets the missing area and not the choice of scope.
TEST_F(MoocStats, AnAreaTheTreeLacksFailsInsteadOfLoadingForEver) {
    session.powers[kApp].zones = {kCounty};
    CMoocShow* show = open();
    // The map holds a reference that erase() wouldn't give back, so the area is released first.
    session.areas[kCounty]->release();
    session.areas.erase(kCounty);
    ASSERT_NO_FATAL_FAILURE(chooseStats(show));
    harness.steps(3);
    EXPECT_EQ(show->GetCurrentStat()->loadState, CMoocStatInfo::kFailed);
    EXPECT_EQ(texts(), std::vector<std::string>{"Failed"});
}

TEST_F(MoocStats, AReplyForALevelLeftIsDropped) {
    session.appPowerScopes[kApp] = {};
    summaryReply(R"({"result":0,"data":[{"flag":440000,"members":3,"progress":150}]})");
    CMoocShow* show = open();
    ASSERT_NO_FATAL_FAILURE(chooseStats(show));
    ASSERT_TRUE(harness.stepUntil([&] { return settled(show) && !table().empty(); }));
    vqtest::CannedReply held =
        vqtest::jsonReply(R"({"result":0,"data":[{"flag":440100,"members":2,"progress":60}]})");
    // Holds back the answer until server.release(), so the test can leave the level while its
    // request is under way.
    held.holdUntilReleased = true;
    server.on("POST", "/appframework/play/summary", held);
    show->GetCurrentStat()->OnRowEvent(CLCBase::kEventItemTouch, rows<CMoocStatRec>()[1], nullptr, nullptr);
    // Waits for the request to reach the server. Going back sooner could leave nothing under way,
    // and the test would pass without a late reply.
    ASSERT_TRUE(harness.stepUntil([&] { return summaries().size() == 2; }));
    harness.steps(2);
    EXPECT_EQ(texts(), std::vector<std::string>{"Loading"});
    // Leaving destroys the province level, so the reply released below arrives for an object that
    // no longer exists.
    rows<CMoocStatTitle>()[0]->OnBackTouch(nullptr, kTouchNodeTapped);
    harness.steps(3);
    server.release();
    harness.steps(5);
    EXPECT_EQ(show->GetCurrentStat(), show->GetStatRoot());
    EXPECT_EQ(title(), "Nation") << "the root stays shown";
}

// Here the whole detail is closed while a level below the root still waits. The held reply is a
// refusal with a message, so a handler that still ran could be noticed by its box.
TEST_F(MoocStats, ClosingTheDetailDropsTheRepliesOfItsLevels) {
    session.appPowerScopes[kApp] = {};
    summaryReply(R"({"result":0,"data":[{"flag":440000,"members":3,"progress":150}]})");
    CMoocShow* show = open();
    ASSERT_NO_FATAL_FAILURE(chooseStats(show));
    ASSERT_TRUE(harness.stepUntil([&] { return settled(show) && !table().empty(); }));
    vqtest::CannedReply held = vqtest::jsonReply(R"({"result":3,"msg":"late"})");
    held.holdUntilReleased = true;
    server.on("POST", "/appframework/play/summary", held);
    show->GetCurrentStat()->OnRowEvent(CLCBase::kEventItemTouch, rows<CMoocStatRec>()[1], nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return summaries().size() == 2; }));
    harness.steps(2);
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(3);
    // Counted after the scene is gone and before the reply is let go, so a new box can only come
    // from the late reply.
    const size_t boxes = dialogs.boxTexts().size();
    server.release();
    harness.steps(5);
    EXPECT_EQ(dialogs.boxTexts().size(), boxes) << "the late refusal of a closed detail's level says nothing";
}

TEST_F(MoocStats, AnEventOfALevelAboveTheOneShownDoesNotMoveTheDetail) {
    session.appPowerScopes[kApp] = {};
    summaryReply(R"({"result":0,"data":[{"flag":440000,"members":3,"progress":150}]})");
    CMoocShow* show = open();
    ASSERT_NO_FATAL_FAILURE(chooseStats(show));
    ASSERT_TRUE(harness.stepUntil([&] { return settled(show) && !table().empty(); }));
    summaryReply(R"({"result":0,"data":[{"flag":440100,"members":2,"progress":60}]})");
    show->GetCurrentStat()->OnRowEvent(CLCBase::kEventItemTouch, rows<CMoocStatRec>()[1], nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return settled(show) && title() == "Guangdong"; }));
    CMoocStatInfo* province = show->GetCurrentStat();
    // Fires the root's own loaded event while the province is shown. The detail has to tell which
    // level the event is from, or it would drop the province and go back to the root.
    show->GetStatRoot()->event.Fire(CMoocStatInfo::kEventLoaded, show->GetStatRoot(), nullptr);
    harness.steps(3);
    EXPECT_EQ(show->GetCurrentStat(), province) << "as when the root's late name arrives";
    EXPECT_EQ(show->GetStatRoot()->Below(), province);
    EXPECT_EQ(title(), "Guangdong");
}

// The lines repeat a province that the tree holds, so none is dropped as unknown and the size
// limit alone cuts kMaxChildren + 5 lines down to kMaxChildren.
TEST_F(MoocStats, AReplyOfMoreLinesThanChildrenAskedKeepsAtMostTheBound) {
    session.appPowerScopes[kApp] = {};
    std::string data;
    for (size_t i = 0; i < CMoocStatInfo::kMaxChildren + 5; ++i)
        data += (data.empty() ? "" : ",") + std::string(R"({"flag":440000,"members":1,"progress":10})");
    summaryReply(R"({"result":0,"data":[)" + data + "]}");
    CMoocShow* show = open();
    ASSERT_NO_FATAL_FAILURE(chooseStats(show));
    ASSERT_TRUE(harness.stepUntil([&] { return settled(show); }));
    EXPECT_EQ(show->GetCurrentStat()->records.size(), CMoocStatInfo::kMaxChildren);
}

TEST_F(MoocStats, PupilsAndParentsGetNoStatisticsTab) {
    vqApp::GetLoginUserInfo()->m_nUserType = 1;
    // This class would give a teacher a scope, so the missing tab comes from the user type and not
    // from a lack of classes.
    session.addZone(601, vqtest::SessionUser::kClassForm, 501);
    CMoocShow* show = open();
    EXPECT_EQ(show->GetTabBar(), nullptr);
    EXPECT_EQ(show->GetStatRoot()->level, CMoocStatInfo::kNone);
}

}  // namespace
