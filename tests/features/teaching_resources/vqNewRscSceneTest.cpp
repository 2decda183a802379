/*
 * Runs the resources home against canned list replies and checks the requests it sends, the rows
 * and cells it builds and the pages it opens. The fake server answers a list request from the
 * fixture's pages, picked by the page number asked for, so a test fills them before it opens the
 * home. Requests pile up during a test, which is why the expected counts are running totals. Cells
 * can be built some frames after their records arrive, so tests that look into them step the
 * harness further. The menu entries and the saved textbook nodes are checked without opening a
 * home.
 */
#include "features/teaching_resources/home/vqNewRscScene.h"

#include "app/public/CNewRscInfo.h"
#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/teaching_resources/vqRscLibrary.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/RecordingNames.h"
#include "testing/RecordingRscPages.h"
#include "testing/RecordingSessionUser.h"
#include "features/teaching_resources/home/CNewRscSelectKP.h"
#include "ui/widgets/controls/CLCShowIDList.h"
#include "ui/widgets/content/CLCVideo.h"
#include "features/teaching_resources/show/vqNewRscShowScene.h"
#include "testing/TestAppBase.h"
#include "ui/scene/CLCKPFilter.h"
#include "features/teaching_resources/home/vqRscSavedNode.h"
#include "ui/scene/vqLibraryPick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "app/public/CGroupInfo.h"
#include "features/teaching_resources/home/vqRscFilterEntries.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CGradeMenubar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kMe = 7001;
// "rsc_share_lib" starts with a space because it is appended to a name: "Guangdong" gives
// "Guangdong lib". The rating count is put in as text: 4 becomes "4 ratings".
constexpr const char* kTexts = R"({"RscStrings":{"rsc_title":"Resources","rsc_from_weike":"Pick a lesson",
  "rsc_all_count":"%d in all","rsc_select_weike":"Use lesson","rsc_type_jiaoan":"Plan","rsc_type_weike":"Lesson",
  "rsc_type_all":"All","rsc_type_liti":"Example","rsc_share_vqzo":"Platform","rsc_share_lib":" lib",
  "rsc_share_private":"Mine","rsc_show_set_top":"Pin","rsc_show_disset_top":"Unpin",
  "rsc_score_title":"%s ratings","btntxt_common_none":"None"}})";

// The content is JSON held in a JSON string. The video's path is made from the id, so record 1
// carries v/1.mp4 and can be recognised after it is picked. The author is 7002, not the signed-in
// 7001.
std::string Record(int id, int type, int course = 3) {
    return R"({"template_id":)" + std::to_string(id) + R"(,"template_type":)" + std::to_string(type) +
           R"(,"course":)" + std::to_string(course) + R"(,"title":"Resource )" + std::to_string(id) +
           R"(","author":7002,"content":"{\"weike\":{\"video\":{\"rsc\":\"v/)" + std::to_string(id) +
           R"(.mp4\"}}}"})";
}

// The total is independent of the rows, so a page of two records can claim five and leave more to
// load. The rows are pasted in raw, so a row may be any JSON value, also one that is not a record.
std::string Page(const std::vector<std::string>& records, int total) {
    std::string rows;
    for (const std::string& record : records)
        rows += (rows.empty() ? "" : ",") + record;
    return R"({"result":0,"total":)" + std::to_string(total) + R"(,"data":[)" + rows + "]}";
}

// The number travels in the pointer's own bits. Whoever reads the parameter casts it back and must
// not dereference it.
void* AsParam(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

// The user is a teacher of school 501. Tests that need the right to audit grant it through
// session.powers before they open the home.
class ResourcesHome : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        server.on("GET", "/rest/hwtemplate/rescourse/findbyuser.ashx", Json(R"({"result":0,"data":[]})"));
        server.on("GET", "/rest/hwtemplate/hwaction.ashx", Json(R"({"result":0})"));
        server.on("POST", "/rest/hwtemplate/gettemplate.ashx",
                  [this](const vqtest::RecordedRequest& request) {
                      // Pages are asked for from 1 but stored from 0. A number past the stored
                      // pages gets an empty page with a total of 0, and so does p=0, because the
                      // subtraction wraps to the largest size_t. std::stoi throws if the field is
                      // missing or not a number.
                      const size_t page = static_cast<size_t>(std::stoi(request.formValue("p"))) - 1;
                      return Json(page < pages.size() ? pages[page] : Page({}, 0));
                  });
        server.on("POST", "/rest/hwtemplate/findbyres.ashx", Json(Page({Record(41, 16)}, 1)));
        ASSERT_NO_FATAL_FAILURE(
            startSignedIn(app, server, vqtest::SessionUser::teacher(kMe).inSchool(501), kTexts));
    }
    static vqtest::CannedReply Json(const std::string& body) {
        vqtest::CannedReply reply;
        reply.contentType = "application/json";
        reply.body = body;
        return reply;
    }
    // The home made with the named parameters set around its creation, as its callers do.
    vqNewRscScene* open(const std::vector<std::pair<const char*, void*>>& params) {
        for (const auto& [name, value] : params)
            SetGlobalParam(name, value);
        vqNewRscScene* home = vqNewRscScene::create();
        // Removed at once, so a home that is made later in the same test does not take them over.
        for (const auto& [name, value] : params)
            RemoveGlobalParam(name);
        if (!home)
            return nullptr;
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        scene->addChild(home);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return home;
    }
    // The method is not looked at, so GET requests such as those to hwaction.ashx are found too.
    // The result is a copy, in the order the server lists its requests.
    std::vector<vqtest::RecordedRequest> posts(const std::string& path) {
        std::vector<vqtest::RecordedRequest> found;
        for (const vqtest::RecordedRequest& request : server.requests()) {
            if (request.path == path)
                found.push_back(request);
        }
        return found;
    }
    // The count is the total since the test began, not the number of new requests. A request is
    // recorded before its reply has been worked in, so the wait also lasts until the waiting
    // dialog has closed.
    bool waitForPosts(const std::string& path, size_t count) {
        return harness.stepUntil([&] { return posts(path).size() >= count && !dialogs.waitingShown; });
    }
    static std::vector<int> ids(vqNewRscScene* home) {
        std::vector<int> shown;
        cocos2d::CCArray* records = home->GetRecords();
        for (unsigned i = 0; i < records->count(); ++i)
            shown.push_back(static_cast<CNewRscInfo*>(records->objectAtIndex(i))->template_id);
        return shown;
    }

    // The search pop-up on top, or null.
    CLCKPFilter* searchPopup() {
        cocos2d::CCScene* top = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        for (unsigned i = 0; top && i < top->getChildrenCount(); ++i) {
            if (auto* popup = dynamic_cast<CLCKPFilter*>(top->getChildren()->objectAtIndex(i)))
                return popup;
        }
        return nullptr;
    }
    // ChooseOption takes an index, so an id has to be looked up first. The -1 for an id that is
    // not offered also lets a test wait until the options have arrived.
    static int optionOf(CLCKPFilter* popup, int id) {
        const auto& options = popup->GetOptions();
        for (size_t i = 0; i < options.size(); ++i) {
            if (options[i].id == id)
                return static_cast<int>(i);
        }
        return -1;
    }

    // Two records of a claimed five, so there is a next page to ask for. The second record belongs
    // to two kinds at once.
    std::vector<std::string> pages = {Page({Record(1, 16), Record(2, 512 | 16)}, 5)};
    vqtest::FakeHttpServer server;
    vqRscLibrary library;
    // Refers to the library above and so is declared after it; being destroyed first, it ends the
    // registration while the library still exists.
    vqtest::ScopedService<vqRscServices> libraryRegistered{static_cast<vqRscServices&>(library)};
    vqtest::TestAppBase app;
};

TEST_F(ResourcesHome, EachUseSendsTheFieldsOfItsList) {
    const std::string all = std::to_string(CNewRscInfo::kAllCreatableKinds);
    // fields lists the start of the form in the order of sending; fields after these are not
    // compared. Kinds are sent as decimal numbers, so 0x1200 = 4096 + 512 is expected as "4608".
    struct Case {
        const char* use;
        std::vector<std::pair<const char*, void*>> params;
        std::vector<std::pair<std::string, std::string>> fields;
    } cases[] = {
        {"browse",
         {},
         {{"template_type", all},
          {"order", "0"},
          {"tag_open", "3"},
          {"type", "1"},
          {"p", "1"},
          {"size", "15"}}},
        {"special list",
         {{"RscSpecialType", AsParam(0x1200)}, {"RscLimitType", AsParam(0x1200)}},
         {{"template_type", "4608"},
          {"order", "0"},
          {"tag_open", "3"},
          {"type", "1"},
          {"p", "1"},
          {"size", "15"}}},
        {"my uploads",
         {{"RscOtherType", AsParam(2)}},
         {{"template_type", all},
          {"order", "0"},
          {"user_id", std::to_string(kMe)},
          {"tag_open", "3"},
          {"type", "2"}}},
        {"in audit",
         {{"RscOtherType", AsParam(5)}},
         {{"template_type", all}, {"order", "0"}, {"tag_open", "3"}, {"type", "5"}}},
        {"one author",
         {{"special_user_id", AsParam(7002)}},
         {{"template_type", all}, {"order", "0"}, {"user_id", "7002"}, {"tag_open", "3"}, {"type", "1"}}},
    };
    // Counts over all cases, since the server does not forget the earlier homes' requests. Each
    // case waits for one more.
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use);
        vqNewRscScene* home = open(c.params);
        ASSERT_NE(home, nullptr);
        ASSERT_TRUE(waitForPosts("/rest/hwtemplate/gettemplate.ashx", ++sent));
        const vqtest::RecordedRequest request = posts("/rest/hwtemplate/gettemplate.ashx").back();
        for (size_t i = 0; i < c.fields.size(); ++i)
            EXPECT_EQ(request.form[i].first + "=" + request.form[i].second,
                      c.fields[i].first + "=" + c.fields[i].second);
        EXPECT_FALSE(request.formValue("client_version").empty());
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

TEST_F(ResourcesHome, ATemplateListAsksOnlyForItsIdsAlsoWhenPaging) {
    // The parameter is the address of this vector, which lives to the end of the test and so also
    // through the paging.
    std::vector<int> wanted = {41, 42};
    vqNewRscScene* home = open({{"RscIDList", &wanted}});
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitForPosts("/rest/hwtemplate/findbyres.ashx", 1));
    // false asks for the next page, true starts again from the first.
    home->RequestPage(false);
    ASSERT_TRUE(waitForPosts("/rest/hwtemplate/findbyres.ashx", 2));
    // The request for the next page looks like the first one: the ids are its one field, and no
    // page number goes with them.
    for (const vqtest::RecordedRequest& request : posts("/rest/hwtemplate/findbyres.ashx")) {
        ASSERT_EQ(request.form.size(), 1u);
        EXPECT_EQ(request.formValue("template_id"), "41,42");
    }
    EXPECT_TRUE(posts("/rest/hwtemplate/gettemplate.ashx").empty());
}

// The first page claims 6 and loses record 3, whose course is foreign, which leaves 5. The second
// page repeats record 2 and holds a bare 7 beside record 4, so 1, 2 and 4 are listed and the total
// is 4.
TEST_F(ResourcesHome, RepeatedAndForeignRecordsAreDroppedAndLowerTheTotal) {
    pages = {Page({Record(1, 16), Record(2, 16), Record(3, 16, 100000)}, 6),
             Page({Record(2, 16), Record(4, 512), "7"}, 6)};
    vqNewRscScene* home = open({});
    ASSERT_TRUE(waitForPosts("/rest/hwtemplate/gettemplate.ashx", 1));
    EXPECT_EQ(ids(home), (std::vector<int>{1, 2}));
    EXPECT_EQ(home->GetTotal(), 5);
    home->RequestPage(false);
    ASSERT_TRUE(waitForPosts("/rest/hwtemplate/gettemplate.ashx", 2));
    EXPECT_EQ(posts("/rest/hwtemplate/gettemplate.ashx").back().formValue("p"), "2");
    EXPECT_EQ(ids(home), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(home->GetTotal(), 4);
    // Pulling down starts again from the first page.
    home->RequestPage(true);
    // The list is replaced and not added to: record 4 from the second page is gone again.
    ASSERT_TRUE(waitForPosts("/rest/hwtemplate/gettemplate.ashx", 3));
    EXPECT_EQ(posts("/rest/hwtemplate/gettemplate.ashx").back().formValue("p"), "1");
    EXPECT_EQ(ids(home), (std::vector<int>{1, 2}));
}

// A reply is outside input: what reads becomes rows, the rest is dropped, and the cells of odd records build.
TEST_F(ResourcesHome, AnOddOrHugePageListsTheRecordsThatRead) {
    // 100000 arrays nested in one another. A parser that calls itself for each level would need as
    // many stack frames. Brackets need no escaping, so the text can stand in a JSON string as it
    // is.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string title1MB(1 << 20, 'x');
    // The first four entries are not objects. The next has the id 4294967296, which is 2 to the
    // power of 32 and does not fit a 32-bit int. The others have a valid id, and faults in their
    // title, content, summary or sizes must not cost them their row.
    std::vector<std::string> items = {
        "7",
        R"("text")",
        "null",
        "[]",
        R"({"template_id":4294967296,"template_type":16})",
        R"({"template_id":3,"template_type":16,"title":")" + title1MB + R"("})",
        R"({"template_id":4,"template_type":16,"content":"not json","summary":"{"})",
        R"({"template_id":5,"template_type":256,"content":")" + deep + R"(","summary":")" + deep + R"("})",
        R"({"template_id":6,"template_type":2147483647,"summary":"{\"tiku_tu\":{\"i\":\"p.png\",\"w\":-4,\"h\":0}}"})",
        R"({"template_id":8,"template_type":16,"summary":"{\"tiku_tu\":{\"i\":\"p.png\",\"w\":1e12,\"h\":5}}"})"};
    std::vector<int> wanted = {3, 4, 5, 6, 8};
    // Adds 10000 plain records after the five odd ones that are kept, so 10005 rows are expected
    // in the order of the page.
    for (int id = 100; id < 10100; ++id) {
        items.push_back(Record(id, 16));
        wanted.push_back(id);
    }
    pages = {Page(items, 20000)};
    vqNewRscScene* home = open({});
    ASSERT_TRUE(waitForPosts("/rest/hwtemplate/gettemplate.ashx", 1));
    ASSERT_TRUE(harness.stepUntil([&] { return home->GetRecords()->count() >= wanted.size(); }));
    EXPECT_EQ(ids(home), wanted);
    // Listing a record and building its cell are separate steps, so the cells get a wait of their
    // own.
    EXPECT_TRUE(harness.stepUntil([&] { return named("Button_31") != nullptr; }))
        << "the cells of the first records are built";
}

// No records does not mean no rows: the list still builds cells of its own around the empty
// result.
TEST_F(ResourcesHome, AnEmptyFirstPageShowsTheHeaderRowsAndTheEmptyRow) {
    pages = {Page({}, 0)};
    vqNewRscScene* home = open({});
    ASSERT_TRUE(waitForPosts("/rest/hwtemplate/gettemplate.ashx", 1));
    EXPECT_TRUE(ids(home).empty());
    CListView* list = home->GetList()->listView;
    // The range header, the gap and the empty-list row (no count row for a user who may not audit).
    EXPECT_EQ(list->GetCellCount(), 3);
    EXPECT_NE(named("Panel_47"), nullptr);
}

TEST_F(ResourcesHome, AFailedMasterListLeavesTheHomeEmpty) {
    // Takes the place of the reply set up by the fixture, so it has to come before the home is
    // opened.
    server.on("GET", "/rest/hwtemplate/rescourse/findbyuser.ashx", Json(R"({"result":1,"msg":"No"})"));
    open({});
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    // A request that must not be sent cannot be waited for, so a few more frames give a wrong one
    // the chance to show up.
    harness.steps(3);
    EXPECT_TRUE(posts("/rest/hwtemplate/gettemplate.ashx").empty());
}

TEST_F(ResourcesHome, APickedLessonGoesBackToTheEditorThatAskedAndCancelSaysSo) {
    // Opens the home by itself, parameters included, so the open() helper is not used here.
    ASSERT_TRUE(vqLibraryPick::Open(vqLibraryPick::kVideoKinds));
    harness.step();
    // The home is reached through the scene's user data. That is a void pointer, from which
    // dynamic_cast cannot start, so it is first cast to the node type.
    auto* home = dynamic_cast<vqNewRscScene*>(static_cast<cocos2d::CCNode*>(
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserData()));
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->IsSelectMode());
    EXPECT_EQ(home->GetTitle(), "Pick a lesson");
    // These buttons lead to the own, audit and editor pages, which have no place while a lesson is
    // being picked.
    for (const char* name : {"Button_49", "Button_34", "Button_34_0"})
        EXPECT_FALSE(named(name)->isVisible()) << name;
    ASSERT_TRUE(waitForPosts("/rest/hwtemplate/gettemplate.ashx", 1));
    EXPECT_EQ(posts("/rest/hwtemplate/gettemplate.ashx").back().formValue("template_type"), "512");
    harness.steps(2);
    auto* select = dynamic_cast<CLCButton*>(named("Button_116"));
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->title, "Use lesson");
    click(select);
    ASSERT_TRUE(waitForPosts("/rest/hwtemplate/hwaction.ashx", 1));
    EXPECT_EQ(posts("/rest/hwtemplate/hwaction.ashx").back().queryValue("action"), "5");
    // The answer comes back through this named parameter, which is set after the reply to the
    // action request, so it needs a wait.
    ASSERT_TRUE(harness.stepUntil([] { return GetGlobalParam("SelectedRsc") != nullptr; }));
    harness.step();
    vqSelectedRsc* chosen = nullptr;
    // TakeAnswer gives 1 for a pick and -1 for a cancelled one. With a pick the caller gets a
    // reference, which is released below; a cancel leaves the pointer null.
    ASSERT_EQ(vqLibraryPick::TakeAnswer(&chosen), 1);
    ASSERT_NE(chosen, nullptr);
    // v/1.mp4 belongs to record 1, the first row, whose button was clicked.
    EXPECT_NE(chosen->content.find("v/1.mp4"), std::string::npos);
    EXPECT_EQ(GetGlobalParam("RscTypeName"), nullptr);
    chosen->release();

    ASSERT_TRUE(vqLibraryPick::Open(vqLibraryPick::kVideoKinds));
    harness.step();
    tap("Return");
    vqSelectedRsc* none = nullptr;
    EXPECT_EQ(vqLibraryPick::TakeAnswer(&none), -1);
    EXPECT_EQ(none, nullptr);
}

TEST_F(ResourcesHome, ItsButtonsOpenTheOwnAuditAndEditorPagesWithTheKindsTheyMayOffer) {
    // This local hides the fixture's member of the same name. The server's handler still reads the
    // member, so the list keeps its default page.
    vqtest::RecordingRscPages pages;
    vqtest::ScopedService<vqRscPageServices> pagesRegistered{static_cast<vqRscPageServices&>(pages)};
    session.powers[vqNewRscScene::kResourceApp].zones = {0};
    // Stands for a record that another screen left in "RscInfo". The create button must not pass
    // it on to the editor, which the check on withRecord shows at the end.
    int shownRecord = 0;
    SetGlobalParam("RscInfo", &shownRecord);
    vqNewRscScene* home = open({{"RscSpecialType", AsParam(0x1200)}, {"RscLimitType", AsParam(0x1200)}});
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitForPosts("/rest/hwtemplate/gettemplate.ashx", 1));
    auto* homeScene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    // The own and audit pages get the home's kinds in "RscLimitType". The editor gets the kinds
    // that can be created in "LimitType", whatever the home is limited to. A zero means that the
    // page did not get that parameter.
    const struct Case {
        const char* button;
        const char* page;
        int rscLimitType;
        int limitType;
    } cases[] = {
        {"Button_34", "personal", 0x1200, 0},
        {"Button_34_0", "audit", 0x1200, 0},
        {"Button_49", "editor", 0, CNewRscInfo::kAllCreatableKinds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        tap(c.button);
        ASSERT_TRUE(harness.stepUntil([&] { return pages.screen && pages.screen->isRunning(); }));
        const vqtest::RecordingRscPages::Opening& opening = pages.openings.back();
        EXPECT_EQ(opening.page, c.page);
        EXPECT_EQ(opening.rscLimitType, c.rscLimitType);
        EXPECT_EQ(opening.limitType, c.limitType);
        for (const char* name : {"RscLimitType", "LimitType"})
            EXPECT_EQ(GetGlobalParam(name), nullptr) << name;
        // Cleared so that the next wait is not met by the page that is about to be popped.
        pages.screen = nullptr;
        // The editor asks the home below to reload once it is left.
        if (c.limitType != 0)
            *static_cast<char*>(GetGlobalParam("ForceUpdate")) = 1;
        cocos2d::CCDirector::sharedDirector()->popScene();
        ASSERT_TRUE(harness.stepUntil(
            [&] { return cocos2d::CCDirector::sharedDirector()->getRunningScene() == homeScene; }));
    }
    EXPECT_FALSE(pages.openings.back().withRecord) << "a new resource starts empty";
    // The list asks for page 1 again and keeps the home's own kinds.
    std::vector<vqtest::RecordedRequest> firstPages;
    // Requests for further pages may come in between, so just those for page 1 are counted: one
    // from the opening and one from the reload.
    ASSERT_TRUE(harness.stepUntil([&] {
        firstPages.clear();
        for (const vqtest::RecordedRequest& request : posts("/rest/hwtemplate/gettemplate.ashx")) {
            if (request.formValue("p") == "1")
                firstPages.push_back(request);
        }
        return firstPages.size() >= 2;
    }));
    // 4608 is 0x1200 again: the wider limit handed to the editor has not replaced the home's own.
    EXPECT_EQ(firstPages.back().formValue("template_type"), "4608");
}

// The editor asks for a reload while the next page is still on its way.
TEST_F(ResourcesHome, AReloadAskedWhileAPageLoadsFollowsThatPage) {
    // Page 1 is answered at once, while the reply to a later page is held until the test releases
    // it. That keeps the next page on its way for as long as the test needs.
    server.on("POST", "/rest/hwtemplate/gettemplate.ashx", [this](const vqtest::RecordedRequest& request) {
        vqtest::CannedReply reply = Json(request.formValue("p") == "1" ? pages[0] : Page({}, 0));
        reply.holdUntilReleased = request.formValue("p") != "1";
        return reply;
    });
    vqNewRscScene* home = open({});
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitForPosts("/rest/hwtemplate/gettemplate.ashx", 1));
    home->RequestPage(false);
    // waitForPosts would also wait for the waiting dialog to close, which a held reply can keep
    // open, so just the number of requests is checked here.
    ASSERT_TRUE(harness.stepUntil([&] { return posts("/rest/hwtemplate/gettemplate.ashx").size() >= 2; }));
    cocos2d::CCScene* editor = cocos2d::CCScene::create();
    cocos2d::CCDirector::sharedDirector()->pushScene(editor);
    ASSERT_TRUE(harness.stepUntil([&] { return editor->isRunning(); }));
    *static_cast<char*>(GetGlobalParam("ForceUpdate")) = 1;
    cocos2d::CCDirector::sharedDirector()->popScene();
    ASSERT_TRUE(harness.stepUntil([&] { return home->isRunning(); }));
    // Released only after the home is running again, so the reload was asked for while the page
    // was still pending. The third request, for page 1, must then follow.
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return posts("/rest/hwtemplate/gettemplate.ashx").size() >= 3; }));
    EXPECT_EQ(posts("/rest/hwtemplate/gettemplate.ashx").back().formValue("p"), "1");
}

// The create button floats over the list's rows.
TEST_F(ResourcesHome, TheCreateButtonTakesATapOverARow) {
    vqtest::RecordingRscPages pages;
    vqtest::ScopedService<vqRscPageServices> pagesRegistered{static_cast<vqRscPageServices&>(pages)};
    std::vector<std::string> lessons;
    for (int id = 1; id <= 4; ++id)
        lessons.push_back(
            R"({"template_id":)" + std::to_string(id) +
            R"(,"template_type":512,"title":"Counting","video_id":"v/1.mp4","res_state":200,)"
            R"("summary":"{\"video\":{\"type\":30,\"rsc\":\"v/1.mp4\",\"w\":640,\"h\":360}}"})");
    // The local recorder hides the member that the server answers from, hence the explicit this.
    this->pages = {Page(lessons, 4)};
    // Lists of videos show each row's video, which takes taps too.
    vqNewRscScene* home = open({{"RscSpecialType", AsParam(0x1200)}, {"RscLimitType", AsParam(0x1200)}});
    ASSERT_NE(home, nullptr);
    // Waits for the second row's cell and not just for the records, because a row that is not
    // built yet could not compete for the tap.
    ASSERT_TRUE(harness.stepUntil([&] {
        cocos2d::CCArray* shown = home->GetRecords();
        return shown->count() == 4 &&
               static_cast<CNewRscInfo*>(shown->objectAtIndex(1))->GetBuiltCell() != nullptr;
    }));
    tap("Button_49");
    ASSERT_TRUE(harness.stepUntil([&] { return !pages.openings.empty(); }));
    EXPECT_EQ(pages.openings.back().page, "editor");
}

// Unlike the two tests that record page openings, this one registers no page service, so the
// create button has no editor to show. A dialog is expected instead, and the running scene must be
// the same as before.
TEST_F(ResourcesHome, APageThatCannotBeMadeIsToldAndTheHomeStays) {
    vqNewRscScene* home = open({});
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitForPosts("/rest/hwtemplate/gettemplate.ashx", 1));
    auto* homeScene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    tap("Button_49");
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), homeScene);
}

TEST_F(ResourcesHome, AnAuditorPinsAResourceAndItsCellShowsItWithoutReloading) {
    // This grant is what makes MayAudit() true and the pin button visible.
    session.powers[vqNewRscScene::kResourceApp].zones = {0};
    server.on("GET", "/rest/hwtemplate/top.ashx", Json(R"({"result":0})"));
    vqNewRscScene* home = open({});
    ASSERT_TRUE(waitForPosts("/rest/hwtemplate/gettemplate.ashx", 1));
    EXPECT_TRUE(home->MayAudit());
    harness.steps(2);
    auto* setTop = dynamic_cast<CLCButton*>(named("Button_32_0_1"));
    ASSERT_NE(setTop, nullptr);
    ASSERT_TRUE(setTop->isVisible());
    click(setTop);
    // The record and the button change with the reply, so the wait covers the closing of the
    // waiting dialog as well as the request.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return !posts("/rest/hwtemplate/top.ashx").empty() && !dialogs.waitingShown; }));
    EXPECT_EQ(posts("/rest/hwtemplate/top.ashx").back().queryValue("is_top"), "1");
    auto* record = static_cast<CNewRscInfo*>(home->GetRecords()->objectAtIndex(0));
    EXPECT_TRUE(record->is_top);
    // Read through the pointer found before the click: the same button changes its title, and the
    // cell is not built anew.
    EXPECT_EQ(setTop->title, "Unpin");
    EXPECT_EQ(posts("/rest/hwtemplate/gettemplate.ashx").size(), 1u);
}

// Puts an entry into one string as text=id/value, for example "Lesson=0/512", so that a failed
// comparison prints the whole menu.
std::vector<std::string> Texts(const std::vector<vqRscFilterEntry>& entries) {
    std::vector<std::string> texts;
    for (const vqRscFilterEntry& entry : entries)
        texts.push_back(entry.text + "=" + std::to_string(entry.id) + "/" + std::to_string(entry.value));
    return texts;
}

// A limit with one bit, such as 0x200 = 512, gives that kind without an "All". The order is the
// menu's own and not by number: Example (4096) stands before Lesson (512). In the last case "All"
// stays although Plan is the one kind left beside it.
TEST_F(ResourcesHome, KindMenusOfferTheLimitsKindsAndAllOnlyForSeveral) {
    struct Case {
        int limit;
        std::vector<std::string> entries;
    } cases[] = {
        {0x200, {"Lesson=0/512"}},
        {0x1200, {"All=0/0", "Example=0/4096", "Lesson=0/512"}},
        // In-class exercises and reflections are never offered.
        {0x4000 | 0x8000 | 16, {"All=0/0", "Plan=0/16"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts(vqRscFilterEntries::Kinds(c.limit)), c.entries) << c.limit;
    // A limit of zero does not empty the menu: it gives ten entries.
    EXPECT_EQ(vqRscFilterEntries::Kinds(0).size(), 10u);
}

TEST_F(ResourcesHome, ScopesNameEachAreaAndSchoolOnceAndPrivateOnlyWhenOffered) {
    CAreaInfo* province = session.addArea(440000, 1, "Guangdong");
    CAreaInfo* city = session.addArea(440100, 2, "Guangzhou", province);
    session.addArea(440106, 3, "Tianhe", city);
    std::vector<CGroupInfo*> zones;
    // The two zones differ in their id alone, so their province, city and county would be listed
    // twice if areas were not merged.
    for (int id : {601, 602}) {
        auto* zone = new CGroupInfo();
        zone->m_nZoneId = id;
        zone->m_nModeForm = 201;
        zone->m_nProvince = 440000;
        zone->m_nCity = 440100;
        zone->m_nCounty = 440106;
        // Balances the new above. The object lives until the pool is emptied, and this test steps
        // no frame before it uses the pointers.
        zone->autorelease();
        zones.push_back(zone);
    }
    auto* school = new CGroupInfo();
    school->m_nZoneId = 501;
    school->m_nModeForm = 101;
    school->m_strZoneName = "Demo School";
    // The school lies in a province that the zones have already named, so it adds its own entry
    // but no second one for the province.
    school->m_nProvince = 440000;
    school->autorelease();
    zones.push_back(school);
    EXPECT_EQ(Texts(vqRscFilterEntries::Scopes(zones, true)),
              (std::vector<std::string>{"Platform=0/3", "Guangdong lib=440000/5", "Guangzhou lib=440100/6",
                                        "Tianhe lib=440106/7", "Demo School lib=501/1", "Mine=0/4"}));
    // Without any zones and without the private scope, the platform entry still remains.
    EXPECT_EQ(Texts(vqRscFilterEntries::Scopes({}, false)), std::vector<std::string>{"Platform=0/3"});
}

TEST_F(ResourcesHome, AnotherMenuChoiceAsksForPageOneAndTheCurrentOneSendsNothing) {
    vqNewRscScene* home = open({{"RscSpecialType", AsParam(0x1200)}, {"RscLimitType", AsParam(0x1200)}});
    ASSERT_TRUE(waitForPosts("/rest/hwtemplate/gettemplate.ashx", 1));
    CGradeMenubar* bar = home->GetFilterBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetItemOptions(0), (std::vector<std::string>{"All", "Example", "Lesson"}));
    EXPECT_EQ(bar->GetItemOptions(2).back(), "Mine");
    // The order of the cases matters, because each starts from the choice the one before has left.
    // "All" is current at first, so choosing it sends nothing. Option 2 of the first menu is
    // "Lesson" and sends 512, and choosing it again sends nothing. In the scope menu, option 1 is
    // "Mine" and sends 4.
    struct Case {
        int item;
        int option;
        const char* field;
        const char* sent;  // null: nothing is sent
    } cases[] = {
        {0, 0, "template_type", nullptr}, {0, 2, "template_type", "512"},
        {0, 2, "template_type", nullptr}, {1, 1, "order", "1"},
        {2, 1, "tag_open", "4"},          {2, 1, "tag_open", nullptr},
        {2, 0, "tag_open", "3"},
    };
    // Starts at 1 for the request that the home sent on opening.
    size_t sent = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + "/" + std::to_string(c.option));
        bar->SelectOption(c.item, c.option);
        // Two frames in which a request could be sent, so that the count below also catches one
        // that should not be there.
        harness.steps(2);
        if (!c.sent) {
            EXPECT_EQ(posts("/rest/hwtemplate/gettemplate.ashx").size(), sent);
            continue;
        }
        ASSERT_TRUE(waitForPosts("/rest/hwtemplate/gettemplate.ashx", ++sent));
        const vqtest::RecordedRequest request = posts("/rest/hwtemplate/gettemplate.ashx").back();
        EXPECT_EQ(request.formValue(c.field), c.sent);
        EXPECT_EQ(request.formValue("p"), "1");
    }
}

}  // namespace

namespace {

constexpr int kMaths = 10101;

TEST_F(ResourcesHome, SavedNodesKeepEachLevelBelowOneThatIsSetAndReadBackOnlyWholeIds) {
    // A level's key is made of the ids above it: chapter 8 of volume 7 in version 4 is kept under
    // "10101.4.7.chapter". Writing ends at the first level that is -1, which is itself still
    // stored. So without a volume the given 8 and 9 are dropped, and they read back as -1.
    struct Case {
        const char* name;
        vqRscSavedNode::Ids ids;
        const char* saved;
        vqRscSavedNode::Ids read;
    } cases[] = {
        {"whole path",
         {kMaths, 4, 7, 8, 9},
         R"({"courseid":10101,"10101.version":4,"10101.4.volume":7,"10101.4.7.chapter":8,"10101.4.7.8.section":9})",
         {kMaths, 4, 7, 8, 9}},
        {"no volume",
         {kMaths, 4, -1, 8, 9},
         R"({"courseid":10101,"10101.version":4,"10101.4.volume":-1})",
         {kMaths, 4, -1, -1, -1}},
        {"no course", {-1, 4, 7, -1, -1}, R"({"courseid":-1})", {-1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writing adds keys to a section that exists already, so the longer path of an earlier
        // case would still show in the compared text.
        vqApp::GetUserSettings()->remove("kp.case", true);
        ASSERT_TRUE(vqRscSavedNode::Write("kp.case", c.ids));
        std::string saved;
        vqApp::GetUserSettings()->getObject("kp.case", false)->toString(&saved);
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(vqRscSavedNode::Read("kp.case"), c.read);
    }
    // A section of members of other types reads as far as its levels are whole ids.
    struct Broken {
        const char* section;
        vqRscSavedNode::Ids read;
    } broken[] = {
        {R"({"courseid":"10101"})", {-1, -1, -1, -1, -1}},
        {R"({"courseid":10101,"10101.version":[4]})", {kMaths, -1, -1, -1, -1}},
        {R"({"courseid":1.5e12})", {-1, -1, -1, -1, -1}},
        {R"({"courseid":-7})", {-1, -1, -1, -1, -1}},
    };
    // The id as a string, the number beyond the 32-bit range and the negative one are all read as
    // "no course". In the second section the course is sound and the version is an array, so the
    // course is kept and reading ends there.
    for (const Broken& c : broken) {
        vqJson* section = new vqJson();
        ASSERT_TRUE(section->parse(c.section));
        vqApp::GetUserSettings()->setObject("kp.bad", section, true);
        EXPECT_EQ(vqRscSavedNode::Read("kp.bad"), c.read) << c.section;
    }
    // Now the name holds a plain string where a section is expected, which reads as nothing
    // chosen.
    vqApp::GetUserSettings()->setString("kp.bad", "10101");
    EXPECT_EQ(vqRscSavedNode::Read("kp.bad"), (vqRscSavedNode::Ids{-1, -1, -1, -1, -1}));
}

TEST_F(ResourcesHome, AConfirmedTextbookSearchNarrowsTheListAndIsRememberedWhileCancelChangesNothing) {
    vqtest::RecordingSessionUser user;
    user.stageMask = 2;
    user.coursesByStage = {{2, {{kMaths, "Maths"}}}};
    vqtest::ScopedService<vqSessionUserServices> userRegistered{user};
    // Answers any request to this path with the same two versions, so the ids 4 and 5 become
    // options once a course is chosen.
    server.on("GET", "/resource/coursehandler.ashx",
              Json(R"({"result":0,"data":[{"id":4,"name":"Blue"},{"id":5,"name":"Red"}]})"));
    vqNewRscScene* home = open({});
    ASSERT_TRUE(waitForPosts("/rest/hwtemplate/gettemplate.ashx", 1));
    EXPECT_TRUE(named("Button_24")->isVisible());

    tap("Button_24");
    ASSERT_NE(searchPopup(), nullptr);
    // The first round is cancelled: the pop-up goes away, no second list request is sent, and the
    // first level is still -1.
    searchPopup()->Cancel();
    harness.steps(3);
    EXPECT_EQ(searchPopup(), nullptr);
    EXPECT_EQ(posts("/rest/hwtemplate/gettemplate.ashx").size(), 1u);
    EXPECT_EQ(home->GetNodeSearch()->Path().levels[0].id, -1);

    home->OnSearchClicked();
    harness.step();
    CLCKPFilter* popup = searchPopup();
    ASSERT_NE(popup, nullptr);
    popup->ChooseOption(optionOf(popup, kMaths));
    // The versions of the chosen course are fetched from the server, so version 4 can be chosen
    // only after it has arrived among the options.
    ASSERT_TRUE(harness.stepUntil([&] { return optionOf(popup, 4) >= 0 && !dialogs.waitingShown; }));
    popup->ChooseOption(optionOf(popup, 4));
    harness.step();
    popup->Confirm();
    ASSERT_TRUE(waitForPosts("/rest/hwtemplate/gettemplate.ashx", 2));
    const vqtest::RecordedRequest request = posts("/rest/hwtemplate/gettemplate.ashx").back();
    std::vector<std::string> leading;
    // The bound on the form's size makes a form that is too short fail the comparison instead of
    // being read past its end.
    for (size_t i = 0; i < 4 && i < request.form.size(); ++i)
        leading.push_back(request.form[i].first + "=" + request.form[i].second);
    // The node's course and version go between the kinds and the order. 8176 is the full set of
    // kinds, as this home was opened without a limit.
    EXPECT_EQ(leading,
              (std::vector<std::string>{"template_type=8176", "course=10101", "book_version=4", "order=0"}));
    EXPECT_EQ(request.formValue("p"), "1");
    EXPECT_EQ(vqRscSavedNode::Read(vqRscNodeSearch::kDefaultSection),
              (vqRscSavedNode::Ids{kMaths, 4, -1, -1, -1}));

    // The next home starts at the remembered node.
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    open({});
    // The third request is the new home's first one, and it is narrowed already without a search
    // having been opened.
    ASSERT_TRUE(waitForPosts("/rest/hwtemplate/gettemplate.ashx", 3));
    EXPECT_EQ(posts("/rest/hwtemplate/gettemplate.ashx").back().formValue("course"), "10101");
    EXPECT_EQ(posts("/rest/hwtemplate/gettemplate.ashx").back().formValue("book_version"), "4");
}

}  // namespace

namespace {

// Searches depth first, with the node itself before its children, and returns the first match. A
// null node gives null: dynamic_cast passes null through, and the loop does not start.
template <class T>
T* FindIn(cocos2d::CCNode* node) {
    if (auto* found = dynamic_cast<T*>(node))
        return found;
    for (unsigned i = 0; node && i < node->getChildrenCount(); ++i) {
        if (T* found = FindIn<T>(static_cast<cocos2d::CCNode*>(node->getChildren()->objectAtIndex(i))))
            return found;
    }
    return nullptr;
}

TEST_F(ResourcesHome, ACellShowsItsRatingsOrSaysThereAreNone) {
    // The mean score is cut to a whole number and set against ten: 14 / 4 gives 3 and fills 0.3 of
    // the stars, and 20 / 2 gives 10 and fills them completely. Without ratings the stars are
    // hidden.
    const struct Case {
        int sum;
        int count;
        const char* text;
        bool stars;
        float filled;  // of the stars' width
    } cases[] = {{0, 0, "None", false, 0}, {14, 4, "4 ratings", true, 0.3f}, {20, 2, "2 ratings", true, 1}};
    std::vector<std::string> records;
    for (size_t i = 0; i < std::size(cases); ++i)
        records.push_back(R"({"template_id":)" + std::to_string(i + 1) +
                          R"(,"template_type":16,"title":"R","sum_score":)" + std::to_string(cases[i].sum) +
                          R"(,"cnt_score":)" + std::to_string(cases[i].count) + "}");
    pages = {Page(records, 3)};
    vqNewRscScene* home = open({});
    ASSERT_TRUE(waitForPosts("/rest/hwtemplate/gettemplate.ashx", 1));
    // Waits for the cell of the last record, since the records can be listed before their cells
    // exist.
    ASSERT_TRUE(harness.stepUntil([&] {
        cocos2d::CCArray* shown = home->GetRecords();
        return shown->count() == std::size(cases) &&
               static_cast<CNewRscInfo*>(shown->objectAtIndex(std::size(cases) - 1))->GetBuiltCell() !=
                   nullptr;
    }));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.text);
        cocos2d::CCNode* cell =
            static_cast<CNewRscInfo*>(home->GetRecords()->objectAtIndex(i))->GetBuiltCell();
        // The cells share the same node names, so the search is limited to this record's cell.
        auto* rating = dynamic_cast<CLCText*>(named("Label_35", cell));
        ASSERT_NE(rating, nullptr);
        EXPECT_TRUE(rating->isVisible());
        EXPECT_EQ(rating->text, c.text);
        cocos2d::CCNode* stars = named("Panel_59", cell);
        ASSERT_NE(stars, nullptr);
        EXPECT_EQ(stars->isVisible(), c.stars);
        EXPECT_FLOAT_EQ(named("Panel_59_0", stars)->getContentSize().width,
                        stars->getContentSize().width * c.filled);
    }
}

// A cell keeps the in-audit panel only while its resource is being audited, and the rejection panels only
// once it was rejected.
TEST_F(ResourcesHome, ACellShowsTheAuditPanelsOfItsState) {
    // State 0 shows neither panel, 1 the one for a running audit and 2 the one for a rejection.
    const struct Case {
        int state;
        bool inAudit;
        bool rejected;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}};
    std::vector<std::string> records;
    for (size_t i = 0; i < std::size(cases); ++i)
        records.push_back(R"({"template_id":)" + std::to_string(i + 1) +
                          R"(,"template_type":16,"title":"R","template_state":)" +
                          std::to_string(cases[i].state) + "}");
    pages = {Page(records, 3)};
    vqNewRscScene* home = open({});
    ASSERT_TRUE(waitForPosts("/rest/hwtemplate/gettemplate.ashx", 1));
    ASSERT_TRUE(harness.stepUntil([&] {
        cocos2d::CCArray* shown = home->GetRecords();
        return shown->count() == std::size(cases) &&
               static_cast<CNewRscInfo*>(shown->objectAtIndex(std::size(cases) - 1))->GetBuiltCell() !=
                   nullptr;
    }));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.state);
        cocos2d::CCNode* cell =
            static_cast<CNewRscInfo*>(home->GetRecords()->objectAtIndex(i))->GetBuiltCell();
        ASSERT_NE(cell, nullptr);
        // The panels that do not apply are gone from the cell and not merely hidden, so the check
        // is for null and not for visibility.
        EXPECT_EQ(named("Panel_74", cell) != nullptr, c.inAudit);
        EXPECT_EQ(named("Panel_74_0", cell) != nullptr, c.rejected);
    }
}

TEST_F(ResourcesHome, ACellFollowsItsTextbookLineAndItsAuthorOpensTheAuthorsOwnLibrary) {
    vqtest::RecordingNames names;
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
    // 7002 is the author that Record() writes, so the name is known before the cells are built.
    names.NameArrived(7002, false, "Ms Li");
    // The second record has course 0, which leaves it without a textbook line.
    pages = {Page({Record(1, 16), Record(2, 16, 0)}, 2)};
    vqNewRscScene* home = open({});
    ASSERT_TRUE(waitForPosts("/rest/hwtemplate/gettemplate.ashx", 1));
    harness.steps(2);
    auto* withNode = static_cast<CNewRscInfo*>(home->GetRecords()->objectAtIndex(0));
    auto* withoutNode = static_cast<CNewRscInfo*>(home->GetRecords()->objectAtIndex(1));
    ASSERT_NE(withNode->GetBuiltCell(), nullptr);
    ASSERT_NE(withoutNode->GetBuiltCell(), nullptr);
    auto* line = FindIn<CNewRscSelectKP>(withNode->GetBuiltCell());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(FindIn<CNewRscSelectKP>(withoutNode->GetBuiltCell()), nullptr);
    EXPECT_EQ(named("Label_45", withNode->GetBuiltCell()), nullptr) << "the line takes the label's place";

    // The line wraps to more lines once the textbook list arrives: the cell and its row grow with it.
    CListView* list = home->GetList()->listView;
    const float before = withNode->GetBuiltCell()->getContentSize().height;
    float taller = line->GetLineHeight() + 40;
    // Stands in for the arrival of the list: the event carries a pointer to the new height, which
    // is 40 more than the line has now. The cell must grow by exactly those 40.
    line->event.Fire(CNewRscSelectKP::kEventHeight, line, &taller);
    EXPECT_FLOAT_EQ(withNode->GetBuiltCell()->getContentSize().height, before + 40);
    // The list has rows of its own before the records, so the row is looked up and not taken from
    // the record's index.
    const int row = list->GetNodeIndex(withNode->GetBuiltCell());
    ASSERT_GE(row, 0);
    EXPECT_FLOAT_EQ(home->GetCellHeight(list->GetCellAt(row)->GetData()), before + 40);
    EXPECT_FLOAT_EQ(list->GetCellAt(row)->GetSize().height, before + 40) << "the row is measured again";

    // The author's name opens the library of that author, with the other special lists cleared.
    SetGlobalParam("special_school_id", AsParam(501));
    auto* authorNames = FindIn<CLCShowIDList>(withNode->GetBuiltCell());
    ASSERT_NE(authorNames, nullptr);
    EXPECT_EQ(authorNames->GetIDs(), std::vector<int>{7002});
    // Fires the event of a tapped name directly, with the author's id carried in the pointer.
    authorNames->event.Fire(CLCShowIDList::kEventNameTapped, AsParam(7002), nullptr);
    harness.step();
    auto* author = dynamic_cast<vqNewRscScene*>(
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->getChildren()->objectAtIndex(0));
    ASSERT_NE(author, nullptr);
    // A second home is opened on top, and the first one is not turned into the author's library.
    EXPECT_NE(author, home);
    ASSERT_TRUE(waitForPosts("/rest/hwtemplate/gettemplate.ashx", 2));
    const vqtest::RecordedRequest request = posts("/rest/hwtemplate/gettemplate.ashx").back();
    EXPECT_EQ(request.formValue("user_id"), "7002");
    // The school 501 set above is left over from another list and must not narrow this one.
    EXPECT_EQ(request.formValue("school_id"), "");
    for (const char* name : {"special_user_id", "special_school_id"})
        EXPECT_EQ(GetGlobalParam(name), nullptr) << name;
}

// Lists of video kinds play a lesson's video in its row; a tap on the video opens the lesson.
TEST_F(ResourcesHome, VideoListsShowTheVideoInTheRowAndItOpensTheResource) {
    const std::string lesson =
        R"({"template_id":31,"template_type":512,"title":"Counting","video_id":"v/31.mp4","res_state":200,)"
        R"("qn_url":"http://127.0.0.1:9/v31.mp4",)"
        R"("summary":"{\"video\":{\"type\":30,\"rsc\":\"v/31.mp4\",\"w\":640,\"h\":360}}",)"
        R"("content":"{\"weike\":{\"video\":{\"type\":30,\"rsc\":\"v/31.mp4\"}}}"})";
    // Both cases list the same two records, so the difference in the rows comes from the
    // parameters alone.
    struct Case {
        const char* use;
        std::vector<std::pair<const char*, void*>> params;
        bool video;
    } cases[] = {
        {"special list", {{"RscSpecialType", AsParam(0x1200)}, {"RscLimitType", AsParam(0x1200)}}, true},
        {"all kinds", {}, false},
    };
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use);
        pages = {Page({lesson, Record(32, 16)}, 2)};
        vqNewRscScene* home = open(c.params);
        ASSERT_TRUE(waitForPosts("/rest/hwtemplate/gettemplate.ashx", ++sent));
        harness.steps(2);
        auto* withVideo = static_cast<CNewRscInfo*>(home->GetRecords()->objectAtIndex(0));
        auto* without = static_cast<CNewRscInfo*>(home->GetRecords()->objectAtIndex(1));
        ASSERT_NE(withVideo->GetBuiltCell(), nullptr);
        CLCVideo* video = FindIn<CLCVideo>(withVideo->GetBuiltCell());
        EXPECT_EQ(video != nullptr, c.video);
        // Record 32 names a video in its content too, but it is of kind 16 and has no video in a
        // summary, so its row shows none in either case.
        EXPECT_EQ(FindIn<CLCVideo>(without->GetBuiltCell()), nullptr);
        if (video) {
            video->event.Fire(CLCBase::kEventItemTouch, video, nullptr);
            harness.step();
            cocos2d::CCScene* top = cocos2d::CCDirector::sharedDirector()->getRunningScene();
            // Guards the access to the first child in the next check.
            ASSERT_GT(top->getChildrenCount(), 0u);
            EXPECT_NE(dynamic_cast<vqNewRscShowScene*>(top->getChildren()->objectAtIndex(0)), nullptr);
            // Takes off the lesson's page, so that the pop at the end of the loop removes the home
            // itself.
            cocos2d::CCDirector::sharedDirector()->popScene();
            harness.step();
        }
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

}  // namespace
