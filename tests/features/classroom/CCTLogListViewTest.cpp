/*
 * Drives the paged list of classroom records, and the class honour list that wraps the same view,
 * against a fake server. The fixture signs in a teacher, answers the page request with canned
 * records and keeps the comment blocks the list asks for. A test puts a list on the running scene,
 * steps frames until the reply has been handled, and then compares requests, rows, dialogs and
 * heights. The canned reply ignores the page number, so a second page repeats the first unless a
 * test replaces the reply.
 */
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classroom/logs/CCTLogBase.h"
#include "features/classroom/logs/CCTLogHonourList.h"
#include "features/classroom/logs/CCTLogListView.h"
#include "features/classroom/logs/CLCCTLogCell.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/FakeHttpServer.h"
#include "testing/FakeScreenState.h"
#include "testing/RecordingComments.h"
#include "testing/ScopedService.h"
#include "testing/ScopedTimeZone.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kPagePath = "/classtools/rest/blog/gettalent.ashx";
constexpr const char* kDeletePath = "/classtools/rest/blog/removetalent.ashx";
constexpr int kMe = 1001;

// A random pick stored by the service.
std::string PickElement(int talentId, int authorId = 7) {
    // The title is itself JSON text inside a JSON string, hence the escaped quotes. The element
    // opens with a brace at index 0, and a test relies on that to insert another member at index
    // 1.
    return R"({"talent_id": )" + std::to_string(talentId) + R"(, "user_id": )" + std::to_string(authorId) +
           R"(, "class_id": 3, "tag": 32, "title": "{\"ids\":[4]}"})";
}

class LogListView : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        startSignedIn(app, server, vqtest::SessionUser::teacher(kMe).inSchool(501));
        server.on("POST", kPagePath,
                  vqtest::jsonReply(R"({"result": 0, "data": [)" + PickElement(90) + "," + PickElement(91) +
                                    "," + PickElement(90) + "]}"));
    }

    // A list on the running scene, which asks for its first page as it enters.
    CCTLogListView* ShowList(const CCTLogListParam& param) {
        CCTLogListView* list = CCTLogListView::create();
        EXPECT_TRUE(list->Init(cocos2d::CCSize(700, 900), param));
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(list);
        return list;
    }

    // Not requesting is also true of a list that has not asked yet, so the page count is checked
    // as well. Both must hold before the rows are read.
    bool AwaitReply(CCTLogListView* list, size_t pages) {
        return harness.stepUntil([&] { return !list->IsRequesting() && list->PagesLoaded() == int(pages); });
    }

    // The talent ids of the rows, top to bottom, each followed by "c" for a comment bar.
    static std::vector<std::string> RowKinds(CCTLogListView* list) {
        std::vector<std::string> kinds;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            cocos2d::CCNode* row = list->GetCellAt(i)->GetData()->GetNode();
            // A comment bar carries the same tag as the record above it, so the tag alone cannot
            // tell them apart. The type does: a row that is not a CLCCTLogCell counts as a bar,
            // and record 90 with its bar reads as 90, 90c.
            kinds.push_back(std::to_string(row->getTag()) + (dynamic_cast<CLCCTLogCell*>(row) ? "" : "c"));
        }
        return kinds;
    }
    // An outer list on the running scene, as an embedding screen holds it.
    static CLCListView* MakeHost() {
        CLCListView* host = CLCListView::create();
        host->InitList(1, 0, "host", cocos2d::CCPointZero, cocos2d::CCSize(700, 900));
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(host);
        return host;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::FakeDownloadImageNodes pictures;
    vqtest::RecordingComments comments;
    vqtest::ScopedService<vqCommentServices> commentsRegistered{comments};
};

TEST_F(LogListView, PagesAskOnlyForTheSetFiltersAndRepeatedRecordsAddNoRow) {
    CCTLogListParam param;
    // The class id 0 stands for no class and must not reach the request: {3, 0, 5} goes out as
    // [3,5].
    param.classIds = {3, 0, 5};
    param.tag = 316;
    CCTLogListView* list = ShowList(param);
    ASSERT_TRUE(AwaitReply(list, 1));
    EXPECT_EQ(list->GetCellCount(), 2);

    // Firing the event by hand asks for the next page. Its reply repeats records 90 and 91, so the
    // page count rises to 2 while the row count stays.
    list->Fire(CListView::kShowNext, nullptr, nullptr);
    ASSERT_TRUE(AwaitReply(list, 2));
    EXPECT_EQ(list->GetCellCount(), 2);

    const std::vector<vqtest::RecordedRequest> sent = server.requestsTo(kPagePath);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].form,
              (vqtest::NameValues{
                  {"class_id", "[3,5]"}, {"tag", "316"}, {"page_index", "1"}, {"page_size", "20"}}));
    EXPECT_EQ(sent[1].form.at(2), (std::pair<std::string, std::string>{"page_index", "2"}));
}

TEST_F(LogListView, AskingAgainWhileARequestRunsDoesNothing) {
    CCTLogListView* list = ShowList(CCTLogListParam());
    list->Fire(CListView::kShowNext, nullptr, nullptr);
    list->RequestPage(true);
    ASSERT_TRUE(AwaitReply(list, 1));
    EXPECT_EQ(server.requestsTo(kPagePath).size(), 1u);
}

TEST_F(LogListView, WithCommentsEveryRecordGetsABarAndOnlyItsAuthorMayDeleteIt) {
    vqtest::ScopedTimeZone utc("UTC");
    std::string timed = PickElement(91);
    // Puts the time right after the opening brace of record 91. With the zone set to UTC the local
    // offset is zero, so 1798700000 shows as 2026-12-31 06:53:20 whatever zone the machine has.
    timed.insert(1, R"("in_time": 1798700000, )");
    server.on("POST", kPagePath,
              vqtest::jsonReply(R"({"result": 0, "data": [)" + PickElement(90, kMe) + "," + timed + "]}"));
    CCTLogListParam param;
    param.comments = 1;
    CCTLogListView* list = ShowList(param);
    ASSERT_TRUE(AwaitReply(list, 1));
    EXPECT_EQ(RowKinds(list), (std::vector<std::string>{"90", "90c", "91", "91c"}));
    ASSERT_EQ(comments.blocks.size(), 2u);
    EXPECT_EQ(comments.blocks[0].appId, CCTLogListView::kCommentApp);
    EXPECT_EQ(comments.blocks[0].contentId, "90");
    // The two masks differ in their lowest bit: 0x15 is 0x14 plus 1. Record 90 is the user's own
    // and has the bit, which allows the delete, and record 91 by author 7 lacks it.
    EXPECT_EQ(comments.blocks[0].featureMask, 0x15);
    EXPECT_EQ(comments.blocks[1].featureMask, 0x14);
    EXPECT_EQ(comments.blocks[1].authorId, 7);
    EXPECT_EQ(comments.blocks[0].publishTime, "") << "a record without a time shows none";
    EXPECT_EQ(comments.blocks[1].publishTime, "2026-12-31 06:53:20");
}

TEST_F(LogListView, ACommentBarStartsUnderTheTextColumnOfItsRow) {
    struct Case {
        const char* name;
        float scale;
        // The expected values fit 140 times the scale plus a fixed 23. Scale 0.5 gives 70 + 23 =
        // 93 and scale 1.5 gives 210 + 23 = 233, so the thirtieth of the width does not scale.
        float expectedLeft;
    };
    // The list is 700 wide, so a thirtieth of it is 23.33: the margin keeps whole points only.
    const Case cases[] = {
        {"design scale 1", 1, 163},
        {"a smaller window", 0.5f, 93},
        {"a larger window", 1.5f, 233},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqtest::FakeScreenState screenState;
        screenState.designScale = c.scale;
        vqtest::ScopedService<vqScreenStateServices> registered{screenState};
        comments.blocks.clear();
        CCTLogListParam param;
        param.comments = 1;
        CCTLogListView* list = ShowList(param);
        ASSERT_TRUE(AwaitReply(list, 1));
        ASSERT_FALSE(comments.blocks.empty());
        EXPECT_FLOAT_EQ(comments.blocks[0].leftMargin, c.expectedLeft);
        EXPECT_FLOAT_EQ(comments.blocks[0].rightMargin, 0) << "the bar runs to the row's right edge";
        EXPECT_FLOAT_EQ(comments.blocks[0].width, 700);
        list->removeFromParent();
    }
}

TEST_F(LogListView, ADeleteRemovesBothRowsOnlyWhenTheServiceTakesItAndAHostShowsTheList) {
    struct Case {
        const char* name;
        const char* reply;
        // Whether the list is given the outer list and container it is embedded in. Without them
        // the rows stay even when the service has accepted the delete.
        bool hosted;
        std::vector<std::string> rowsAfter;
        std::vector<std::string> boxesAfter;
    };
    const Case cases[] = {
        {"accepted", R"({"result": 0})", true, {"91", "91c"}, {"@share_delete_confirm"}},
        {"refused",
         R"({"result": 3, "msg": "no"})",
         true,
         {"90", "90c", "91", "91c"},
         {"@share_delete_confirm", "@msg_share_delete_failed"}},
        {"accepted without a host",
         R"({"result": 0})",
         false,
         {"90", "90c", "91", "91c"},
         {"@share_delete_confirm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.on("POST", kPagePath,
                  vqtest::jsonReply(R"({"result": 0, "data": [)" + PickElement(90, kMe) + "," +
                                    PickElement(91) + "]}"));
        server.on("GET", kDeletePath, vqtest::jsonReply(c.reply));
        CCTLogListParam param;
        param.comments = 1;
        CLCListView* host = MakeHost();
        CLCListView* container = MakeHost();
        if (c.hosted) {
            param.hostList = host;
            param.hostContainer = container;
            param.viewSize = cocos2d::CCSize(700, 900);
        }
        CCTLogListView* list = ShowList(param);
        ASSERT_TRUE(AwaitReply(list, 1));
        // The server keeps the requests of earlier cases, so a new delete shows as a count above
        // this one, not as a count of one.
        const size_t deletesBefore = server.requestsTo(kDeletePath).size();
        dialogs.boxes.clear();
        // Row 0 is record 90 and row 1 its comment bar. The delete starts from the bar, which
        // raises the event that the list answers with a confirm box.
        cocos2d::CCNode* bar = list->GetCellAt(1)->GetData()->GetNode();
        static_cast<CLCBase*>(bar)->event.Fire(vqCommentServices::kEventDeleteContent, nullptr, nullptr);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        dialogs.press(1000);
        ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kDeletePath).size() > deletesBefore; }));
        // The request reaching the server is not yet the end: the rows and the failure box change
        // when the reply is handled, and the waiting sign going away marks that moment.
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        EXPECT_EQ(server.requestsTo(kDeletePath).back().query, "talent_id=90");
        EXPECT_EQ(RowKinds(list), c.rowsAfter);
        EXPECT_EQ(dialogs.boxTexts(), c.boxesAfter);
        list->removeFromParent();
    }
}

TEST_F(LogListView, TheClassHonourListPagesForItsHostAndIsAsHighAsItsRows) {
    CCTLogHonourList honours(700);
    int pagesHeard = 0;
    honours.onPageLoaded = [&] { ++pagesHeard; };
    EXPECT_FALSE(honours.LoadPage(true)) << "no class yet";
    honours.SetClass(601);
    CLCListView* host = MakeHost();
    host->listView->AddNode(honours.GetNode());
    honours.LoadPage(true);
    honours.LoadPage(true);
    ASSERT_TRUE(harness.stepUntil([&] { return pagesHeard == 1; }));
    ASSERT_EQ(server.requestsTo(kPagePath).size(), 1u) << "one ask while a page is on its way";
    EXPECT_EQ(server.requestsTo(kPagePath)[0].form,
              (vqtest::NameValues{
                  {"class_id", "[601]"}, {"tag", "316"}, {"page_index", "1"}, {"page_size", "20"}}));
    EXPECT_EQ(honours.GetItemCount(), 2);
    // Two records on a page of twenty do not end the list. Paging stops when a page comes back
    // with no records, as the empty reply further down shows.
    EXPECT_TRUE(honours.HasMorePages());

    // Two records, each with its comment bar, stacked without a gap: the host scrolls them.
    auto* view = static_cast<CCTLogListView*>(honours.GetNode());
    ASSERT_EQ(view->GetCellCount(), 4);
    float rows = 0;
    for (int i = 0; i < view->GetCellCount(); ++i)
        rows += view->GetCellAt(i)->GetData()->GetNode()->getContentSize().height;
    EXPECT_GT(rows, 1);
    EXPECT_NEAR(view->getViewSize().height, rows, 0.5);
    EXPECT_EQ(view->getViewSize().width, 700);

    // A comment bar that grows (its comments came) makes the list as much taller, and the host hears of it.
    auto* bar = static_cast<CLCBase*>(view->GetCellAt(1)->GetData()->GetNode());
    // The size is set before the event is fired, since the list measures its rows again when it
    // hears the event.
    bar->setContentSize(cocos2d::CCSize(bar->getContentSize().width, bar->getContentSize().height + 50));
    bar->event.Fire(vqCommentServices::kEventResized, nullptr, nullptr);
    // The callback also reports a changed height, so the count goes up without a new page.
    EXPECT_EQ(pagesHeard, 2);
    EXPECT_NEAR(view->getViewSize().height, rows + 50, 0.5);

    server.on("POST", kPagePath, vqtest::jsonReply(R"({"result": 0, "data": []})"));
    // False asks for the page after the last one loaded, where true starts from page 1. An empty
    // page adds nothing and keeps the two records already shown.
    EXPECT_TRUE(honours.LoadPage(false));
    ASSERT_TRUE(harness.stepUntil([&] { return pagesHeard == 3; }));
    EXPECT_FALSE(honours.HasMorePages());
    EXPECT_EQ(honours.GetItemCount(), 2);
    EXPECT_EQ(server.requestsTo(kPagePath).back().form.at(2),
              (std::pair<std::string, std::string>{"page_index", "2"}));

    honours.SetClass(602);
    EXPECT_EQ(honours.GetItemCount(), 0) << "another class starts with no rows";
    // The host still holds the node of the honour list, so it leaves the scene before honours goes
    // out of scope.
    host->removeFromParent();
}

TEST_F(LogListView, TheClassHonourListTakesTheWidthItsHostListsItAt) {
    CCTLogHonourList honours(700);
    int pagesHeard = 0;
    honours.onPageLoaded = [&] { ++pagesHeard; };
    CLCListView* host = MakeHost();
    host->listView->AddNode(honours.GetNode());
    auto* view = static_cast<CCTLogListView*>(honours.GetNode());
    for (const float width : {520.0f, 640.0f}) {
        SCOPED_TRACE(width);
        honours.SetWidth(width);
        honours.SetClass(601);
        honours.LoadPage(true);
        // The capture copies the count when the lambda is made, so the wait ends at the next
        // callback, whichever round this is.
        ASSERT_TRUE(harness.stepUntil([&, heard = pagesHeard] { return pagesHeard > heard; }));
        EXPECT_EQ(view->getViewSize().width, width);
        ASSERT_GT(view->GetCellCount(), 0);
        for (int i = 0; i < view->GetCellCount(); ++i)
            EXPECT_LE(view->GetCellAt(i)->GetData()->GetNode()->getContentSize().width, width) << "row " << i;
    }
    host->removeFromParent();
}

TEST_F(LogListView, ADeleteInTheClassHonourListTakesItsRowsOffAndTheHostHearsOfIt) {
    server.on("POST", kPagePath,
              vqtest::jsonReply(R"({"result": 0, "data": [)" + PickElement(90, kMe) + "," + PickElement(91) +
                                "]}"));
    server.on("GET", kDeletePath, vqtest::jsonReply(R"({"result": 0})"));
    CCTLogHonourList honours(700);
    int pagesHeard = 0;
    honours.onPageLoaded = [&] { ++pagesHeard; };
    honours.SetClass(601);
    CLCListView* host = MakeHost();
    host->listView->AddNode(honours.GetNode());
    honours.LoadPage(true);
    ASSERT_TRUE(harness.stepUntil([&] { return pagesHeard == 1; }));
    auto* view = static_cast<CCTLogListView*>(honours.GetNode());
    const float heightBefore = view->getViewSize().height;

    dialogs.boxes.clear();
    static_cast<CLCBase*>(view->GetCellAt(1)->GetData()->GetNode())
        ->event.Fire(vqCommentServices::kEventDeleteContent, nullptr, nullptr);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    dialogs.press(1000);
    // The same callback that reports a page reports the removal. Waiting for it makes sure the
    // reply of the service has been handled before the rows are read.
    ASSERT_TRUE(harness.stepUntil([&] { return pagesHeard == 2; }));
    EXPECT_EQ(server.requestsTo(kDeletePath).back().query, "talent_id=90");
    EXPECT_EQ(RowKinds(view), (std::vector<std::string>{"91", "91c"}));
    EXPECT_EQ(honours.GetItemCount(), 1);
    EXPECT_LT(view->getViewSize().height, heightBefore) << "the list is as high as the rows left";
    host->removeFromParent();
}

}  // namespace
