/*
 * Covers the page that shows one app's administrators in a bureau: the arithmetic of its card
 * grid, its header, and the pickers that grant and withdraw the right. The caller object fetches
 * the administrator list and keeps it, the page builds its cards from that, and the names follow
 * in replies of their own. A choice enters through the picker's onSelected callback and leaves as
 * a request. After a successful grant the grid shows the new list and caller->reloadOnEnter tells
 * the list page to ask again.
 */
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bureaumanage/lists/vqBureauAuthDetailScene.h"
#include "features/bureaumanage/lists/vqBureauAuthGrid.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/schoolmgr/public/vqAuthInfo.h"
#include "features/schoolmgr/public/vqDepMgrTeacherPicker.h"
#include "features/schoolmgr/public/vqManagerMngInfo.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "testing/RecordingChat.h"
#include "tests/features/bureaumanage/BureauTestSupport.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using bureautest::kBureau;
using vqtest::jsonReply;

constexpr const char* kAdmins = "/platform/userpower/getbureauadminlist";
constexpr const char* kGrant = "/platform/userpower/setbureaumanage";
constexpr const char* kWithdraw = "/platform/userpower/cancelbureaumanage";
constexpr const char* kUserInfo = "/platform/userinfo/getuserinfo";
constexpr const char* kMembers = "/platform/bureau/getedumemberlist";
constexpr const char* kTexts = R"json({
 "RscStrings": {"choolMgr_member_count": "%d people", "choolMgr_auth_view": "Admins of %s",
   "choolMgr_confirm_removefrom_fail": "Not withdrawn"}})json";

TEST(BureauAuthGrid, CardsFillARowBetweenItsMarginsWithAtLeastOneColumn) {
    struct Case {
        const char* what;
        // In the first case 1080 less two margins of 30 leaves 1020, which holds three cards of
        // 300. The remaining 120 are shared by the two gaps between them, 60 each.
        float rowWidth, margin, cardWidth;
        // Stays at 1 even for a card that is too wide, has no width or is not a number, so there
        // is always a column to put a card in.
        int columns;
        // A single column has no neighbour to keep away from, so its gap is 0 and not the rest of
        // the row.
        float gap;
    } const cases[] = {
        {"three cards with two gaps", 1080, 30, 300, 3, 60},
        {"exactly one card", 1080, 0, 1080, 1, 0},
        {"a card wider than the row", 500, 20, 900, 1, 0},
        {"a card of no width", 1080, 20, 0, 1, 0},
        {"margins wider than the row", 100, 80, 50, 1, 0},
        {"a card that is not a number", 1080, 20, NAN, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const vqBureauAuthGrid grid(c.rowWidth, c.margin, c.cardWidth);
        EXPECT_EQ(c.columns, grid.columns);
        EXPECT_FLOAT_EQ(c.gap, grid.gap);
        // The last column must have a usable position. A width of NAN is exempt, because it may
        // carry through into the sum.
        EXPECT_TRUE(std::isfinite(grid.CardX(grid.columns - 1)) || std::isnan(c.cardWidth));
    }
    const vqBureauAuthGrid three(1080, 30, 300);
    // The margin of 30, one card of 300 and one gap of 60 make 390.
    EXPECT_FLOAT_EQ(390, three.CardX(1));
    // Rows count from 1, which matches cards() below: it begins at list cell 1, as cell 0 holds no
    // administrators. Index 3 is the first card of row 2.
    std::vector<int> rows;
    for (int index = 0; index < 7; ++index)
        rows.push_back(three.RowOf(index));
    EXPECT_EQ((std::vector<int>{1, 1, 1, 2, 2, 2, 3}), rows) << "seven administrators in rows of 3, 3 and 1";
}

// The Tianhe manager on the administrators of the notices app (1005), opened from the list page's request
// object.
class BureauAuthDetail : public bureautest::BureauFixture {
protected:
    void SetUp() override {
        signInBureauUser(4, kTexts);
        caller = vqSchoolMgrInfo::create();
        // This reference and the one on app are given back at the end of TearDown, so both objects
        // last as long as the pages that were handed them.
        caller->retain();
        app = vqAuthInfo::create();
        app->retain();
        app->appId = 1005;
        app->appName = "Notices";
        server.on("POST", kMembers, jsonReply(R"({"result":0,"data":{"members":[{"id":1001,"name":"Wang"},
            {"id":1003,"name":"Zhao"},{"id":1051,"name":"Ma"}]}})"));
        // The name is made from the id that was asked for, so the text on a card proves whose
        // reply it received: 1003 gives "User 1003".
        server.on("POST", kUserInfo, [](const vqtest::RecordedRequest& request) {
            return jsonReply(R"({"result":0,"data":{"user_info":{"name":"User )" + request.formValue("user_id") +
                             R"("}}})");
        });
    }
    void TearDown() override {
        // The requests on their way hold their pages until they are answered.
        EXPECT_TRUE(harness.stepUntil([] { return vqClassMgrWaiting::Count() == 0; }));
        // The pages go before the objects they were given: an empty scene takes over and a step
        // lets the change happen, and only then are caller and app released.
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        caller->release();
        app->release();
    }
    // The argument is a JSON object from app id to user ids. The platform-wide "admins" list
    // always holds 1051, who must not turn up in the grid or its count unless the app's own entry
    // names him.
    void serveAdmins(const std::string& appAdmins) {
        server.on("POST", kAdmins, jsonReply(R"({"result":0,"data":{"admins":[1051],"appadmins":)" + appAdmins + "}}"));
    }
    // The page, shown, once the platform's administrators have come.
    vqBureauAuthDetailScene* open() {
        // Both marks are taken before the scene is made, because the same caller can serve several
        // pages in one test. Exactly one more request and a changed managers pointer then show
        // that this page's list has come.
        const size_t asked = server.requestsTo(kAdmins).size();
        const vqManagerMngInfo* before = caller->managers;
        cocos2d::CCScene* scene = vqBureauAuthDetailScene::scene(caller, 0, app);
        auto* page = scene ? dynamic_cast<vqBureauAuthDetailScene*>(scene->getUserObject()) : nullptr;
        EXPECT_NE(nullptr, page);
        if (!page)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        EXPECT_TRUE(harness.stepUntil([&] { return server.requestsTo(kAdmins).size() == asked + 1; }));
        EXPECT_EQ(std::to_string(kBureau), server.requestsTo(kAdmins).back().formValue("bureau"));
        // This relies on a reply putting a new object into managers; a list updated in place would
        // never end the wait.
        EXPECT_TRUE(harness.stepUntil([&] { return caller->managers != before; }));
        return page;
    }
    static std::string countOf(vqBureauAuthDetailScene* page) {
        return FindChildAs<CLCText>(page->GetHeader(), "Label_146")->text;
    }
    // The names on the cards of the drawn rows, row by row.
    static std::vector<std::vector<std::string>> cards(vqBureauAuthDetailScene* page) {
        std::vector<std::vector<std::string>> rows;
        CListView* list = page->GetList()->listView;
        // Begins at 1, since the first cell is not a row of cards.
        for (int i = 1; i < list->GetCellCount(); ++i) {
            std::vector<std::string> names;
            cocos2d::CCNode* row = list->GetNodeAt(i);
            // A cell that is not drawn has no node and yields an empty list, so the later rows
            // keep their positions in the result.
            for (int column = 0; row && column < page->Grid().columns; ++column) {
                // A card carries its column as its tag. A row that is not full has no child for
                // the remaining columns, and those are passed over.
                if (auto* card = CLCBase::AsControl(row->getChildByTag(column)))
                    names.push_back(FindChildAs<CLCText>(card, "Label_96_0_0")->text);
            }
            rows.push_back(names);
        }
        return rows;
    }
    // The picker is recognised as the only child of the running scene, unlike the other pages,
    // which are found through the user object. The count is checked first, so objectAtIndex(0) has
    // something to return.
    vqPickerScene* runningPicker() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene && scene->getChildrenCount() == 1 ? dynamic_cast<vqPickerScene*>(
                                                             static_cast<cocos2d::CCNode*>(scene->getChildren()->objectAtIndex(0)))
                                                       : nullptr;
    }

    vqSchoolMgrInfo* caller = nullptr;
    vqAuthInfo* app = nullptr;
    // Declared ahead of chatRegistered, which refers to it and is therefore destroyed first.
    vqtest::RecordingChat chat;
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
};

TEST_F(BureauAuthDetail, TheGridShowsTheAppsAdministratorsWhoseNamesArriveLater) {
    struct Case {
        const char* what;
        // Only the entry "1005" matters to this page. The last case leaves it out and adds the key
        // "x", which is no app id and must not upset the reading.
        std::string appAdmins;
        std::string count;
        // With nobody listed there is nobody to withdraw, so that control is hidden while granting
        // remains possible.
        bool withdraw;
        // Two administrators make two rows of one card, so the page's grid has a single column
        // here.
        std::vector<std::vector<std::string>> rows;
    } const cases[] = {
        {"two administrators", R"({"1005":[1001,1003],"1026":[7]})", "2 people", true, {{"User 1001"}, {"User 1003"}}},
        {"an app without administrators", R"({"1005":[]})", "0 people", false, {}},
        {"an app missing from the list", R"({"1026":[7],"x":[1]})", "0 people", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serveAdmins(c.appAdmins);
        vqBureauAuthDetailScene* page = open();
        ASSERT_NE(nullptr, page);
        EXPECT_EQ("Admins of Notices", page->GetTitle()->text);
        // The count is known as soon as the list arrives, but the names come later in separate
        // replies, so the two are waited for one after the other.
        ASSERT_TRUE(harness.stepUntil([&] { return countOf(page) == c.count; }));
        ASSERT_TRUE(harness.stepUntil([&] { return cards(page) == c.rows; }));
        EXPECT_EQ(c.withdraw, FindChildAs<CLCBase>(page->GetHeader(), "CheckBox_87")->isVisible());
        EXPECT_TRUE(FindChildAs<CLCBase>(page->GetHeader(), "Button_151")->isVisible()) << "granting stays open";
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(BureauAuthDetail, AGrantThroughThePickerMakesTheListPageReloadAndTheGridFollows) {
    serveAdmins(R"({"1005":[1001]})");
    vqBureauAuthDetailScene* page = open();
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(harness.stepUntil([&] { return countOf(page) == "1 people"; }));
    // Cleared after the page has opened, so that a true value at the end can only come from the
    // grant.
    caller->reloadOnEnter = false;

    // False opens the picker for granting. The ids in filterIds are then the ones left out, and
    // onlyListed is off.
    page->openPicker(false);
    harness.step();
    ASSERT_NE(nullptr, runningPicker());
    ASSERT_NE(nullptr, page->Picker());
    EXPECT_EQ(std::vector<int>{1001}, page->Picker()->filterIds) << "the administrators are not offered";
    EXPECT_FALSE(page->Picker()->onlyListed);
    // The picker's callback is called directly, as if the user had confirmed without choosing
    // anybody.
    page->Picker()->onSelected(nullptr, {});
    harness.steps(3);
    EXPECT_TRUE(server.requestsTo(kGrant).empty()) << "an empty choice sends nothing";

    server.on("POST", kGrant, jsonReply(R"({"result":0})"));
    // The longer list has to be ready before the choice is made, because the page reads the
    // administrators again once the grant succeeds.
    serveAdmins(R"({"1005":[1001,1003]})");
    page->Picker()->onSelected(nullptr, {1003});
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kGrant).size() == 1; }));
    const vqtest::RecordedRequest grant = server.requestsTo(kGrant).back();
    EXPECT_EQ(std::to_string(kBureau), grant.formValue("bureau"));
    EXPECT_EQ("1005", grant.formValue("appid"));
    // The chosen ids travel as the text of a JSON array, even when there is only one.
    EXPECT_EQ("[1003]", grant.formValue("userids"));
    ASSERT_TRUE(harness.stepUntil([&] { return countOf(page) == "2 people"; }));
    EXPECT_TRUE(caller->reloadOnEnter) << "the list page asks for its apps again";
}

TEST_F(BureauAuthDetail, AWithdrawalOffersOnlyTheAdministratorsAndAFailureIsTold) {
    serveAdmins(R"({"1005":[1001,1003]})");
    vqBureauAuthDetailScene* page = open();
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(harness.stepUntil([&] { return countOf(page) == "2 people"; }));
    caller->reloadOnEnter = false;
    // True opens the picker for withdrawing, where onlyListed reverses the meaning of filterIds:
    // the same ids are now the only people offered.
    page->openPicker(true);
    harness.step();
    ASSERT_NE(nullptr, page->Picker());
    EXPECT_TRUE(page->Picker()->onlyListed);
    EXPECT_EQ((std::vector<int>{1001, 1003}), page->Picker()->filterIds);

    server.on("POST", kWithdraw, jsonReply(R"({"result":1,"msg":"refused"})"));
    dialogs.boxes.clear();
    page->Picker()->onSelected(nullptr, {1003});
    // The expected text is searched for among the boxes, so another message shown with it does not
    // fail the test.
    ASSERT_TRUE(harness.stepUntil([&] {
        const auto texts = dialogs.boxTexts();
        return std::find(texts.begin(), texts.end(), "Not withdrawn") != texts.end();
    }));
    EXPECT_EQ("[1003]", server.requestsTo(kWithdraw).back().formValue("userids"));
    EXPECT_EQ("2 people", countOf(page)) << "the grid is unchanged";
    // The flag was cleared before the attempt and a refused withdrawal must not set it, as the
    // list page has nothing new to fetch.
    EXPECT_FALSE(caller->reloadOnEnter);
}

TEST_F(BureauAuthDetail, ANameThatComesAfterTheGridWasRebuiltTouchesNoOtherCard) {
    serveAdmins(R"({"1005":[1001,1003]})");
    server.on("POST", kUserInfo, [](const vqtest::RecordedRequest& request) {
        vqtest::CannedReply answer = jsonReply(R"({"result":0,"data":{"user_info":{"name":"Late )" +
                                               request.formValue("user_id") + R"("}}})");
        // The name replies are kept back until server.release(), which lets the grid be rebuilt
        // while they are still on their way.
        answer.holdUntilReleased = true;
        return answer;
    });
    vqBureauAuthDetailScene* page = open();
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(harness.stepUntil([&] { return page->Admins().size() == 2; }));
    // Both name requests must have left before the rebuild; otherwise there would be no late reply
    // for a card that is gone.
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kUserInfo).size() >= 2; }));
    // A grant rebuilt the grid from a new list meanwhile.
    server.on("POST", kAdmins, jsonReply(R"({"result":0,"data":{"admins":[],"appadmins":{"1005":[1051]}}})"));
    // The new list goes through the page's own callback, so the grid is rebuilt as after a grant
    // but without a picker.
    caller->getAdminList(1, kBureau, page, (SEL_CallbackInfo)(&vqBureauAuthDetailScene::onAdminList));
    ASSERT_TRUE(harness.stepUntil([&] { return page->Admins().size() == 1 && page->Admins()[0]->userId == 1051; }));
    // Now the names for 1001, 1003 and 1051 may all come, although only the card of 1051 is left.
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return cards(page) == std::vector<std::vector<std::string>>{{"Late 1051"}}; }));
    // The right name may arrive before the outdated ones. Ten more steps give those the time to
    // overwrite the card, which must still read "Late 1051".
    harness.steps(10);
    EXPECT_EQ(std::vector<std::vector<std::string>>{{"Late 1051"}}, cards(page));
}

TEST_F(BureauAuthDetail, ACardsChatButtonOpensAChatWithThatAdministrator) {
    chat.starts = true;
    serveAdmins(R"({"1005":[1003]})");
    vqBureauAuthDetailScene* page = open();
    ASSERT_NE(nullptr, page);
    // Waiting for the name also makes sure that the row is drawn, so the node fetched from cell 1
    // exists. Tag 0 is the card in its first column.
    ASSERT_TRUE(harness.stepUntil([&] { return cards(page) == std::vector<std::vector<std::string>>{{"User 1003"}}; }));
    CLCBase* card = CLCBase::AsControl(page->GetList()->listView->GetNodeAt(1)->getChildByTag(0));
    ASSERT_NE(nullptr, card);
    tap(card->FindByName("Button_911_0"));
    harness.step();
    EXPECT_EQ(std::vector<int>{1003}, chat.userChats);
}

}  // namespace
