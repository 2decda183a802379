/*
 * Drives the menu of a user's own courses in a running test app, with a fake server that answers
 * and records the requests. The user type and the power scopes in the session decide which entries
 * appear, so tests set them before open() builds the menu. The helpers reach the rows through the
 * global parameter "curlistview" and find them by their shown text. A tap is sent by firing the
 * row's event, and its effect is read from the recorded request or from the last dialog box.
 */
#include "features/mooc/home/CMoocHome.h"
#include "features/mooc/mine/CMoocSelf.h"
#include "features/mooc/mine/CMoocSelfMenuItem.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tests look rows up by these words, so a text changed here has to be changed in the
// expectations as well.
constexpr const char* kSelfTexts = R"({"RscStrings":{"blog_ch_self":"Mine","mooc_m_bought":"Bought",
    "mooc_m_favorite":"Favourites","mooc_m_create":"Made","mooc_m_upload":"Upload",
    "mooc_m_upload_bat":"Upload folder","mooc_t_comm":"Courses: %s","common_me":"My","common_buy":"bought",
    "btntxt_common_favorite":"Favourite","btntxt_common_release":"published","mooc_title":"Online courses"},
    "MsgStrings":{"msg_feature_not_in_version":"%s: not in this version"}})";

class MoocSelfMenu : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // A fatal failure inside a helper only leaves that helper; the wrapper makes SetUp stop
        // too instead of going on with an app that didn't start.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(1002), kSelfTexts));
        // Course lists get an empty but successful reply, since the tests look at what was asked
        // and not at the courses.
        server.on("POST", "/appframework/get", vqtest::jsonReply(R"({"result":0,"data":[]})"));
        server.on("GET", "/ssp/kv/pget.ashx", vqtest::jsonReply(R"({"result":1})"));
    }
    CMoocSelf* open() {
        runScene();
        CMoocSelf* self = CMoocSelf::create(nullptr);
        // Pushed on top of the scene that runScene starts, so popScene has one to go back to.
        cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(self));
        harness.steps(2);
        return self;
    }
    std::vector<CMoocSelfMenuItem*> items() {
        std::vector<CMoocSelfMenuItem*> out;
        // The parameter follows the screen being shown, so this reads whichever list is current.
        // Without a list the loop doesn't run and the result is empty; cells holding another kind
        // of node are skipped.
        auto* list = static_cast<CListView*>(GetGlobalParam("curlistview"));
        for (int i = 0; list && i < list->GetCellCount(); ++i)
            if (auto* row = dynamic_cast<CMoocSelfMenuItem*>(list->GetCellAt(i)->GetNode()))
                out.push_back(row);
        return out;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (CMoocSelfMenuItem* item : items())
            out.push_back(item->text);
        return out;
    }
    // Returns null if no row carries the text. The row belongs to the current list, so look it up
    // again after a change of screen rather than keep the pointer.
    CMoocSelfMenuItem* item(const std::string& text) {
        for (CMoocSelfMenuItem* row : items())
            if (row->text == text)
                return row;
        return nullptr;
    }
    // Taps the entry and returns the one list request the home it opened sent.
    vqtest::RecordedRequest listOf(const std::string& text) {
        // The server keeps the requests of earlier taps, so the wait is for the count to grow and
        // not for it to be above 0.
        const size_t before = server.requestsTo("/appframework/get").size();
        CMoocSelfMenuItem* row = item(text);
        EXPECT_NE(row, nullptr) << text;
        if (row)
            row->event.Fire(CLCBase::kEventItemTouch, row, nullptr);
        EXPECT_TRUE(
            harness.stepUntil([&] { return server.requestsTo("/appframework/get").size() > before; }));
        harness.steps(2);
        // Closes the home the tap opened, which makes the menu's list the current one again for
        // the next call.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
        return server.requestsTo("/appframework/get").back();
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

// The two rules are independent: type 3 adds "Made", and the power adds both upload entries. A
// pupil with the power therefore gets four entries without "Made", and a teacher with it gets all
// five.
TEST_F(MoocSelfMenu, EntriesFollowTheUsersKindAndPower) {
    struct Case {
        const char* name;
        int userType;
        bool power;
        std::vector<std::string> texts;
    } cases[] = {
        {"a pupil", 1, false, {"Bought", "Favourites"}},
        {"a parent", 2, false, {"Bought", "Favourites"}},
        {"a teacher", 3, false, {"Bought", "Favourites", "Made"}},
        {"a pupil with the app's power", 1, true, {"Bought", "Favourites", "Upload", "Upload folder"}},
        {"a manager", 3, true, {"Bought", "Favourites", "Made", "Upload", "Upload folder"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqApp::GetLoginUserInfo()->m_nUserType = c.userType;
        // The session outlives a case, so a power granted by one would otherwise carry over into
        // the next.
        session.appPowerScopes.clear();
        if (c.power)
            session.appPowerScopes[1155] = {};
        open();
        EXPECT_EQ(texts(), c.texts);
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

// The lists share the user_id and differ in their filter: favourites send collect=1, bought
// courses is_buy=1, and made courses neither. Checking the other filters for empty values catches
// one left over from the entry tapped before.
TEST_F(MoocSelfMenu, EachListEntryOpensTheUsersFilteredCourses) {
    vqApp::GetLoginUserInfo()->m_nUserType = 3;
    open();
    const vqtest::RecordedRequest made = listOf("Made");
    EXPECT_EQ(made.formValue("user_id"), "1002");
    EXPECT_EQ(made.formValue("tag"), "35");
    EXPECT_EQ(made.formValue("collect"), "");
    EXPECT_EQ(made.formValue("is_buy"), "");
    const vqtest::RecordedRequest favourites = listOf("Favourites");
    EXPECT_EQ(favourites.formValue("user_id"), "1002");
    EXPECT_EQ(favourites.formValue("collect"), "1");
    EXPECT_EQ(favourites.formValue("tag"), "35");
    const vqtest::RecordedRequest bought = listOf("Bought");
    EXPECT_EQ(bought.formValue("user_id"), "1002");
    EXPECT_EQ(bought.formValue("is_buy"), "1");
    EXPECT_EQ(bought.formValue("collect"), "");
}

TEST_F(MoocSelfMenu, TheUploadEntriesSayTheyAreNotInThisVersion) {
    session.appPowerScopes[1155] = {};
    open();
    for (const char* text : {"Upload", "Upload folder"}) {
        CMoocSelfMenuItem* row = item(text);
        ASSERT_NE(row, nullptr) << text;
        row->event.Fire(CLCBase::kEventItemTouch, row, nullptr);
        harness.steps(2);
        // Ends the test if there is no box, because back() on an empty vector is undefined
        // behaviour.
        ASSERT_FALSE(dialogs.boxTexts().empty());
        EXPECT_EQ(dialogs.boxTexts().back(), std::string(text) + ": not in this version");
    }
}

TEST_F(MoocSelfMenu, TheHomesMyButtonOpensTheMenu) {
    vqApp::GetLoginUserInfo()->m_nUserType = 1;
    runScene();
    cocos2d::CCScene* scene = CMoocHome::scene();
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    harness.steps(3);
    // Relies on CMoocHome::scene() adding the home as the scene's first child; the cast itself
    // checks nothing.
    auto* home = static_cast<CMoocHome*>(scene->getChildren()->objectAtIndex(0));
    // Sends the button's command straight to the home, so the test doesn't depend on where the
    // button is drawn.
    home->OnCommand(CMoocHome::kMyCourses, nullptr, nullptr, nullptr);
    harness.steps(2);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Bought", "Favourites"})) << "the menu is shown, not a box";
}

}  // namespace
