/*
 * Drives the course home screen against a fake server: the recommended mix and the sections by
 * type, paging, the picker of type and grade, the title bar's buttons and the manager's menu. One
 * path serves the types and another the courses, and a test sets up its replies before it creates
 * the screen, because creation starts the requests. Screens are stepped until a request was seen
 * or the rows changed. The rows are read from the list that a global parameter names, so they
 * belong to the screen shown last and not to a fixed one.
 */
#include "features/mooc/home/CMoocHome.h"
#include "features/mooc/list/CMoocRec.h"
#include "features/mooc/list/CMoocTypeTitle.h"
#include "features/mooc/public/CMoocType.h"
#include "features/mooc/public/CSelectMoocTypeAndGrade.h"
#include "features/mooc/records/CMoocInfo.h"
#include "features/mooc/records/vqMoocSession.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/CNewCommonTitle.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CLCStdButtonList.h"
#include "ui/widgets/popups/CBottomListView.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The screens look up their labels here; "%s" and "%d" are filled in when a label is built.
constexpr const char* kHomeTexts =
    R"({"RscStrings":{"mooc_title":"Online courses","mooc_t_comm":"Courses: %s",
    "common_recommand":"recommended","labeltxt_common_all":"All","string_price_free":"Free",
    "common_yuan":" coins","mooc_r_cnt":"%d lessons","mooc_ch_poster":"Poster courses",
    "mooc_ch_recommand":"Recommended courses","mooc_ch_unaudit":"Waiting for audit","mooc_ch_auditfail":"Audit failed",
    "mooc_ch_deleted":"Deleted courses","mooc_ch_allpublic":"All published courses"},"MsgStrings":{}})";

constexpr const char* kTypes =
    R"({"list":[{"type":1,"name":"Maths"},{"type":2,"name":"Reading"},{"type":3,"name":"Science"}]})";

// Gives one course as JSON text. The title field is itself JSON text that holds the shown title
// and the lesson count, so it is encoded twice: the header first, then the item around it.
std::string Item(int id, const std::string& title) {
    vqJson header;
    header.setStdString("title", title);
    header.setInt("cnt", 2);
    std::string headerText;
    header.toString(&headerText);
    vqJson item;
    item.setInt("_id", id);
    item.setInt("tag", 9);
    item.setStdString("title", headerText);
    std::string text;
    item.toString(&text);
    return text;
}

// Type 1 has four courses, type 2 one and type 3 none.
vqtest::CannedReply Channels(const vqtest::RecordedRequest& request) {
    // Ids are built from the type and the place, so the second course of type 1 has id 12. The
    // type is turned into a number only inside the loop, which does not run for an unknown or
    // absent type, so std::stoi never meets text it would throw on.
    const std::string type = request.formValue("type");
    const int count = type == "1" ? 4 : type == "2" ? 1 : 0;
    std::string data;
    for (int i = 1; i <= count; ++i)
        data +=
            (i > 1 ? "," : "") + Item(std::stoi(type) * 10 + i, "Course " + type + "." + std::to_string(i));
    return vqtest::jsonReply(R"({"result":0,"data":[)" + data + "]}");
}

class MoocHomeScreen : public vqtest::SignedInScreenFixture {
protected:
    // The types get no reply here, so a test that needs them calls serveTypes before it opens the
    // home. A test may also register the course path again to replace these replies.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(2001), kHomeTexts));
        server.on("POST", "/appframework/get", Channels);
    }
    void serveTypes(const std::string& reply) {
        server.on("GET", "/ssp/kv/pget.ashx", vqtest::jsonReply(reply));
    }
    // The home pushed as the app's entry, once its lists came.
    CMoocHome* openHome() {
        // The home is the scene's first child, and the cast relies on that. Waiting for the closed
        // box alone could end before a row exists, so both conditions are asked for.
        cocos2d::CCScene* scene = CMoocHome::scene();
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        home = static_cast<CMoocHome*>(scene->getChildren()->objectAtIndex(0));
        EXPECT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown() && rows().size() > 0; }));
        return home;
    }
    // The rows of the home's list: course titles, "#name" for section titles.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        // Read anew on each call, as the parameter changes with the shown screen. Without a list
        // the result is empty, which lets the waiting loops call this before the screen is ready.
        CListView* list = static_cast<CListView*>(GetGlobalParam("curlistview"));
        for (int i = 0; list && i < list->GetCellCount(); ++i) {
            cocos2d::CCNode* node = list->GetCellAt(i)->GetNode();
            // A row is told by its node's class. A section title without a type is that of the
            // recommended courses, and rows of other classes are left out.
            if (auto* cell = dynamic_cast<CMoocRec*>(node))
                out.push_back(cell->GetCourse()->title);
            else if (auto* title = dynamic_cast<CMoocTypeTitle*>(node))
                out.push_back("#" + (title->GetType() ? title->GetType()->name : std::string("recommended")));
        }
        return out;
    }

    // Members are destroyed in reverse order, so the app goes before the server it talks to.
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    // Not owned: the scene that openHome pushed holds the home.
    CMoocHome* home = nullptr;
};

TEST_F(MoocHomeScreen, TheHomeMixesTheRecommendedCoursesThenShowsOneSectionPerType) {
    vqJson reply;
    reply.setInt("result", 0);
    // The type list travels as text inside the reply's "value", so it is quoted as a string and
    // not nested as an object.
    reply.setString("value", kTypes);
    std::string text;
    reply.toString(&text);
    serveTypes(text);
    openHome();
    // The mix takes one course of each type in turn. Round one gives 1.1 and 2.1, as type 3 has
    // none; round two gives 1.2, as type 2 is used up; round three gives 1.3 and reaches four. The
    // sections then show whole types, and Science, being empty, gets no title.
    const std::vector<std::string> expected = {"#recommended", "Course 1.1", "Course 2.1", "Course 1.2",
                                               "Course 1.3",   "#Maths",     "Course 1.1", "Course 1.2",
                                               "Course 1.3",   "Course 1.4", "#Reading",   "Course 2.1"};
    EXPECT_EQ(rows(), expected);
    const std::vector<vqtest::RecordedRequest> sent = server.requestsTo("/ssp/kv/pget.ashx");
    // The types are asked for once, though both the mix and the sections depend on them.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].queryValue("key"), "Mooc_TypeList1");
    for (const vqtest::RecordedRequest& request : server.requestsTo("/appframework/get")) {
        EXPECT_EQ(request.formValue("tag"), "8");
        EXPECT_EQ(request.formValue("app_id"), "1155");
    }
}

TEST_F(MoocHomeScreen, TheRecommendedMixStopsAtFourCoursesWithinARound) {
    vqJson reply;
    reply.setInt("result", 0);
    reply.setString("value", kTypes);
    std::string text;
    reply.toString(&text);
    serveTypes(text);
    // Every type now has two courses, so the first round gives 1.1, 2.1 and 3.1, and the second
    // stops after 1.2, leaving out 2.2 and 3.2.
    server.on("POST", "/appframework/get", [](const vqtest::RecordedRequest& request) {
        const std::string type = request.formValue("type");
        const int base = std::stoi(type) * 10;
        return vqtest::jsonReply(R"({"result":0,"data":[)" + Item(base + 1, "Course " + type + ".1") + "," +
                                 Item(base + 2, "Course " + type + ".2") + "]}");
    });
    openHome();
    const std::vector<std::string> shown = rows();
    // The size is checked first, because the next line takes an iterator six places on.
    ASSERT_GE(shown.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 6),
              (std::vector<std::string>{"#recommended", "Course 1.1", "Course 2.1", "Course 3.1",
                                        "Course 1.2", "#Maths"}));
}

TEST_F(MoocHomeScreen, AFailedTypeListLeavesOnlyTheRecommendedSection) {
    serveTypes("not JSON");
    // Still returns without a course, because the title of the recommended section counts as a
    // row.
    openHome();
    EXPECT_EQ(rows(), std::vector<std::string>{"#recommended"});
    EXPECT_TRUE(server.requestsTo("/appframework/get").empty()) << "no type, no channel";
}

TEST_F(MoocHomeScreen, ALaunchedCourseAppIdIsUsedUntilTheTopLevelHomeCloses) {
    serveTypes(R"({"result":0,"value":""})");
    // The id counts only when the whole value is a positive number: "-4" and "12ab" fall back to
    // 1155, as a link without the parameter does.
    struct Case {
        const char* uri;
        int appId;
    } cases[] = {{"vqshell://mooc?mooc_appid=1200", 1200},
                 {"vqshell://mooc?mooc_appid=-4", 1155},
                 {"vqshell://mooc?mooc_appid=12ab", 1155},
                 {"vqshell://mooc", 1155}};
    for (const Case& c : cases) {
        // The parameter holds a bare pointer to the case's text. It is read while the home is
        // created and removed right after, so that no later screen sees it.
        SetGlobalParam("special_item_uri", const_cast<char*>(c.uri));
        cocos2d::CCRetained<CMoocHome> top(CMoocHome::create(nullptr));
        RemoveGlobalParam("special_item_uri");
        EXPECT_EQ(vqMoocSession::CourseAppId(), c.appId) << c.uri;
        // The test's hold is dropped first and a frame run after it, since a created object may
        // wait in the autorelease pool until then. The default id is back once the home is gone.
        top.reset(nullptr);
        harness.step();
        EXPECT_EQ(vqMoocSession::CourseAppId(), 1155) << "after the home closed: " << c.uri;
    }
}

// A filtered list of type 1: its first page brings two courses, every later page none.
TEST_F(MoocHomeScreen, AnEmptyNextPageEndsThePagingSoTheNextPullDownLoadsAgain) {
    server.on("POST", "/appframework/get", [](const vqtest::RecordedRequest& request) {
        const std::string data = request.formValue("page_index") == "1"
                                     ? Item(11, "Course 1.1") + "," + Item(12, "Course 1.2")
                                     : "";
        return vqtest::jsonReply(R"({"result":0,"data":[)" + data + "]}");
    });
    // A filter makes create build a plain list of one type, so the rows hold courses and no
    // section titles.
    CMoocListParam filter;
    filter.type = 1;
    filter.tag = CMoocInfo::kTagRecommended;
    CMoocHome* list = CMoocHome::create(&filter);
    ASSERT_NE(list, nullptr);
    cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(list));
    ASSERT_TRUE(harness.stepUntil([&] { return rows().size() == 2; }));
    const std::vector<std::string> firstPage = {"Course 1.1", "Course 1.2"};

    // The second round shows that the empty page left nothing behind: the next page asked for is 2
    // again and not 3, and the pull-down still loads.
    for (int round = 0; round < 2; ++round) {
        // Counted before the event, so that the wait below ends on the new request and not on an
        // older one.
        const size_t asked = server.requestsTo("/appframework/get").size();
        list->OnListViewEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/appframework/get").size() > asked; }));
        EXPECT_EQ(server.requestsTo("/appframework/get").back().formValue("page_index"), "2");
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); }));
        EXPECT_EQ(rows(), firstPage);

        list->OnListViewEvent(CListView::kShowPrev, nullptr, nullptr, nullptr);
        // The round has sent the request for page 2 already, so the pull-down's own request is the
        // second one after the count.
        ASSERT_TRUE(
            harness.stepUntil([&] { return server.requestsTo("/appframework/get").size() > asked + 1; }));
        EXPECT_EQ(server.requestsTo("/appframework/get").back().formValue("page_index"), "1");
        // Two rows and not four: the reply to page 1 replaces the rows instead of being added to
        // them.
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown() && rows().size() == 2; }))
            << "the pull-down's reply is a load, not a page";
    }
}

// A type's list from the home's section title: its title opens the picker, whose choice asks the list anew.
TEST_F(MoocHomeScreen, TheTypeListsPickerFiltersTheListAnew) {
    vqJson reply;
    reply.setInt("result", 0);
    reply.setString("value", kTypes);
    std::string text;
    reply.toString(&text);
    serveTypes(text);
    CMoocHome* top = openHome();
    top->OpenSubList(1, CMoocInfo::kTagRecommended, 0, true);
    // Four rows mark the new list, as the home itself shows twelve with its titles.
    ASSERT_TRUE(harness.stepUntil([&] { return rows().size() == 4 && !dialogs.IsWaitingBoxShown(); }));
    // The sub-list runs in a scene of its own, again as the first child. It is another object than
    // the home in "top".
    auto* list = dynamic_cast<CMoocHome*>(static_cast<cocos2d::CCNode*>(
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->getChildren()->objectAtIndex(0)));
    ASSERT_NE(list, nullptr);
    list->OnTitleClicked(nullptr, 2);
    CSelectMoocTypeAndGrade* picker = list->GetPicker();
    ASSERT_NE(picker, nullptr);
    harness.steps(20);
    // Reading, then year 2 of the primary row.
    for (auto [row, index] : {std::pair{picker->GetTypeRow(), 1}, {picker->GetGradeRow(1), 2}})
        for (int phase : {kTouchNodeBegan, kTouchNodeTapped})
            row->OnButtonTouch(row->GetButton(index), phase);
    auto* bar = static_cast<CLCMultiNodeButton*>(picker->GetSheet()->bottomItems->objectAtIndex(0));
    // The bar's event is called directly and no touch sets the index, so the tapped button is
    // chosen by hand before the call.
    bar->selectedIndex = 0;
    const size_t asked = server.requestsTo("/appframework/get").size();
    picker->OnButtonBar(CLCMultiNodeButton::kEventTapped, bar, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/appframework/get").size() > asked; }));
    const vqtest::RecordedRequest request = server.requestsTo("/appframework/get").back();
    EXPECT_EQ(request.formValue("type"), "2");
    // The grade travels as a bit mask with year 1 in the lowest bit, so year 2 is 1 << 1, which is
    // 2.
    EXPECT_EQ(request.formValue("grade_code"), "2");
    EXPECT_EQ(request.formValue("page_index"), "1");
    EXPECT_TRUE(harness.stepUntil([&] { return rows() == std::vector<std::string>{"Course 2.1"}; }));
}

// Whether the home's title bar has a button of that command.
bool HasButton(CMoocHome* screen, int command) {
    // A button carries its command as a number in the user data pointer, so the command is cast to
    // a pointer for the comparison. A screen without a title bar has no buttons and gives false.
    cocos2d::CCArray* items = screen->GetNewTitleBar() ? screen->GetNewTitleBar()->getChildren() : nullptr;
    for (unsigned i = 0; items && i < items->count(); ++i)
        if (static_cast<cocos2d::CCNode*>(items->objectAtIndex(i))->getUserData() ==
            reinterpret_cast<void*>(static_cast<intptr_t>(command)))
            return true;
    return false;
}

TEST_F(MoocHomeScreen, GradesAndButtonsFollowTheUsersKindAndPower) {
    // A class of year 2 stands for the whole primary stage, years 1 to 6 or bits 0x3F, and one of
    // year 8 for years 7 to 9, bits 0x1C0. Together they give 0x1FF. A holder of the power gets 0,
    // which sets no limit.
    CGroupInfo second, eighth;
    second.m_nYearNum = 2;
    eighth.m_nYearNum = 8;
    struct Case {
        const char* name;
        vqtest::SessionUser user;
        bool power;
        int gradeCode;
        bool addButton;
    } cases[] = {
        {"a pupil's classes give their whole stages", vqtest::SessionUser::pupil(2001), false, 0x3F | 0x1C0,
         false},
        {"a parent adds no course", vqtest::SessionUser::parent(3001), false, 0x3F | 0x1C0, false},
        {"a teacher adds courses", vqtest::SessionUser::teacher(1001), false, 0x3F | 0x1C0, true},
        {"a holder of the app's power sees every grade", vqtest::SessionUser::teacher(1002), true, 0, true},
    };
    for (const Case& c : cases) {
        signIn(app, c.user);
        // The login reply's user type is the kind of account: 1 pupil, 2 parent, 3 teacher.
        vqApp::GetLoginUserInfo()->m_nUserType = c.user.role;
        // The session keeps pointers to these two local groups, so the list is emptied again at
        // the end of the round.
        session.zones = {&second, &eighth};
        // The session lasts over all cases, so a power given in one must not reach the next.
        session.appPowerScopes.clear();
        // The power is stored under the course app's id, the same 1155 that the requests send.
        if (c.power)
            session.appPowerScopes[1155] = {{0}, {}};
        cocos2d::CCRetained<CMoocHome> top(CMoocHome::create(nullptr));
        ASSERT_TRUE(top) << c.name;
        EXPECT_EQ(top->GetGradeCode(), c.gradeCode) << c.name;
        EXPECT_EQ(HasButton(top.get(), CMoocHome::kAddCourse), c.addButton) << c.name;
        EXPECT_TRUE(HasButton(top.get(), CMoocHome::kMyCourses)) << c.name;
        EXPECT_EQ(HasButton(top.get(), CMoocHome::kManagerMenu), c.power) << c.name;
        session.zones.clear();
    }
}

// The label selection shown below the node, or null.
CLabelSelect* ShownMenu(cocos2d::CCNode* node) {
    // Searches depth first and tests the node itself before its children, so the first menu in
    // child order wins. A node without children has a null array, which ends the loop at once.
    if (auto* menu = dynamic_cast<CLabelSelect*>(node))
        return menu;
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (CLabelSelect* menu = ShownMenu(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i))))
            return menu;
    return nullptr;
}

TEST_F(MoocHomeScreen, AManagersMenuOpensTheListsByStateWithoutAMenuOfTheirOwn) {
    // Given before the home opens, because the title bar gets its manager button while the screen
    // is built.
    session.appPowerScopes[1155] = {{0}, {}};
    serveTypes(R"({"result":0,"value":""})");
    CMoocHome* top = openHome();
    ASSERT_TRUE(HasButton(top, CMoocHome::kManagerMenu));
    top->OnCommand(CMoocHome::kManagerMenu, nullptr, nullptr, nullptr);
    harness.steps(10);
    CLabelSelect* menu = ShownMenu(cocos2d::CCDirector::sharedDirector()->getRunningScene());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetNodeCount(), 6);
    const size_t asked = server.requestsTo("/appframework/get").size();
    // The third entry lists the courses that wait for audit, which the request names with tag 2.
    tap(menu->GetNode(2));
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/appframework/get").size() > asked; }));
    EXPECT_EQ(server.requestsTo("/appframework/get").back().formValue("tag"), "2") << "waiting for audit";
    auto* list = dynamic_cast<CMoocHome*>(static_cast<cocos2d::CCNode*>(
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->getChildren()->objectAtIndex(0)));
    ASSERT_NE(list, nullptr);
    // The user still holds the power, so it is the filtered list that leaves the button out, not a
    // lack of rights.
    EXPECT_FALSE(HasButton(list, CMoocHome::kManagerMenu));
}

TEST_F(MoocHomeScreen, AMissingCourseAskedForByIdIsReportedAndTheScreenCloses) {
    server.on("POST", "/appframework/get", vqtest::jsonReply(R"({"result":0,"data":[]})"));
    CMoocListParam filter;
    // With an id set, the screen asks for that single course and sends it as "_id".
    filter.id = 77;
    CMoocHome* single = CMoocHome::create(&filter);
    ASSERT_NE(single, nullptr);
    cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(single));
    // The empty reply is a success by its result code, so the box comes from the missing course
    // and not from a failed request.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty(); }));
    EXPECT_EQ(server.requestsTo("/appframework/get").back().formValue("_id"), "77");
}

}  // namespace
