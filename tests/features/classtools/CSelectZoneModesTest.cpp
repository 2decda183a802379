/*
 * Runs the selector in its different modes against a running application whose API client talks to
 * a loopback HTTP server. A test first prepares the data, with makeSchool for the school's lists
 * or makeAreas for the national tree, then opens a mode and compares its rows as "kind:id" text.
 * It checks nodes directly, calls OnOk and reads the result from chosen and range. The members of
 * a class arrive when the test answers the recorded read, while a county's schools come over HTTP,
 * so those tests step frames until the reply has been handled.
 */
#include "tests/features/classtools/SelectZoneFixture.h"

#include "app/AppDelegateBase.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/common/vqSessionStoreHost.h"
#include "testing/TestAppBase.h"
#include "ui/layers/CTouchClearMsg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using classtoolstest::SelectZone;
using vqtest::jsonReply;

// The school's lists as the school service sends them: grades 3 and 4, the user (1001) teaching 301, a
// structure zone of kind 12, two campuses and two lower-level schools.
constexpr const char* kCourses = R"({"result":0,"data":[{"course":2,"course_name":"Maths"}]})";
// The classes are sent in descending order, 401, 302, 301, while the expected tree is
// 3:3[4:301,4:302] 3:4[4:401]. A selector that merely kept the order of the reply would fail.
constexpr const char* kClasses = R"({"result":0,"data":[
    {"zone_id":401,"zone_name":"Class 4-1","grade":4,"members":20},
    {"zone_id":302,"zone_name":"Class 3-2","grade":3,"members":25},
    {"zone_id":301,"zone_name":"Class 3-1","grade":3,"members":30}]})";
// Zone 91 carries no grade, so it is expected under a heading with grade number 0, as 3:0[4:91].
constexpr const char* kStructure = R"({"result":0,"data":[{"id":91,"level":1,"type":12}]})";
// The teacher rows are expected as 1002 then 1001, the reverse of the order sent here.
constexpr const char* kTeachers = R"({"result":0,"data":[
    {"teacher_id":1001,"teacher_name":"Wang","teach_class":[{"zone_id":301,"master":1}]},
    {"teacher_id":1002,"teacher_name":"Li","teach_class":[{"zone_id":401}]}]})";
// Sent as 61, 60 but expected as 60, 61, whereas the lower-level schools below are expected just
// as sent, 72 before 71. The two lists must not be given one common ordering.
constexpr const char* kCampus = R"({"result":0,"data":[{"zone_id":61},{"zone_id":60}]})";
constexpr const char* kLower = R"({"result":0,"data":[{"zone_id":72},{"zone_id":71}]})";

// The school service and the county schools on a loopback server, reached through the application's API
// client, with the school record of the signed-in teacher.
class SelectZoneOnline : public SelectZone {
protected:
    // A failed launch ends SetUp at once, since the rest relies on the running application. The
    // user's class 301 agrees with teach_class of teacher 1001 in kTeachers, so the modes for the
    // user's own grades and classes come down to grade 3 and class 301.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(launch(app, server));
        SelectZone::SetUp();
        user.classes = {{301, "Class 3-1"}};
        server.on("GET", "/meta/metacourse.ashx", jsonReply(kCourses));
        server.on("GET", "/rest/classes/classlist.ashx", jsonReply(kClasses));
        server.on("GET", "/rest/classes/schstruct.ashx", jsonReply(kStructure));
        server.on("GET", "/rest/classes/allteacher.ashx", jsonReply(kTeachers));
        server.on("GET", "/rest/classes/campus.ashx", jsonReply(kCampus));
        server.on("GET", "/rest/centerschool/getlistbysc.ashx", jsonReply(kLower));
    }
    // The order matters: the selector scenes are popped and given two frames to go away before the
    // session loses its school and the school is released. The area tests make no school, hence
    // the null check.
    void TearDown() override {
        harness.director().popToRootScene();
        harness.steps(2);
        session.school = nullptr;
        if (school)
            school->release();
    }
    // The user's school, with campuses and lower-level schools; its lists read from the cache files when
    // cached, else left to the screen to download.
    void makeSchool(bool cached) {
        // The school reaches its surroundings through these callbacks. The client is looked up at
        // each call and is null when no application or API server is there, so no pointer to it is
        // kept.
        vqSessionStoreHost host;
        host.apiClient = [] {
            AppDelegateBase* running = GetAppDelegateBase();
            return running && running->GetApiSvr() ? running->GetApiSvr()->GetApiSocket() : nullptr;
        };
        // The same id as user.userId in the base fixture and as the first teacher in kTeachers.
        host.userId = [] { return 1001; };
        // The cache files written further down have to land in this folder, so the two paths must
        // change together. The callback holds the fixture's address, which is why the school must
        // not outlive the fixture.
        host.userFolder = [this] { return (harness.home().dataRoot() / "share/user/1001").string() + "/"; };
        vqJson record;
        ASSERT_TRUE(record.parse(R"({"zone_id":500,"zone_name":"Hill School","mode_form":103,"campus":1,"center":1})"));
        school = new CSchoolInfo(std::make_shared<const vqSessionStoreHost>(host));
        ASSERT_TRUE(school->ParseJson(&record, 3));
        // Set in both variants: without cached lists the selector still needs the school record to
        // start the download.
        session.school = school;
        if (!cached)
            return;
        // The files hold the same texts the server sends, so both ways of loading must lead to the
        // same rows; mode kGradesWithClassesAgain is compared with one and the same tree in both
        // tests.
        const std::pair<const char*, const char*> files[] = {
            {"courselist.json", kCourses},   {"classlist.json", kClasses},
            {"schoolzonelist.json", kStructure}, {"teacherlist.json", kTeachers},
            {"childschoolzonelist.json", kCampus}, {"lowerlevelschoolzonelist.json", kLower}};
        for (auto [name, body] : files)
            harness.home().writeFile(std::string("quillan/share/user/1001/") + name, body);
        // Fails here, before a screen is opened, if the lists cannot be read back from those
        // files.
        ASSERT_TRUE(school->LoadFromCache());
    }
    // Guangdong with Guangzhou and its counties Liwan and Tianhe, and Beijing with its directly
    // administered city and Chaoyang.
    void makeAreas() {
        // Parents come before their children because area() takes the parent's pointer. Guangdong
        // is added first although its id is the larger one; the nation's rows are expected with
        // 110000 before 440000.
        CAreaInfo* guangdong = area(440000, 1, "Guangdong", nullptr);
        CAreaInfo* guangzhou = area(440100, 2, "Guangzhou", guangdong);
        area(440103, 3, "Liwan", guangzhou);
        area(440106, 3, "Tianhe", guangzhou);
        CAreaInfo* beijing = area(110000, 1, "Beijing", nullptr);
        CAreaInfo* direct = area(110100, 2, "Beijing (direct)", beijing, true);
        area(110105, 3, "Chaoyang", direct);
    }
    // Opens a county and waits for its schools.
    void openCounty(CSelectCellInfo* county) {
        ASSERT_NO_FATAL_FAILURE(expand(county));
        // A county without schools never gets children; the loss of its expander is the sign that
        // the reply came. Without the second condition the wait for such a county could not
        // succeed.
        ASSERT_TRUE(harness.stepUntil([&] { return !county->Children().empty() || county->row->GetExpander() == nullptr; }));
    }
    // Compares the path alone, so requests that differ in their query are counted together and the
    // caller can look at the parameters of each.
    std::vector<vqtest::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<vqtest::RecordedRequest> found;
        for (const vqtest::RecordedRequest& request : server.requests()) {
            if (request.path == path)
                found.push_back(request);
        }
        return found;
    }

    // Declared before app and therefore destroyed after it: the application goes down while the
    // server it talks to still exists.
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    // Owned by the fixture from makeSchool until TearDown releases it; null in the tests that work
    // on areas.
    CSchoolInfo* school = nullptr;
};

// The modes built from the school's lists: which rows each makes (grades and groups with their classes as
// children) and what "ok" gives with every row checked.
TEST_F(SelectZoneOnline, TheSchoolModesListTheSchoolsGradesClassesTeachersAndSchools) {
    ASSERT_NO_FATAL_FAILURE(makeSchool(true));
    names.names[1001] = "Wang";
    names.names[1002] = "Li";
    // In "3:3[4:301,4:302]" the first 3 is the kind of node, a grade, and the second is the grade
    // number; kind 4 is a class. The ids in all are those OnOk must give: for the modes with
    // classes these are the class ids, not the grade numbers above them.
    struct Case {
        int mode;
        const char* tree;
        std::vector<int> all;
    } cases[] = {
        {CSelectZone::kSchoolGrades, "3:3 3:4", {3, 4}},
        {CSelectZone::kMyGrades, "3:3", {3}},
        {CSelectZone::kGradesWithClasses, "3:3[4:301,4:302] 3:4[4:401] 3:0[4:91]", {301, 302, 401, 91}},
        {CSelectZone::kGradesWithClassesAgain, "3:3[4:301,4:302] 3:4[4:401] 3:0[4:91]", {301, 302, 401, 91}},
        {CSelectZone::kMyGradesWithClasses, "3:3[4:301]", {301}},
        {CSelectZone::kTeachers, "5:1002 5:1001", {1002, 1001}},
        {CSelectZone::kChildSchools, "2:60 2:61", {60, 61}},
        {CSelectZone::kLowerSchools, "2:72 2:71", {72, 71}},
    };
    for (const Case& c : cases) {
        // The 42 plays an earlier choice. As chosen must equal the expected ids exactly, OnOk has
        // to replace the list's content and not append to it.
        chosen = {42};
        CSelectZone* screen = open(c.mode);
        ASSERT_NE(screen, nullptr) << c.mode;
        EXPECT_EQ(tree(screen), c.tree) << c.mode;
        EXPECT_EQ(shown(screen).size(), screen->TopNodes().size()) << c.mode << ": the classes wait for their grade";
        screen->SelectAll(true);
        screen->OnOk();
        harness.step();
        EXPECT_EQ(chosen, c.all) << c.mode;
        EXPECT_EQ(harness.director().getRunningScene(), scene) << c.mode;
    }

    // The grade heading opens to its classes; a class opens to its members.
    CSelectZone* screen = open(CSelectZone::kGradesWithClasses);
    ASSERT_NE(screen, nullptr);
    // The third heading is 3:0, which gathers the zone without a grade.
    EXPECT_EQ(top(screen, 2)->name, "Other");
    ASSERT_NO_FATAL_FAILURE(expand(top(screen, 0)));
    EXPECT_EQ(shown(screen), (std::vector<std::string>{"3:3", "4:301", "4:302", "3:4", "3:0"}));
    ASSERT_NO_FATAL_FAILURE(expand(top(screen, 0)->Children()[1]));
    // Expanding class 302 asks the user service for its members once, and its rows are built when
    // the answer below comes in.
    ASSERT_EQ(user.reads.size(), 1u);
    EXPECT_EQ(user.reads[0].zoneId, 302);
    user.AnswerMembers(true, {2001, 2002});
    harness.step();
    EXPECT_EQ(shown(screen), (std::vector<std::string>{"3:3", "4:301", "4:302", "5:2001", "5:2002", "3:4", "3:0"}));
    // Checking grade 4 also checks class 401, whose members were not read. Member 2001 can be sent
    // only as a user and class 401 only as a zone, so no single list fits; OnOk shows a box and
    // must leave chosen as it was, which the clear below makes visible.
    find(screen->TopNodes(), 2001)->SetChecked(true, false);
    top(screen, 1)->SetChecked(true, false);
    chosen.clear();
    screen->OnOk();
    EXPECT_EQ(dialogs.boxTexts().back(), "@selectzone_bothzoneandstudent") << "a member and a grade of unread classes";
    EXPECT_TRUE(chosen.empty());
    // With the grade unchecked, 2001 stands alone and the choice can be given as users.
    top(screen, 1)->SetChecked(false, false);
    screen->OnOk();
    harness.step();
    EXPECT_EQ(chosen, std::vector<int>{2001});
    EXPECT_EQ(range, CSelectZone::kUsersRange);
    EXPECT_EQ(harness.director().getRunningScene(), scene);

    // Mode 4 lists nothing: the message's touch closes the screen.
    screen = open(CSelectZone::kNothing);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->TopNodes().empty());
    CTouchClearMsg* message = nullptr;
    cocos2d::CCArray* children = harness.director().getRunningScene()->getChildren();
    // The message is expected among the direct children of the running scene; the loop ends at the
    // first match and copes with a scene that has no child array.
    for (unsigned i = 0; children && i < children->count() && !message; ++i)
        message = dynamic_cast<CTouchClearMsg*>(children->objectAtIndex(i));
    ASSERT_NE(message, nullptr);
    EXPECT_STREQ(message->GetText(), "There is nothing to choose from here.");
    const cocos2d::CCSize size = message->getContentSize();
    harness.step();
    // The point is in the message's own coordinates, half its width and height, and is converted
    // so that the tap lands on its centre wherever the layout puts it.
    harness.tap(message->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
    harness.steps(2);
    EXPECT_EQ(harness.director().getRunningScene(), scene);
}

// Modes 15 and 16 list their rows also when the school's lists have to be downloaded first.
TEST_F(SelectZoneOnline, AModeThatNeedsTheSchoolsListsWaitsForTheirDownload) {
    ASSERT_NO_FATAL_FAILURE(makeSchool(false));
    ASSERT_FALSE(school->IsReady());
    CSelectZone* screen = open(CSelectZone::kGradesWithClassesAgain);
    ASSERT_NE(screen, nullptr);
    // The screen opens at once, empty and behind the waiting box, and fills itself when the
    // download is complete.
    EXPECT_TRUE(screen->TopNodes().empty());
    EXPECT_TRUE(dialogs.waitingShown);
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->TopNodes().empty(); }));
    EXPECT_FALSE(dialogs.waitingShown);
    EXPECT_EQ(tree(screen), "3:3[4:301,4:302] 3:4[4:401] 3:0[4:91]");
    harness.director().popScene();
    harness.step();
    // The rows are expected straight after opening, with no wait this time: the lists downloaded
    // for the first screen are kept in the school record.
    screen = open(CSelectZone::kLowerSchools);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(tree(screen), "2:72 2:71");
}

// The area tree under the user's own area: the counties of a city, each opening to its schools from the
// platform; areas, schools, or areas and schools into the second list.
TEST_F(SelectZoneOnline, TheAreaTreeOpensACountyToItsSchoolsAndGivesAreasOrSchools) {
    makeAreas();
    server.on("GET", "/rest/classes/schlist.ashx", [](const vqtest::RecordedRequest& request) {
        // The reply depends on the county asked for. For 440106 it mixes in an entry with id 0, a
        // bare number and one with an empty name; of the five entries just 500 and 503 may become
        // rows.
        const std::string county = request.queryValue("county");
        return jsonReply(county == "440106"
                        ? R"({"result":0,"data":{"total":3,"zone":[{"zone_id":500,"zone_name":"Hill School"},)"
                          R"({"zone_id":0,"zone_name":"Broken"},7,{"zone_id":502,"zone_name":""},)"
                          R"({"zone_id":503,"zone_name":"Bay School"}]}})"
                        : county == "440103" ? R"({"result":0,"data":{"total":1,"zone":[{"zone_id":510,"zone_name":"Lake School"}]}})"
                                             : R"({"result":0,"data":{"total":0,"zone":[]}})");
    });
    // The last two values are the ids of the province and the city, which the request for schools
    // must repeat as pro and city. For a city the last one is its own id.
    const vqSessionUserServices::AreaRecord guangzhou{440100, "Guangzhou", 2, 440000, 440100};
    CSelectZone* screen = open(CSelectZone::kAreas, nullptr, &guangzhou);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shown(screen), (std::vector<std::string>{"1:440103", "1:440106"})) << "the city's counties";
    CSelectCellInfo* liwan = top(screen, 0);
    CSelectCellInfo* tianhe = top(screen, 1);
    EXPECT_EQ(tianhe->row->GetItem(0)->text, "Tianhe");
    ASSERT_NO_FATAL_FAILURE(openCounty(tianhe));
    // One expansion must cause exactly one request, and it names the county's province and city as
    // well.
    std::vector<vqtest::RecordedRequest> asked = requestsTo("/rest/classes/schlist.ashx");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].queryValue("pro"), "440000");
    EXPECT_EQ(asked[0].queryValue("city"), "440100");
    EXPECT_EQ(asked[0].queryValue("size"), "1000");
    EXPECT_EQ(shown(screen), (std::vector<std::string>{"1:440103", "1:440106", "2:500", "2:503"}))
        << "only schools with an id and a name";
    EXPECT_FALSE(dialogs.waitingShown);

    // A school alone: the schools, as the schools' range.
    find(screen->TopNodes(), 500)->SetChecked(true, false);
    // Tianhe has two schools, so checking 500 leaves the county itself unchecked and the result is
    // a school id with the schools' range.
    screen->OnOk();
    harness.step();
    EXPECT_EQ(chosen, std::vector<int>{500});
    EXPECT_EQ(range, CSelectZone::kSchoolsRange);

    // Areas go to the first list and schools to the second when the caller gives one, and range
    // stays 0. Without a second list the mixture is refused and nothing is written.
    struct Case {
        const char* what;
        bool second;
        std::vector<int> areas, schools;
        bool refused;
    } cases[] = {
        {"a county and a school of the other", true, {440103}, {500}, false},
        {"the same without a second list", false, {}, {}, true},
    };
    for (const Case& c : cases) {
        chosen.clear();
        range = 0;
        std::vector<int> second;
        screen = open(CSelectZone::kAreas, nullptr, &guangzhou, c.second ? &second : nullptr);
        ASSERT_NE(screen, nullptr);
        // The nodes belong to their screen, so each new screen has to open Tianhe again before
        // school 500 can be found.
        ASSERT_NO_FATAL_FAILURE(openCounty(top(screen, 1)));
        top(screen, 0)->SetChecked(true, false);
        find(screen->TopNodes(), 500)->SetChecked(true, false);
        screen->OnOk();
        harness.step();
        EXPECT_EQ(chosen, c.areas) << c.what;
        EXPECT_EQ(second, c.schools) << c.what;
        EXPECT_EQ(range, 0) << c.what;
        // A refused OK leaves the selector running; it is popped by hand so that the next one
        // opens over the fixture's scene again.
        if (c.refused) {
            EXPECT_EQ(dialogs.boxTexts().back(), "@selectzone_bothareaandschool") << c.what;
            EXPECT_NE(harness.director().getRunningScene(), scene) << c.what << ": the screen stays";
            harness.director().popScene();
            harness.step();
        }
    }

    // Checking the county's only school checks the county; a county without schools cannot be opened.
    screen = open(CSelectZone::kAreas, nullptr, &guangzhou);
    ASSERT_NE(screen, nullptr);
    // Fetched anew because the earlier pointer belongs to the first screen, which has closed.
    liwan = top(screen, 0);
    ASSERT_NO_FATAL_FAILURE(openCounty(liwan));
    // Liwan has the single school 510. Checking it moves one step up and checks the county, so the
    // result is 440103 and not the school's id.
    find(screen->TopNodes(), 510)->SetChecked(true, false);
    EXPECT_TRUE(liwan->IsChecked());
    chosen.clear();
    screen->OnOk();
    harness.step();
    EXPECT_EQ(chosen, std::vector<int>{440103}) << "the whole county";
}

// The nation as root lists the provinces with their cities and counties below them; a county as root is
// the one row; a county without schools loses its expand icon.
TEST_F(SelectZoneOnline, TheRootAreaSetsTheRowsAndACountyWithoutSchoolsClosesAgain) {
    makeAreas();
    server.on("GET", "/rest/classes/schlist.ashx", jsonReply(R"({"result":0,"data":{"total":0,"zone":[]}})"));
    // Area 0 is the nation that area() puts at the top of the tree. No area is passed below, so
    // the selector has to start from this one.
    user.firstPowerZone = 0;
    CSelectZone* screen = open(CSelectZone::kAreas);
    ASSERT_NE(screen, nullptr) << "the user's own area when none is named";
    // The text goes one level below the top rows. The counties under 440100 therefore do not
    // appear here and are checked through the shown rows after two expansions.
    EXPECT_EQ(tree(screen), "1:110000[1:110100] 1:440000[1:440100]");
    EXPECT_EQ(shown(screen), (std::vector<std::string>{"1:110000", "1:440000"}));
    ASSERT_NO_FATAL_FAILURE(expand(top(screen, 1)));
    ASSERT_NO_FATAL_FAILURE(expand(top(screen, 1)->Children()[0]));
    EXPECT_EQ(shown(screen),
              (std::vector<std::string>{"1:110000", "1:440000", "1:440100", "1:440103", "1:440106"}));
    harness.director().popScene();
    harness.step();

    int flags = 1;
    screen = open(CSelectZone::kAreas, &flags);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(tree(screen), "1:110000 1:440000") << "with a flag the areas below are not made";

    const vqSessionUserServices::AreaRecord tianhe{440106, "Tianhe", 3, 440000, 440100};
    screen = open(CSelectZone::kAreas, nullptr, &tianhe);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(tree(screen), "1:440106");
    // The wait ends through the missing expander, as the empty reply brings no children; the row
    // must then also count as closed.
    ASSERT_NO_FATAL_FAILURE(openCounty(top(screen, 0)));
    EXPECT_TRUE(top(screen, 0)->Children().empty());
    EXPECT_EQ(top(screen, 0)->row->GetExpander(), nullptr);
    EXPECT_FALSE(top(screen, 0)->row->expanded);

    // With -1 the user has no area to start from, and without a root no screen is made.
    user.firstPowerZone = -1;
    EXPECT_EQ(open(CSelectZone::kAreas), nullptr) << "no area of the user's";
}

// Own zones: a group of form 302 whose class is also the parent of one of the user's zones of form 320
// brings that class first; the flags leave classes (1) or groups (2) out.
TEST_F(SelectZone, AParentsGroupBringsItsClassFirstAndTheFlagsLeaveKindsOut) {
    // Replaces the zones of the base fixture; 301 and 401 keep the forms registered there. Class
    // 650 is not among the user's zones and gets its row solely through its link to zones 701 and
    // 801.
    user.zones = {{301, "Primary 3, Class 1"}, {401, "My notes"}, {701, "Class 5 parents"}, {801, "Class 5 helpers"}};
    session.addZone(701, 302, 650);
    session.addZone(801, 320, 650);
    // The display name of a zone is looked up under the negated id, so class 650 has the key -650.
    names.names[-650] = "Class 5";
    // Flag 1 drops 301 and also 650, though the latter came in through group 701; flag 2 drops 701
    // and 801 but still lists 650.
    struct Case {
        int flags;
        std::vector<std::string> rows;
    } cases[] = {
        {0, {"4:301", "4:650", "4:701", "4:801"}},
        {1, {"4:701", "4:801"}},
        {2, {"4:301", "4:650"}},
    };
    for (const Case& c : cases) {
        int flags = c.flags;
        CSelectZone* screen = open(CSelectZone::kOwnZones, &flags);
        ASSERT_NE(screen, nullptr) << c.flags;
        EXPECT_EQ(shown(screen), c.rows) << c.flags;
        harness.director().popScene();
        harness.step();
    }
    CSelectZone* screen = open(CSelectZone::kOwnZones);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(top(screen, 1)->row->GetItem(0)->text, "Class 5") << "the class's display name";
}

}  // namespace
