/*
 * Shows the bureau's list pages, feeds them canned replies and compares what they ask, which rows
 * they draw and which page a row opens. Replies are registered first, because showing a page and
 * stepping the harness sends its first request; the tests then step until the request or the rows
 * are there. Rows are read back as "name | count" texts, so one comparison covers the parsed
 * reply, the joined counts and the labels. The request log lasts for a whole test, so looped cases
 * compare it with its size beforehand.
 */
#include "app/public/CAreaInfo.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bureaumanage/home/vqBureauManagerScene.h"
#include "features/bureaumanage/lists/vqBureauDepartmentMngScene.h"
#include "features/bureaumanage/lists/vqBureauSchoolListShowScene.h"
#include "features/bureaumanage/lists/vqChildBureauShowViewScene.h"
#include "features/bureaumanage/staff/vqBureauTeacherMngScene.h"
#include "features/schoolmgr/public/vqSchoolDepartmentInfo.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "runtime/CURI.h"
#include "tests/features/bureaumanage/BureauTestSupport.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bureautest::kBureau;
using Lists = vqBureauDepartmentMngScene;
using vqtest::jsonReply;

// The counts are answered as GET and checked through queryValue; the other four paths are answered
// as POST and checked through formValue.
constexpr const char* kApps = "/platform/userpower/getapplist";
constexpr const char* kAdmins = "/platform/userpower/getbureauadminlist";
constexpr const char* kSubBureaus = "/platform/bureau/getsubedus";
constexpr const char* kSchools = "/platform/school/getschoollistbyarea";
constexpr const char* kCounts = "/platform/school/getschoolcntbyarea";
// The page fills the %d and %s places, so an expected row such as "Notices | 2 people" proves both
// the chosen text and the number put into it. There is no singular form: one school reads "1
// schools".
constexpr const char* kTexts = R"json({
 "RscStrings": {"choolMgr_member_count": "%d people", "choolMgr_school_count": "%d schools",
   "choolMgr_auth_set": "Apps", "bureaMgr_child_group": "Lower bureaus", "bureaMgr_mgrschool_info": "Schools of %s",
   "bureaMgr_area_stage": "%s - %s",
   "btntxt_common_preschool": "Preschool", "btntxt_common_primary": "Primary", "btntxt_common_junior": "Junior",
   "btntxt_common_senior": "Senior", "bureaMgr_common_prosenior": "Vocational", "bureaMgr_common_college": "College",
   "common_zhishu": "(direct)"},
 "MsgStrings": {"msg_feature_not_in_version": "%s: not here"}})json";

// The grades go in as raw JSON, an object whose keys are sums of stage bits: {"18":"x"} is 16 + 2,
// a school that counts under both Senior and Primary. The name is not escaped either, so it must
// hold no quotes.
std::string School(int id, const char* name, const char* grades, int members = 3) {
    return R"({"zone_id":)" + std::to_string(id) + R"(,"name":")" + name + R"(","member_count":)" +
           std::to_string(members) + R"(,"grades":)" + grades + "}";
}
// The comma is put before a school once the list has content, so an empty vector gives a
// successful reply with an empty array, which is a different case from a failed one.
std::string Schools(const std::vector<std::string>& schools) {
    std::string list;
    for (const std::string& school : schools)
        list += (list.empty() ? "" : ",") + school;
    return R"({"result":0,"data":{"school_infos":[)" + list + "]}}";
}

// The bureau manager of Tianhe over an area tree of Guangdong (Guangzhou with two counties) and the directly
// administered Beijing city.
class BureauLists : public bureautest::BureauFixture {
protected:
    // Parents are added before their children, because addArea takes the parent's pointer. Level 0
    // is the full administrator in the tables below; a test that needs another level sets it
    // before making its page.
    void SetUp() override {
        signInBureauUser(4, kTexts);
        rights.level = 0;
        province = session.addArea(440000, 1, "Guangdong");
        city = session.addArea(440100, 2, "Guangzhou", province);
        session.addArea(440103, 3, "Liwan", city);
        session.addArea(kBureau, 3, "Tianhe", city);
        beijing = session.addArea(110000, 1, "Beijing");
        // The Direct mark changes where this area's row leads: the area tests expect level 4 below
        // it, where an ordinary city opens at level 3.
        direct = session.addArea(110100, 2, "Beijing (direct)", beijing, vqtest::FakeSessionData::Administration::Direct);
        session.addArea(110105, 3, "Chaoyang", direct);
    }
    // A page pushed and shown, its first list asked.
    template <class Page>
    Page* show(cocos2d::CCScene* scene) {
        // A non-fatal check, because gtest's ASSERT macros cannot be used in a function that
        // returns a value. The caller gets null for a missing scene or a page of another type and
        // has to assert on it before using the page.
        EXPECT_NE(nullptr, scene);
        auto* page = scene ? dynamic_cast<Page*>(scene->getUserObject()) : nullptr;
        if (page) {
            // The step after the push lets the page enter and ask for its first list, so the page
            // must be fully set up and its reply registered by now.
            harness.director().pushScene(scene);
            harness.step();
        }
        return page;
    }
    // The area and its level are set between making the scene and showing it, since the first
    // request already depends on them. A scene that is missing falls through to show, which
    // reports it.
    Lists* showArea(int area, int level) {
        cocos2d::CCScene* scene = Lists::scene(Lists::kAreaSchools);
        if (auto* page = scene ? dynamic_cast<Lists*>(scene->getUserObject()) : nullptr)
            page->setArea(area, level);
        return show<Lists>(scene);
    }
    template <class Page>
    Page* running() {
        // Null means that another page is on top, which is how the tests tell which page a row
        // opened. There must be a running scene, as its pointer is used unchecked.
        return dynamic_cast<Page*>(harness.director().getRunningScene()->getUserObject());
    }
    // Each row's name and count as the list draws them: the count in firstCount when the row shows one there,
    // else in count.
    template <class Page>
    static std::vector<std::string> rowTexts(Page* page, const char* name, const char* count,
                                             const char* firstCount = nullptr) {
        std::vector<std::string> texts;
        CLCListView* list = page->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            // Each row is built afresh from the page's data, so the texts show what the page holds
            // now and do not depend on which cells were drawn earlier.
            auto* row = CLCBase::AsControl(page->CreateCellNode(list->GetCellAt(i)));
            auto* countLabel = row && firstCount ? FindChildAs<CLCText>(row, firstCount) : nullptr;
            // A first label that exists but is empty counts as not used, so the row falls back to
            // the other label in that case as well as when the first is missing.
            if (!countLabel || countLabel->text.empty())
                countLabel = row ? FindChildAs<CLCText>(row, count) : nullptr;
            auto* nameLabel = row ? FindChildAs<CLCText>(row, name) : nullptr;
            // A missing label becomes "?", so a changed layout shows up as a readable difference
            // in the compared rows and not as a crash.
            texts.push_back((nameLabel ? nameLabel->text : "?") + " | " + (countLabel ? countLabel->text : "?"));
        }
        return texts;
    }
    static std::vector<std::string> rowsOf(Lists* page) { return rowTexts(page, "Label_85", "Label_27_1", "Label_27"); }
    // Steps until the page has drawn as many rows.
    bool drawn(Lists* page, size_t rows) {
        // This counts the cells of the inner list view, the part that is drawn. With zero rows it
        // holds at once, before a reply has come, so callers that expect an empty list step
        // further before they check it.
        return harness.stepUntil([&] { return page->GetList()->listView->GetCellCount() == static_cast<int>(rows); });
    }

    // The fixture takes no reference of its own to these areas; they are good for as long as the
    // session keeps its tree.
    CAreaInfo* province = nullptr;
    CAreaInfo* city = nullptr;
    CAreaInfo* beijing = nullptr;
    CAreaInfo* direct = nullptr;
};

// A mode of 0 in the table means that the home opens in place of a list, which works because none
// of the three list modes may be 0. For type 10 the level is that of the managed area: 440000 was
// added at level 1 and opens by city, kBureau at level 3 and opens by stage.
TEST_F(BureauLists, TheHomesEntryTypesOpenTheListsForTheUsersTheyAreMeantFor) {
    struct Case {
        const char* what;
        int type;
        int level;
        int managedArea;
        int mode;
        int areaLevel;
    } const cases[] = {
        {"apps for a full administrator", 6, 0, 0, Lists::kApps, 0},
        {"no apps for an app administrator", 6, 1, 0, 0, 0},
        {"child bureaus of a city", 8, 1, 440100, Lists::kChildBureaus, 0},
        {"child bureaus without a managed area", 8, 1, 0, Lists::kChildBureaus, 0},
        {"no child bureaus of a county", 8, 0, kBureau, 0, 0},
        {"the schools of a county by stage", 10, 1, kBureau, Lists::kAreaSchools, 3},
        {"the schools of a province by city", 10, 1, 440000, Lists::kAreaSchools, 1},
        {"no schools without a managed area", 10, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rights.level = c.level;
        session.powers.clear();
        // With 0 the powers stay empty, which is the user without a managed area; an entry for app
        // 1138 naming area 0 would be another case.
        if (c.managedArea != 0)
            session.powers[1138] = {{c.managedArea}, {}};
        CURI uri(("vqshell://vqapp?appid=1138&type=" + std::to_string(c.type)).c_str());
        // The scene is made but not pushed, so the choice of page is tested without a request
        // being waited for.
        cocos2d::CCScene* scene = vqBureauManagerScene::scene(&uri);
        ASSERT_NE(nullptr, scene);
        auto* page = dynamic_cast<Lists*>(scene->getUserObject());
        EXPECT_EQ(c.mode == 0, dynamic_cast<vqBureauManagerScene*>(scene->getUserObject()) != nullptr);
        ASSERT_EQ(c.mode != 0, page != nullptr);
        if (!page)
            continue;
        EXPECT_EQ(c.mode, page->GetMode());
        // The other modes leave areaLevel at 0 in the table, so area and level are compared for
        // the schools alone.
        if (c.mode == Lists::kAreaSchools) {
            EXPECT_EQ(c.managedArea, page->GetOrganisationId());
            EXPECT_EQ(c.areaLevel, page->GetLevel());
        }
    }
}

TEST_F(BureauLists, TheAreasSchoolsOpenFromTheHomeAlsoWhenTheAreasCameAfterItWasShown) {
    session.powers.clear();
    vqBureauManagerScene* home = show<vqBureauManagerScene>(CEasyScene::SceneHolding(vqBureauManagerScene::create()));
    ASSERT_NE(nullptr, home);
    // The power arrives after the home was shown without it. openPage has to look the managed area
    // up again; a home that relied on what it found on entering would report the page as missing.
    session.powers[1138] = {{kBureau}, {}};
    server.on("POST", kSchools, jsonReply(Schools({})));
    // Boxes from showing the home are dropped, so the final check speaks of openPage alone.
    dialogs.boxes.clear();
    EXPECT_TRUE(home->openPage(vqBureauManagerScene::kAreaSchools));
    harness.step();
    auto* page = running<Lists>();
    ASSERT_NE(nullptr, page) << "not told that the page is missing";
    EXPECT_EQ(kBureau, page->GetOrganisationId());
    EXPECT_TRUE(dialogs.boxes.empty());
}

// Rows come from the app list and take their counts from the second reply by app id:
// "1005":[1001,1003] gives Notices 2 people and "1026":[] gives Surveys 0. The key "x" matches no
// app, and the 1051 under "admins" is in no count. Failed administrators leave the rows with 0,
// while a failed app list leaves no rows, yet the administrators are still asked for.
TEST_F(BureauLists, TheAppsShowTheBureausAdministratorsOfEachAlsoWhenTheAppListFailed) {
    struct Case {
        const char* what;
        vqtest::CannedReply apps;
        vqtest::CannedReply admins;
        std::vector<std::string> rows;
    } const cases[] = {
        {"apps with and without administrators and a key that is no number",
         jsonReply(R"({"result":0,"data":{"apps":[{"app_id":1005,"app_name":"Notices"},
             {"app_id":1026,"app_name":"Surveys"}]}})"),
         jsonReply(R"({"result":0,"data":{"admins":[1051],"appadmins":{"1005":[1001,1003],"x":[1],"1026":[]}}})"),
         {"Notices | 2 people", "Surveys | 0 people"}},
        {"administrators that failed", jsonReply(R"({"result":0,"data":{"apps":[{"app_id":1005,"app_name":"Notices"}]}})"),
         jsonReply("{}", 500), {"Notices | 0 people"}},
        {"an app list that failed", jsonReply("oops", 500),
         jsonReply(R"({"result":0,"data":{"admins":[],"appadmins":{"1005":[1]}}})"), {}},
        {"an empty app list", jsonReply(R"({"result":0,"data":{"apps":[]}})"),
         jsonReply(R"({"result":0,"data":{"admins":[]}})"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.on("POST", kApps, c.apps);
        server.on("POST", kAdmins, c.admins);
        const size_t asked = server.requestsTo(kAdmins).size();
        Lists* page = show<Lists>(Lists::scene(Lists::kApps));
        ASSERT_NE(nullptr, page);
        ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kAdmins).size() == asked + 1; }));
        EXPECT_EQ(std::to_string(kBureau), server.requestsTo(kAdmins).back().formValue("bureau"));
        ASSERT_TRUE(drawn(page, c.rows.size()));
        // A logged request does not mean that its reply was handled, and an expected empty list
        // counts as drawn from the start. The extra steps give late replies the time to change the
        // rows before they are compared.
        harness.steps(5);
        EXPECT_EQ("Apps", page->GetTitle()->text);
        EXPECT_EQ(c.rows, rowsOf(page));
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(BureauLists, ReturningFromAnAppReloadsOnlyWhenItsAdministratorsWereChanged) {
    server.on("POST", kApps, jsonReply(R"({"result":0,"data":{"apps":[{"app_id":1005,"app_name":"Notices"}]}})"));
    server.on("POST", kAdmins, jsonReply(R"({"result":0,"data":{"admins":[],"appadmins":{"1005":[7]}}})"));
    Lists* page = show<Lists>(Lists::scene(Lists::kApps));
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(drawn(page, 1));
    // The unchanged round has to go first: it needs the loaded app still in the list, and the
    // changed round empties that list by asking again.
    for (bool changed : {false, true}) {
        SCOPED_TRACE(changed);
        const size_t asked = server.requestsTo(kApps).size();
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
        // The flag is set while the page is covered, because the page acts on it when the pop
        // below makes it enter again.
        page->Requests()->reloadOnEnter = changed;
        harness.director().popScene();
        harness.step();
        // Asking again empties the app list at once.
        EXPECT_EQ(changed ? 0u : 1u, page->Requests()->apps.size());
        if (changed) {
            EXPECT_TRUE(harness.stepUntil([&] { return server.requestsTo(kApps).size() == asked + 1; }));
        }
    }
}

TEST_F(BureauLists, ChildBureausShowTheirNamesAndMembersAndOpenTheirViews) {
    // The second bureau has no area and a negative member count; it still gets its row, and -4 is
    // drawn as it came.
    server.on("POST", kSubBureaus, jsonReply(R"({"result":0,"data":{"edu_infos":[
        {"zone_id":440106,"name":"Tianhe Education Bureau","member_count":12,
         "area":{"province":440000,"city":440100,"county":440106}},
        {"zone_id":440103,"name":"Liwan Education Bureau","member_count":-4}]}})"));
    Lists* page = show<Lists>(Lists::scene(Lists::kChildBureaus));
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(drawn(page, 2));
    EXPECT_EQ(std::to_string(kBureau), server.requestsTo(kSubBureaus).back().formValue("zone_id"));
    EXPECT_EQ("Lower bureaus", page->GetTitle()->text);
    EXPECT_EQ((std::vector<std::string>{"Tianhe Education Bureau | 12 people", "Liwan Education Bureau | -4 people"}),
              rowsOf(page));
    tap(page->GetList()->listView->GetNodeAt(0));
    harness.step();
    auto* view = running<vqChildBureauShowViewScene>();
    ASSERT_NE(nullptr, view) << "a tap on the row opens the child bureau";
    EXPECT_EQ("Tianhe Education Bureau", view->GetNameLabel()->text);
    // Looking at a child bureau changes nothing in the list, so the page must not be marked for a
    // reload on return.
    EXPECT_FALSE(page->Requests()->reloadOnEnter);
    // Two rows were loaded, so index 2 is the first one past the end and has to be refused.
    EXPECT_FALSE(page->openRow(2));
}

// The page asks for the counts of the sub-areas by id and joins the reply to them. For the
// province, 440100 gets its 2 schools and 999, which is no sub-area, adds no row. An area that the
// reply leaves out, an object where an array is expected and a broken reply give 0 schools, never
// a missing row. A row opens one level deeper, except that the directly administered city skips to
// level 4.
TEST_F(BureauLists, AnAreaListsItsSubAreasWithTheirSchoolCountsAndOpensTheLevelBelow) {
    struct Case {
        const char* what;
        CAreaInfo* area;
        int level;
        std::string countReply;
        std::string query;
        std::vector<std::string> rows;
        int openedLevel;
    } const cases[] = {
        {"a province's cities", province, 1,
         R"({"result":0,"data":{"area_schcnt":[{"area_id":440100,"sch_cnt":2},{"area_id":999,"sch_cnt":5}]}})",
         "[440100]", {"Guangzhou | 2 schools"}, 2},
        {"a city's counties, one the reply leaves out", city, 2,
         R"({"result":0,"data":{"area_schcnt":[{"area_id":440106,"sch_cnt":1}]}})", "[440103,440106]",
         {"Liwan | 0 schools", "Tianhe | 1 schools"}, 3},
        {"a directly administered city opens its stages", beijing, 1,
         R"({"result":0,"data":{"area_schcnt":{"area_id":110100}}})", "[110100]",
         {"Beijing (direct) | 0 schools"}, 4},
        {"a failed count", province, 1, "broken", "[440100]", {"Guangzhou | 0 schools"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.on("GET", kCounts, jsonReply(c.countReply));
        const size_t asked = server.requestsTo(kCounts).size();
        Lists* page = showArea(c.area->m_nId, c.level);
        ASSERT_NE(nullptr, page);
        ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kCounts).size() == asked + 1; }));
        // The result is not asserted: if the rows never match, the comparison below prints both
        // lists, which says more than a timeout.
        harness.stepUntil([&] { return rowsOf(page) == c.rows; });
        EXPECT_EQ(c.query, server.requestsTo(kCounts).back().queryValue("area_ids"));
        EXPECT_EQ("Schools of " + c.area->m_strName, page->GetTitle()->text);
        EXPECT_EQ(c.rows, rowsOf(page));
        ASSERT_TRUE(page->openRow(0));
        harness.step();
        auto* deeper = running<Lists>();
        ASSERT_NE(nullptr, deeper);
        EXPECT_EQ(c.openedLevel, deeper->GetLevel());
        // Rows follow the order of the area's children, so row 0 must open the first child.
        EXPECT_EQ(c.area->Children()[0]->m_nId, deeper->GetOrganisationId());
        // Two pages are on the stack by now, the area's and the one its row opened, and both have
        // to go before the next case.
        harness.director().popScene();
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(BureauLists, ARowTappedAfterTheAreaTreeWasDroppedOpensTheAreaItShowed) {
    server.on("GET", kCounts, jsonReply(R"({"result":0,"data":{"area_schcnt":[]}})"));
    Lists* page = showArea(440100, 2);
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(drawn(page, 2));
    // The session's references are given back before the map forgets the pointers. From here on
    // the fixture's own area pointers must not be used, so the checks below name the area by its
    // id and its text.
    for (auto& [id, area] : session.areas)
        area->release();
    session.areas.clear();
    server.on("POST", kSchools, jsonReply(Schools({})));
    // Row 1 is Tianhe, the second county added to the city. Its id, name and level have to come
    // from what the page kept, because a lookup in the session now finds nothing.
    ASSERT_TRUE(page->openRow(1));
    harness.step();
    auto* deeper = running<Lists>();
    ASSERT_NE(nullptr, deeper);
    EXPECT_EQ(kBureau, deeper->GetOrganisationId());
    EXPECT_EQ(3, deeper->GetLevel());
    // The school list is empty here, yet six rows appear, as a county shows its stages whatever
    // their counts.
    ASSERT_TRUE(harness.stepUntil([&] { return rowsOf(deeper).size() == 6; }));
    EXPECT_EQ("Schools of Tianhe", deeper->GetTitle()->text);
}

// At level 1 the rows come from the tree, so an unknown area has nothing to ask counts for. At
// level 3 the stages are fixed and the id is enough, so the schools of 777 are still asked for.
TEST_F(BureauLists, AnAreaTheTreeDoesNotKnowHasNoNameAndNoSubAreas) {
    server.on("POST", kSchools, jsonReply(Schools({School(1, "A", R"({"2":"x"})")})));
    Lists* sub = showArea(777, 1);
    ASSERT_NE(nullptr, sub);
    // No request is expected, so there is nothing to wait for; a fixed number of steps gives a
    // wrong one the time to be sent.
    harness.steps(20);
    EXPECT_EQ("Schools of ", sub->GetTitle()->text);
    EXPECT_TRUE(rowsOf(sub).empty());
    EXPECT_TRUE(server.requestsTo(kCounts).empty());
    Lists* stages = showArea(777, 3);
    ASSERT_NE(nullptr, stages);
    // Index 1 is the Primary stage, whose bit is 2, the key in the reply.
    ASSERT_TRUE(harness.stepUntil([&] { return stages->StageCounts()[1] == 1; }));
    EXPECT_EQ("777", server.requestsTo(kSchools).back().formValue("area_id"));
}

// The rows stand for the bits 1, 2, 4, 16, 8 and 32 in that order, so Senior (16) comes before
// Vocational (8). Grades "1" and "16" add one to Preschool and one to Senior; "64" and "x" belong
// to no stage. The key "18" adds to Primary and Senior, and since that school is listed twice,
// both show 2: repeated schools are not merged.
TEST_F(BureauLists, EverySchoolCountsInEachOfItsStagesAndTheSixStagesAlwaysShow) {
    struct Case {
        const char* what;
        std::string reply;
        std::vector<std::string> rows;
    } const cases[] = {
        {"preschool and senior are not vocational",
         Schools({School(1, "A", R"({"1":"p","16":"s"})"), School(2, "B", R"({"2":"x","4":"y"})"),
                  School(3, "C", R"({"8":"v","32":"c","64":"none","x":"no"})")}),
         {"Preschool | 1 schools", "Primary | 1 schools", "Junior | 1 schools", "Senior | 1 schools",
          "Vocational | 1 schools", "College | 1 schools"}},
        {"bits of no stage and a school listed twice", Schools({School(1, "A", R"({"18":"x"})"), School(1, "A", R"({"18":"x"})"),
                                     School(2, "B", R"({"128":"y"})")}),
         {"Preschool | 0 schools", "Primary | 2 schools", "Junior | 0 schools", "Senior | 2 schools",
          "Vocational | 0 schools", "College | 0 schools"}},
        {"a failed list", "nothing",
         {"Preschool | 0 schools", "Primary | 0 schools", "Junior | 0 schools", "Senior | 0 schools",
          "Vocational | 0 schools", "College | 0 schools"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.on("POST", kSchools, jsonReply(c.reply));
        const size_t asked = server.requestsTo(kSchools).size();
        Lists* page = showArea(kBureau, 3);
        ASSERT_NE(nullptr, page);
        ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kSchools).size() == asked + 1; }));
        ASSERT_TRUE(harness.stepUntil([&] { return rowsOf(page) == c.rows; }));
        // The stages page sends 0 and sorts the schools by stage itself, while the page of one
        // stage sends that stage's bit.
        EXPECT_EQ("0", server.requestsTo(kSchools).back().formValue("sch_mode"));
        EXPECT_EQ("Schools of Tianhe", page->GetTitle()->text);
        EXPECT_EQ(c.rows, rowsOf(page));
        harness.director().popScene();
        harness.step();
    }
}

// The stage is a row index and the mode is its bit, and the two do not run in step: row 3 sends
// 16, row 4 sends 8 and row 0 sends 1.
TEST_F(BureauLists, AStageListsItsSchoolsWithTheStagesBitAndReturningDoesNotAskAgain) {
    struct Case {
        int stage;
        const char* mode;
        std::string reply;
        std::string title;
        std::vector<std::string> rows;
    } const cases[] = {
        {3, "16", Schools({School(5, "Tianhe Senior", R"({"16":"s"})", 40)}), "Tianhe - Senior",
         {"Tianhe Senior | 40 people"}},
        {4, "8", Schools({}), "Tianhe - Vocational", {}},
        {0, "1", Schools({School(6, "Little Ones", R"({"1":"p"})", 0), School(7, "Sprouts", R"({"1":"p"})", 2)}),
         "Tianhe - Preschool", {"Little Ones | 0 people", "Sprouts | 2 people"}},
    };
    server.on("POST", kSchools, jsonReply(Schools({})));
    Lists* stages = showArea(kBureau, 3);
    ASSERT_NE(nullptr, stages);
    ASSERT_TRUE(harness.stepUntil([&] { return rowsOf(stages).size() == 6; }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The reply is exchanged before the row is opened, as the school page asks when it is
        // shown. The stages page loaded its own list earlier and is not meant to ask again.
        server.on("POST", kSchools, jsonReply(c.reply));
        const size_t asked = server.requestsTo(kSchools).size();
        ASSERT_TRUE(stages->openRow(static_cast<size_t>(c.stage)));
        harness.step();
        auto* schools = running<vqBureauSchoolListShowScene>();
        ASSERT_NE(nullptr, schools);
        ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kSchools).size() == asked + 1; }));
        ASSERT_TRUE(harness.stepUntil([&] { return schools->Schools().size() == c.rows.size(); }));
        // A stage without schools meets the size check before its reply is handled, so further
        // steps are needed for late rows to appear.
        harness.steps(10);
        EXPECT_EQ(c.mode, server.requestsTo(kSchools).back().formValue("sch_mode"));
        EXPECT_EQ(std::to_string(kBureau), server.requestsTo(kSchools).back().formValue("area_id"));
        EXPECT_EQ(c.title, schools->GetTitle()->text);
        EXPECT_EQ(c.rows, rowTexts(schools, "Label_27", "Label_94_0"));
        // Covering the school page with an empty scene and uncovering it makes it enter a second
        // time, the moment at which it might load again.
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
        harness.director().popScene();
        harness.step();
        // Asking again would empty the shared list at once.
        EXPECT_EQ(c.rows.size(), stages->Requests()->schools.size()) << "the list is loaded";
        // This pop makes the stages page enter again. Both pages work on the same request object,
        // so its list now holds the opened stage's schools, and its size must outlast this return
        // too.
        harness.director().popScene();
        harness.step();
        EXPECT_EQ(c.rows.size(), stages->Requests()->schools.size()) << "the stages stay as they were";
    }
}

TEST_F(BureauLists, ASchoolKeepsItsRowAfterTheSharedListWasReplaced) {
    server.on("POST", kSchools, jsonReply(Schools({School(5, "Tianhe Senior", R"({"16":"s"})", 40)})));
    vqSchoolMgrInfo* requests = vqSchoolMgrInfo::create();
    auto* page = show<vqBureauSchoolListShowScene>(vqBureauSchoolListShowScene::scene(requests, kBureau, 3));
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(harness.stepUntil([&] { return page->Schools().size() == 1; }));
    server.on("POST", kSchools, jsonReply(R"({"result":1,"msg":"Down for a while"})"));
    // The same request object is asked again directly, with the page as target and its own method
    // as callback, so the page handles a failure after a good list. The value 16 is the bit of
    // stage 3, with which the page was opened. The target has to be an object of the class whose
    // method is cast here, since the call is made through that pointer.
    requests->getSchoolListByArea(page, (SEL_CallbackInfo)(&vqBureauSchoolListShowScene::onSchoolList), nullptr,
                                  kBureau, 16);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); })) << "the failure is told";
    EXPECT_EQ(std::vector<std::string>{"Down for a while"}, dialogs.boxTexts());
    EXPECT_EQ(std::vector<std::string>{"Tianhe Senior | 40 people"}, rowTexts(page, "Label_27", "Label_94_0"))
        << "a failed list keeps the rows";
    // The row still opens its school, so the page has to hold the school itself and not look it up
    // by index in the shared list.
    ASSERT_TRUE(page->openSchool(0));
    harness.step();
    auto* view = running<vqChildBureauShowViewScene>();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ("Tianhe Senior", view->GetNameLabel()->text);
}

}  // namespace
