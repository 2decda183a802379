/*
 * Tests the survey list screen with its received, published, drafts and templates tabs, which the
 * tests also address as 1 to 4. Received, published and template pages come from a fake server, so
 * a test sets the reply, opens the list or switches the tab, waits for the request and then steps
 * until the records are drawn. Drafts come from a file in the user's folder. User rights are set
 * up before the list opens, because they decide which tabs it builds. The row tests check the
 * state texts, the prize and cover display and what a tap hands to the next screen.
 */
#include "features/surveys/NewResearchListScene.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchRows.h"
#include "features/surveys/NewResearchScreens.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/surveys/SurveyFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CGradeMenubar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace surveytest;

std::vector<std::string> Names(cocos2d::CCArray* records) {
    std::vector<std::string> names;
    // A null array gives an empty result. The cast relies on the lists holding survey records and
    // nothing else.
    for (unsigned i = 0; records && i < records->count(); ++i)
        names.push_back(static_cast<NewResearchInfo*>(records->objectAtIndex(i))->name);
    return names;
}

class SurveyList : public SurveyFixture {
protected:
    NewResearchListScene* open() { return push<NewResearchListScene>(NewResearchListScene::scene()); }
    // Opens the list as a user who may publish, its received tab loaded.
    NewResearchListScene* openLoaded(const std::string& received) {
        // The reply and the right must be in place before open(), which builds the tabs and starts
        // the first load.
        server.on("POST", kReceived, vqtest::jsonReply(received));
        session.powers[NewResearchListScene::kAppId] = {};
        signInAs(vqtest::SessionUser::teacher(77, "Ms Lane"));
        NewResearchListScene* list = open();
        // This shows that the request was sent, not that its reply was drawn. The wait below
        // covers the reply: either records arrive or the empty panel appears.
        EXPECT_TRUE(waitForRequests(kReceived, 1));
        EXPECT_TRUE(harness.stepUntil(
            [&] { return list->GetRecords(1)->count() > 0 || list->GetEmptyPanel()->isVisible(); }));
        return list;
    }
};

// The app right is enough by itself. Without it, the user needs role 3 and at least one class, so
// role 3 with no class and roles 1 and 2 with classes are turned down. A user without the right
// gets no tab panel and no published list, while the publish button exists but is hidden.
TEST_F(SurveyList, PublishingRightsDecideTabsAndPublishButton) {
    struct Case {
        bool appPower;
        int role;
        int classes;
        bool mayPublish;
    } cases[] = {
        {true, 1, 0, true},   {false, 3, 1, true},  {false, 3, 0, false},
        {false, 1, 2, false}, {false, 2, 1, false},
    };
    server.on("POST", kReceived, vqtest::jsonReply(ListReply("", 0)));
    signInAs(vqtest::SessionUser::teacher(77));
    for (const Case& c : cases) {
        // The rows share the session, so the right granted by an earlier row is removed first.
        session.powers.clear();
        if (c.appPower)
            session.powers[NewResearchListScene::kAppId] = {};
        session.classZoneCount = c.classes;
        app.GetLoginUserInfo()->m_nUserRole = c.role;
        NewResearchListScene* list = open();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->MayPublish(), c.mayPublish) << c.role << "/" << c.classes;
        EXPECT_EQ(named("Panel_64", list) != nullptr, c.mayPublish);
        EXPECT_EQ(named("Button_57", list)->isVisible(), c.mayPublish);
        EXPECT_EQ(list->GetList(2) != nullptr, c.mayPublish);
        // The next row needs a newly opened list.
        harness.director().popScene();
        harness.step();
    }
}

// The template types are asked for first and the received page second. The filter bar is already
// filled at that point, although it has no parent until the templates tab is shown.
TEST_F(SurveyList, FirstEntryBuildsTheFilterThenLoadsTheReceivedPage) {
    NewResearchListScene* list = openLoaded(ListReply(Surveys(1, 2), 2));
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[0].path, kTypes) << "the list waits for the template types";
    const vqtest::RecordedRequest page = server.requestsTo(kReceived)[0];
    EXPECT_EQ(page.formValue("deviceid"), app.GetDeviceName());
    EXPECT_EQ(page.formValue("begin"), "0");
    EXPECT_EQ(page.formValue("count"), "20");
    EXPECT_EQ(Names(list->GetRecords(1)), (std::vector<std::string>{"s1", "s2"}));
    EXPECT_FALSE(list->GetEmptyPanel()->isVisible());
    CGradeMenubar* bar = list->GetFilterBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetItemOptions(0), (std::vector<std::string>{"All", "School", "Home"}));
    EXPECT_EQ(bar->GetItemOptions(2), (std::vector<std::string>{"Newest", "Most used"}));
    EXPECT_EQ(bar->getParent(), nullptr) << "shown only on the templates tab";
}

// Follows one list through its requests. A loaded tab is shown again without asking the server,
// each change in the filter asks for the templates again, and the update flag makes the tabs load
// anew.
TEST_F(SurveyList, TabsRequestTheirPagesOnceUnlessMarked) {
    NewResearchListScene* list = openLoaded(ListReply(Surveys(1, 1), 1));
    server.on("POST", kPublished, vqtest::jsonReply(ListReply(Surveys(5, 1), 1)));
    server.on("POST", kTemplates, vqtest::jsonReply(ListReply(Surveys(9, 1), 1)));
    list->SwitchTab(NewResearchListScene::kPublished);
    ASSERT_TRUE(waitForRequests(kPublished, 1));
    EXPECT_EQ(server.requestsTo(kPublished)[0].formValue("deviceid"), "")
        << "only the received list names the device";
    // A tab left before its page came asks again when it is shown again: this one is loaded first.
    ASSERT_TRUE(
        harness.stepUntil([&] { return list->GetRecords(NewResearchListScene::kPublished)->count() == 1; }));
    list->SwitchTab(NewResearchListScene::kTemplates);
    ASSERT_TRUE(waitForRequests(kTemplates, 1));
    const vqtest::RecordedRequest templates = server.requestsTo(kTemplates)[0];
    EXPECT_EQ(templates.formValue("typeid"), "0");
    EXPECT_EQ(templates.formValue("sorttype"), "0");
    EXPECT_EQ(templates.formValue("ordertype"), "1");
    EXPECT_EQ(list->GetFilterBar()->getParent(), list);
    // Picks School, which has type 7. This also fills the second filter with the kinds below that
    // type, and choosing Canteen there sends 71 in place of 7.
    list->GetFilterBar()->SelectOption(0, 1);
    ASSERT_TRUE(waitForRequests(kTemplates, 2));
    EXPECT_EQ(server.requestsTo(kTemplates)[1].formValue("typeid"), "7");
    EXPECT_EQ(list->GetFilterBar()->GetItemOptions(1), (std::vector<std::string>{"All", "Canteen"}));
    list->GetFilterBar()->SelectOption(1, 1);
    ASSERT_TRUE(waitForRequests(kTemplates, 3));
    EXPECT_EQ(server.requestsTo(kTemplates)[2].formValue("typeid"), "71");
    list->GetFilterBar()->SelectOption(2, 1);
    ASSERT_TRUE(waitForRequests(kTemplates, 4));
    EXPECT_EQ(server.requestsTo(kTemplates)[3].formValue("sorttype"), "1");
    ASSERT_TRUE(harness.stepUntil([&] { return list->GetRecords(4)->count() == 1; }));

    // Both tabs have their records by now, so switching must leave their request counts at 1.
    list->SwitchTab(NewResearchListScene::kReceived);
    list->SwitchTab(NewResearchListScene::kPublished);
    harness.step();
    EXPECT_EQ(server.requestsTo(kReceived).size(), 1u);
    EXPECT_EQ(server.requestsTo(kPublished).size(), 1u);
    // A screen above marks the lists through the published flag; the current tab reloads on return.
    *static_cast<unsigned char*>(GetGlobalParam("ForceUpdate")) = 1;
    // Leaving and entering are called directly, which stands in for another screen that covered
    // the list and closed again.
    list->onExit();
    list->onEnter();
    ASSERT_TRUE(waitForRequests(kPublished, 2));
    // The flag marked this tab as well, but its request goes out when the tab is shown. It starts
    // at 0 again although the tab already holds a record.
    list->SwitchTab(NewResearchListScene::kReceived);
    ASSERT_TRUE(waitForRequests(kReceived, 2));
    EXPECT_EQ(server.requestsTo(kReceived)[1].formValue("begin"), "0");
}

// The bottom spinner stands for a further page. It appears for 20 records out of 45 and not for 3
// out of 3. A reply without a list counts as empty even if it gives a total of 5.
TEST_F(SurveyList, PagingFollowsTheTotalAndStopsAtAnEmptyPage) {
    struct Case {
        std::string firstPage;
        bool emptyShown;
        bool nextPage;
    } cases[] = {
        {ListReply(Surveys(0, 20), 45), false, true},
        {ListReply(Surveys(0, 3), 3), false, false},
        {ListReply("", 0), true, false},
        {R"({"result":0,"data":{"total":5}})", true, false},
        // Nothing but non-objects: next-page loading would ask for the same page forever.
        {ListReply("1,2,3", 50), true, false},
    };
    signInAs(vqtest::SessionUser::pupil(5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstPage);
        // Replaces the reply of the previous row, so it has to come before the list opens.
        server.on("POST", kReceived, vqtest::jsonReply(c.firstPage));
        NewResearchListScene* list = open();
        ASSERT_TRUE(harness.stepUntil(
            [&] { return list->GetRecords(1)->count() > 0 || list->GetEmptyPanel()->isVisible(); }));
        EXPECT_EQ(list->GetEmptyPanel()->isVisible(), c.emptyShown);
        EXPECT_EQ(list->GetList(1)->listView->GetBottomSpinner() != nullptr, c.nextPage);
        harness.director().popScene();
        harness.step();
    }
}

// Two loads of the same tab overlap: the next page is held back by the server while a reload from
// the start is sent. Once both replies are released, the two records of the reload must stand
// alone, without s20 to s39 from the older request.
TEST_F(SurveyList, AReplyOfAnEarlierLoadIsNotDrawn) {
    NewResearchListScene* list = openLoaded(ListReply(Surveys(0, 20), 45));
    vqtest::CannedReply held = vqtest::jsonReply(ListReply(Surveys(20, 20), 45));
    held.holdUntilReleased = true;
    server.on("POST", kReceived, held);
    list->LoadTab(NewResearchListScene::kReceived, false);
    // The second request must have reached the server before the reply is replaced below, or it
    // would get the reply meant for the reload.
    ASSERT_TRUE(waitForRequests(kReceived, 2));
    server.on("POST", kReceived, vqtest::jsonReply(ListReply(Surveys(100, 2), 2)));
    list->LoadTab(NewResearchListScene::kReceived, true);
    ASSERT_TRUE(waitForRequests(kReceived, 3));
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return list->GetRecords(1)->count() == 2; }));
    // These extra steps give the late reply time to arrive, so that it would show up in the names
    // if it were drawn.
    for (int i = 0; i < 10; ++i)
        harness.step();
    EXPECT_EQ(Names(list->GetRecords(1)), (std::vector<std::string>{"s100", "s101"}));
    EXPECT_EQ(server.requestsTo(kReceived)[2].formValue("begin"), "0");
}

// The file keeps drafts in the order of saving and the tab shows them in reverse, leaving out the
// 7. Deleting looks for the questid from the start of the file: the tapped row is "new" with id a,
// and the first entry with id a is "old", so that entry goes.
TEST_F(SurveyList, DraftsShowNewestFirstAndDeleteTheFirstMatch) {
    session.powers[NewResearchListScene::kAppId] = {};
    server.on("POST", kReceived, vqtest::jsonReply(ListReply("", 0)));
    signInAs(vqtest::SessionUser::teacher(77));
    writeUserFile(
        NewResearchListScene::kDraftFile,
        R"({"list":[{"questid":"a","name":"old"},7,{"questid":"b","name":"mid"},{"questid":"a","name":"new"}]})");
    NewResearchListScene* list = open();
    ASSERT_TRUE(waitForRequests(kReceived, 1));
    list->SwitchTab(NewResearchListScene::kDrafts);
    EXPECT_EQ(Names(list->GetRecords(3)), (std::vector<std::string>{"new", "mid", "old"}));
    CLCBase* row = static_cast<CLCBase*>(list->GetList(3)->listView->GetNodeAt(0));
    ASSERT_NE(row, nullptr);
    // The delete button asks first, so the file changes after the box has been answered.
    click(row->FindByName("Button_47"));
    ASSERT_EQ(dialogs.boxTexts().size(), 1u);
    dialogs.press(1000);
    harness.step();
    // The 7 is no draft but stays in the file, since a delete takes out one entry and leaves the
    // others as they are.
    EXPECT_EQ(readUserFile(NewResearchListScene::kDraftFile),
              R"({"list":[7,{"questid":"b","name":"mid"},{"questid":"a","name":"new"}]})");
    EXPECT_EQ(Names(list->GetRecords(3)), (std::vector<std::string>{"new", "mid"}));
}

// The text breaks off inside the first object and cannot be parsed. The tab then has an array
// without records, not a null one, and shows the empty panel.
TEST_F(SurveyList, ACorruptDraftFileCountsAsEmpty) {
    session.powers[NewResearchListScene::kAppId] = {};
    server.on("POST", kReceived, vqtest::jsonReply(ListReply("", 0)));
    signInAs(vqtest::SessionUser::teacher(77));
    writeUserFile(NewResearchListScene::kDraftFile, "{\"list\":[{");
    NewResearchListScene* list = open();
    ASSERT_TRUE(waitForRequests(kReceived, 1));
    list->SwitchTab(NewResearchListScene::kDrafts);
    EXPECT_EQ(list->GetRecords(3)->count(), 0u);
    EXPECT_TRUE(list->GetEmptyPanel()->isVisible());
}

TEST_F(SurveyList, RowTapsHandTheRecordToTheSurveyView) {
    NewResearchListScene* list = openLoaded(ListReply(Surveys(1, 1), 1));
    std::string seenName;
    int seenType = 0;
    // Takes the place of the survey screen and notes what it is given. The parameters have to be
    // read inside the call, because the list removes them afterwards.
    NewResearchScreens::SurveyView() = [&]() -> cocos2d::CCScene* {
        seenName = static_cast<NewResearchInfo*>(GetGlobalParam("NewResearchInfo"))->name;
        seenType = *static_cast<int*>(GetGlobalParam("NewResearchViewType"));
        return cocos2d::CCScene::create();
    };
    CLCListView* view = list->GetList(1);
    view->listView->Fire(CListView::kRowTapped, view->listView->GetNodeAt(0), nullptr);
    // The function holds references to local variables of this test and must be gone before they
    // are.
    NewResearchScreens::SurveyView() = nullptr;
    EXPECT_EQ(seenName, "s1");
    EXPECT_EQ(seenType, 1);
    // Both parameters point to data of the list, so they must not stay behind once the screen has
    // been made.
    EXPECT_EQ(GetGlobalParam("NewResearchInfo"), nullptr);
    EXPECT_EQ(GetGlobalParam("NewResearchViewType"), nullptr);
}

// The window runs from 100 to 200. Its end comes first: at 300 an unanswered survey is finished,
// not unfilled. Inside the window the tab decides: the published tab says that the survey is
// running, and the received tab whether the user has answered.
TEST(SurveyRows, StatesFollowTheTimeWindowAndTheAnswer) {
    struct Case {
        int64_t now;
        int tab;
        bool submitted;
        const char* key;
        cocos2d::ccColor3B colour;
    } cases[] = {
        {300, 1, false, "@labeltxt_research_finished", NewResearchRows::kEndedColour},
        {50, 2, false, "@labeltxt_research_notstarted", NewResearchRows::kRunningColour},
        {150, 2, false, "@labeltxt_research_doing", NewResearchRows::kRunningColour},
        {150, 1, true, "@labeltxt_research_filled", NewResearchRows::kRunningColour},
        {150, 1, false, "@labeltxt_research_notfill", NewResearchRows::kNotAnsweredColour},
    };
    for (const Case& c : cases) {
        NewResearchInfo record;
        record.startTime = 100;
        record.endTime = 200;
        record.userSubmitted = c.submitted;
        cocos2d::ccColor3B colour{};
        EXPECT_STREQ(NewResearchRows::StateKey(record, c.tab, c.now, &colour), c.key);
        EXPECT_EQ(colour.r, c.colour.r) << c.key;
        EXPECT_EQ(colour.g, c.colour.g) << c.key;
    }
}

// The received survey has no cover and a submittype of 2, so its row lacks the picture area and
// shows the anonymous mark. The published one has a cover and a prize with 3 of 10 taken, which
// gives 3/10 and a bar at 30 percent.
TEST_F(SurveyList, RowsShowPrizeCoverAndNamesAsTyped) {
    session.powers[NewResearchListScene::kAppId] = {};
    // The raw string needs its own delimiter j, because the signature ends in a bracket followed
    // by a quote, which would otherwise close the string early.
    server.on(
        "POST", kReceived,
        vqtest::jsonReply(ListReply(R"j({"name":"A","creatorname":"#(U1)","option":{"submittype":2}})j", 1)));
    server.on(
        "POST", kPublished,
        vqtest::jsonReply(ListReply(
            R"({"name":"P","cover":"http://127.0.0.1:1/c.png","option":{"prizecoin":5,"prizetotal":10,"prizecount":3}})",
            1)));
    signInAs(vqtest::SessionUser::teacher(77));
    NewResearchListScene* list = open();
    ASSERT_TRUE(harness.stepUntil([&] { return list->GetRecords(1)->count() == 1; }));
    CLCBase* received = static_cast<CLCBase*>(list->GetList(1)->listView->GetNodeAt(0));
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->FindByName("tupian"), nullptr) << "no cover, no picture area";
    EXPECT_EQ(dynamic_cast<CLCText*>(received->FindByName("fabu"))->text, "By #(U1)")
        << "a signature is not a name code";
    EXPECT_TRUE(received->FindByName("niming")->isVisible());
    list->SwitchTab(NewResearchListScene::kPublished);
    ASSERT_TRUE(harness.stepUntil([&] { return list->GetRecords(2)->count() == 1; }));
    CLCBase* published = static_cast<CLCBase*>(list->GetList(2)->listView->GetNodeAt(0));
    ASSERT_NE(published, nullptr);
    EXPECT_NE(published->FindByName("tupian"), nullptr);
    CLCBase* texts = published->FindByName("wenzi");
    EXPECT_EQ(dynamic_cast<CLCText*>(texts->FindByName("Labe"))->text, "3/10");
    EXPECT_EQ(dynamic_cast<CLCProgress*>(texts->FindByName("ProgressBar"))->GetPercent(), 30);
    // The picture area and the prize add to the height, so rows in the lists are not all equally
    // tall.
    EXPECT_GT(published->getContentSize().height, received->getContentSize().height);
}

}  // namespace
