/*
 * Runs the received and sent homework lists against a fake HTTP server and checks which requests
 * they send, which rows they show and what opening a homework does. A test signs in, fills the
 * page map, adds a list to the running scene, steps the app until loading ends, then compares the
 * recorded requests and row titles. Sign-in has to come first, because it creates the scene the
 * list is added to. Replies come from a map shared by the test and the server handler under one
 * mutex. The screen factories are swapped for recorders, so an opened homework is seen as a record
 * pointer instead of a real view.
 */
#include "features/homework_v1/lists/CRHWListView.h"
#include "features/homework_v1/lists/CSHWListView.h"

#include "app/public/CFriendUserInfo.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "features/homework_v1/HWV1Screens.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "features/homework_v1/records/CRHWInfo.h"
#include "features/homework_v1/records/CSHWInfo.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/homework_v1/HWTestTexts.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Builds one received entry as raw JSON. The name is the id with "HW " in front, which Titles
// relies on to find title rows. The class is fixed at 7, so a detail reply has to list class 7 to
// match the record.
std::string Received(const std::string& id, int stu, int inTime, int behf = 8, int submitted = 0) {
    return R"({"hw_id":")" + id + R"(","hw_name":"HW )" + id + R"(","class_id":7,"stu_id":)" + std::to_string(stu) +
           R"(,"in_time":)" + std::to_string(inTime) + R"(,"tag_behf":)" + std::to_string(behf) +
           R"(,"time_submit":)" + std::to_string(submitted) + "}";
}

// Joins the entries unquoted, so a test can slip in an element that is no object, such as "5". An
// empty vector gives a valid reply with an empty array.
std::string Page(const std::vector<std::string>& entries) {
    std::string body = R"({"result":0,"hw_array":[)";
    for (size_t i = 0; i < entries.size(); ++i)
        body += (i ? "," : "") + entries[i];
    return body + "]}";
}

// Serves the pages the test sets, by page number and class, recording every request.
class HWLists : public vqtest::SignedInScreenFixture {
protected:
    // Both list addresses share one handler, so a page set by a test answers whichever list asks
    // for it.
    void SetUp() override {
        for (const char* path : {"/hw2/list_hw.ashx", "/hw2/list_check.ashx"})
            server.on("GET", path, [this](const vqtest::RecordedRequest& request) {
                std::lock_guard<std::mutex> lock(mutex);
                // The key is page, slash, class: "1/21" for page 1 of class 21, and "1/" when the
                // request names no class.
                const std::string key = request.queryValue("page") + "/" + request.queryValue("class_id");
                auto found = pages.find(key);
                // A page nobody set is answered as a successful empty page, so tests set just the
                // pages they care about.
                vqtest::CannedReply reply = vqtest::jsonReply(found != pages.end() ? found->second : Page({}));
                // Only the reply whose key equals holdKey waits for server.release(). A key always
                // contains a slash, so a holdKey left unset holds nothing back.
                reply.holdUntilReleased = holdKey == key;
                return reply;
            });
        // The record has to be read inside the factory: the global parameter is expected to be
        // null again once the opening is over.
        HWV1Screens::Get().pupilView = [this]() -> cocos2d::CCScene* {
            shownRecords.push_back(static_cast<CHWInfo*>(GetGlobalParam("HomeWorkInfo")));
            return cocos2d::CCScene::create();
        };
    }
    // The factories capture the fixture or a test's local variables, while the screens object is
    // global. Resetting it keeps a later test from calling a lambda whose captures are gone.
    void TearDown() override { HWV1Screens::Get() = HWV1Screens(); }

    // A failed sign-in returns before the scene is set. Callers wrap this in
    // ASSERT_NO_FATAL_FAILURE as well, because a fatal failure in a helper ends just the helper
    // and not the test.
    void signIn(const vqtest::SessionUser& user) {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user));
        scene = runScene();
    }
    void setPage(const std::string& key, const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex);
        pages[key] = body;
    }
    // Returns the list with its own type, so a test can create, attach and keep it in one line.
    // Needs the scene that signIn sets.
    template <class List>
    List* show(List* list) {
        EXPECT_NE(list, nullptr);
        scene->addChild(list);
        return list;
    }
    bool replied(const std::string& path, size_t count) {
        return server.waitForRequests(0) && harness.stepUntil([&] { return server.requestsTo(path).size() >= count; });
    }
    // Steps until no list request is on its way.
    void settle(CHWPageListView* list) {
        // Page loads and detail requests are tracked apart, so both must be idle. The two extra
        // steps give the list time to lay out its rows before a test reads them.
        ASSERT_TRUE(harness.stepUntil([&] { return !list->load.IsLoading() && list->pendingRequests == 0; }));
        harness.steps(2);
    }
    // Reads titles in row order from what is displayed, not from the records, so it also proves
    // sorting and row placement. Rows of other kinds drop out through the cast or the prefix test.
    static std::vector<std::string> Titles(CListView* list) {
        std::vector<std::string> titles;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* text = dynamic_cast<CLCText*>(list->GetNodeAt(i));
            // A sent homework's title goes on with its time in parentheses.
            if (text && text->text.rfind("HW ", 0) == 0)
                titles.push_back(text->text.substr(0, text->text.find('(')));
        }
        return titles;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    HWTestTexts texts;
    cocos2d::CCScene* scene = nullptr;
    std::mutex mutex;
    std::map<std::string, std::string> pages;
    // Set before the list is shown, since the handler compares it at the moment the request
    // arrives.
    std::string holdKey;
    std::vector<CHWInfo*> shownRecords;
};

TEST_F(HWLists, TheReceivedListLoadsPagesOfTwentyNewestFirstAndDropsDuplicates) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::pupil(40)));
    // Of these four elements two survive: "5" is no object, and "A" repeats "a" because ids are
    // compared without regard to case. The later time 2000 puts b ahead of a.
    setPage("1/", Page({Received("a", 40, 1000), "5", Received("b", 40, 2000), Received("A", 40, 1000)}));
    setPage("2/", Page({Received("b", 40, 2000), Received("c", 40, 500)}));
    CRHWListView* list = show(CRHWListView::create(cocos2d::CCSize(1080, 1600)));
    ASSERT_NO_FATAL_FAILURE(settle(list));
    auto first = server.requestsTo("/hw2/list_hw.ashx");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].queryValue("page"), "1");
    EXPECT_EQ(first[0].queryValue("page_size"), "20");
    EXPECT_EQ(Titles(list), (std::vector<std::string>{"HW b", "HW a"}));

    // False asks for the following page and keeps the rows already there. Page 2 repeats b and
    // adds c with time 500, so the list ends with three records, c last.
    list->LoadPage(false);
    ASSERT_NO_FATAL_FAILURE(settle(list));
    ASSERT_EQ(server.requestsTo("/hw2/list_hw.ashx").size(), 2u);
    EXPECT_EQ(server.requestsTo("/hw2/list_hw.ashx")[1].queryValue("page"), "2");
    EXPECT_EQ(Titles(list), (std::vector<std::string>{"HW b", "HW a", "HW c"}));
    EXPECT_EQ(list->GetRecords()->count(), 3u);
}

TEST_F(HWLists, AnEmptyFirstPageLeavesTheListEmpty) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::pupil(40)));
    CRHWListView* list = show(CRHWListView::create(cocos2d::CCSize(1080, 1600)));
    ASSERT_NO_FATAL_FAILURE(settle(list));
    EXPECT_EQ(list->GetRecords()->count(), 0u);
    // An empty page still counts as loaded, which separates "nothing there" from "not loaded yet".
    EXPECT_EQ(list->pagesLoaded, 1);
}

TEST_F(HWLists, AParentsTwoChildrenSeeOneHomeworkTwiceEachWithItsReceiverLine) {
    // The relation has to be in place before sign-in so that pupils 40 and 41 are the parent's
    // children when the list loads.
    session.addFriend(40, CFriendUserInfo::kRelModeClass);
    session.addFriend(41, CFriendUserInfo::kRelModeClass);
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::parent(9)));
    // The ids are equal and just the pupil differs, so a duplicate is decided by homework and
    // pupil together. Dropping by id alone would lose the second child's entry.
    setPage("1/", Page({Received("h", 40, 1000, 9), Received("h", 41, 1000, 9)}));
    CRHWListView* list = show(CRHWListView::create(cocos2d::CCSize(1080, 1600)));
    ASSERT_NO_FATAL_FAILURE(settle(list));
    EXPECT_EQ(Titles(list), (std::vector<std::string>{"HW h", "HW h"}));
    // Each homework's rows stay together: title, details, receiver, progress, spacer.
    std::vector<void*> owners;
    for (int i = 0; i < list->GetCellCount(); ++i)
        owners.push_back(list->GetNodeAt(i)->getUserData());
    // Two homework with five rows each. A pupil's own list has four rows per homework, as the
    // receiver row is missing there.
    ASSERT_EQ(owners.size(), 10u);
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(owners[i], owners[0]) << i;
        EXPECT_EQ(owners[5 + i], owners[5]) << i;
    }
    EXPECT_NE(owners[0], owners[5]);
}

TEST_F(HWLists, RowsOfTwoHomeworkSentInTheSameSecondDoNotMix) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::pupil(40)));
    std::vector<std::string> entries;
    // The six entries share one time, so ordering rows by time alone could interleave them. The
    // owner pointer in each cell's user data shows whether they stayed grouped.
    for (int i = 0; i < 6; ++i)
        entries.push_back(Received("s" + std::to_string(i), 40, 1000));
    setPage("1/", Page(entries));
    CRHWListView* list = show(CRHWListView::create(cocos2d::CCSize(1080, 1600)));
    ASSERT_NO_FATAL_FAILURE(settle(list));
    ASSERT_EQ(list->GetCellCount(), 6 * 4);
    for (int i = 0; i < list->GetCellCount(); ++i)
        EXPECT_EQ(list->GetNodeAt(i)->getUserData(), list->GetNodeAt(i / 4 * 4)->getUserData()) << i;
}

TEST_F(HWLists, OpeningAHandedInHomeworkWaitsForItsDetailAndAnswersAndOpensOnce) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::pupil(40)));
    // The space in the id checks that it survives the query string. The nonzero submit time makes
    // this a handed-in homework, which needs the pupil's answers besides the detail.
    setPage("1/", Page({Received("x y", 40, 1000, 8, 1500)}));
    server.on("GET", "/hw2/list_view_hw.ashx",
              vqtest::jsonReply(R"({"result":0,"hw_class_array":[{"class_id":7,"cnt_stu":3}],)"
                                R"("item_array":[{"item_id":1,"item_type":4,"correct_answer":"1"}]})"));
    // The trailing 3 is no object and must not spoil the answer that comes before it.
    server.on("GET", "/hw2/list_view_hw_stu_item.ashx",
              vqtest::jsonReply(R"({"result":0,"item_array":[{"item_id":1,"answer_options":"2"},3]})"));
    CRHWListView* list = show(CRHWListView::create(cocos2d::CCSize(1080, 1600)));
    ASSERT_NO_FATAL_FAILURE(settle(list));
    auto* record = static_cast<CRHWInfo*>(list->GetRecords()->objectAtIndex(0));

    ASSERT_TRUE(list->OpenHomework(record));
    // While the first opening is still waiting, a second one is refused. Otherwise the view would
    // open twice.
    EXPECT_FALSE(list->OpenHomework(record));
    ASSERT_NO_FATAL_FAILURE(settle(list));
    ASSERT_EQ(server.requestsTo("/hw2/list_view_hw.ashx").size(), 1u);
    auto detail = server.requestsTo("/hw2/list_view_hw.ashx")[0];
    EXPECT_EQ(detail.queryValue("hw_id"), "x y");
    EXPECT_EQ(detail.queryValue("class_id"), "7");
    auto answers = server.requestsTo("/hw2/list_view_hw_stu_item.ashx");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].queryValue("user_id"), "40");
    ASSERT_EQ(shownRecords.size(), 1u);
    EXPECT_EQ(shownRecords[0], record);
    auto* item = static_cast<CHWItemInfo*>(record->items->objectAtIndex(0));
    // Options count from zero: "2" is the third one, shown as C. The correct answer in the detail
    // is "1", so the text can't have come from there.
    EXPECT_EQ(item->GetMyAnswerText(), "C");
    EXPECT_EQ(item->answerUserId, 40);
    EXPECT_EQ(GetGlobalParam("HomeWorkInfo"), nullptr);

    // Opened again, nothing is fetched and the view shows the same record.
    ASSERT_TRUE(list->OpenHomework(record));
    EXPECT_EQ(server.requestsTo("/hw2/list_view_hw.ashx").size(), 1u);
    EXPECT_EQ(shownRecords.size(), 2u);
}

TEST_F(HWLists, AFailedDetailOpensNothingAndLetsTheHomeworkBeOpenedAgain) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::pupil(40)));
    setPage("1/", Page({Received("h", 40, 1000)}));
    // The reply says result 0 but lists class 8, while the record belongs to class 7. It is
    // therefore treated as a failure even though the request itself succeeded.
    server.on("GET", "/hw2/list_view_hw.ashx",
              vqtest::jsonReply(R"({"result":0,"hw_class_array":[{"class_id":8}],"item_array":[{"item_id":1}]})"));
    CRHWListView* list = show(CRHWListView::create(cocos2d::CCSize(1080, 1600)));
    ASSERT_NO_FATAL_FAILURE(settle(list));
    auto* record = static_cast<CRHWInfo*>(list->GetRecords()->objectAtIndex(0));
    ASSERT_TRUE(list->OpenHomework(record));
    ASSERT_NO_FATAL_FAILURE(settle(list));
    EXPECT_TRUE(shownRecords.empty());
    // The opening record has to be cleared on failure, because while one is being opened the next
    // call returns false.
    EXPECT_EQ(list->OpeningRecord(), nullptr);
    EXPECT_TRUE(list->OpenHomework(record));
}

// Sent entries carry no class or pupil, unlike received ones, but keep the "HW " name prefix for
// Titles.
std::string Sent(const std::string& id, int inTime) {
    return R"({"hw_id":")" + id + R"(","hw_name":"HW )" + id + R"(","owner_user":0,"cnt_stu":5,"cnt_class":1,)" +
           R"("in_time":)" + std::to_string(inTime) + "}";
}

TEST_F(HWLists, TheSentListAsksWithItsFiltersInOrder) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::teacher(7)));
    struct Case {
        int school, klass, user;
        bool delayed;
        const char* query;
    } cases[] = {
        {0, 0, 0, false, "page=1&page_size=20"},
        {3, 12, 4, true, "page=1&page_size=20&delay=1&user_id=4&class_id=12&school_id=3"},
        {0, 12, 0, false, "page=1&page_size=20&class_id=12"},
    };
    size_t seen = 0;
    for (const Case& c : cases) {
        CSHWListView* list = show(CSHWListView::create(cocos2d::CCSize(1080, 1600), c.school, c.klass, c.user, c.delayed));
        ASSERT_NO_FATAL_FAILURE(settle(list));
        auto requests = server.requestsTo("/hw2/list_check.ashx");
        // The server keeps requests over the whole loop, so the expected count grows by one per
        // case. Removing each list keeps it from adding to the next count.
        ASSERT_EQ(requests.size(), ++seen);
        EXPECT_EQ(requests.back().query, c.query);
        list->removeFromParent();
    }
}

TEST_F(HWLists, AClassChosenWhileAPageIsOnItsWayShowsOnlyTheNewClass) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::teacher(7)));
    setPage("1/21", Page({Sent("old", 1000)}));
    setPage("1/22", Page({Sent("new", 2000)}));
    // Holding the reply for class 21 keeps the first request open while the class changes.
    holdKey = "1/21";
    CSHWListView* list = show(CSHWListView::createWithClasses(cocos2d::CCSize(1080, 1600), {21, 22}));
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/hw2/list_check.ashx").size() == 1; }));
    list->ChooseClass(22);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/hw2/list_check.ashx").size() == 2; }));
    EXPECT_EQ(server.requestsTo("/hw2/list_check.ashx")[1].queryValue("class_id"), "22");
    ASSERT_NO_FATAL_FAILURE(settle(list));
    // The late reply for class 21 arrives now, after class 22 is shown. The 30 steps give it time
    // to be handled, and its homework must not appear.
    server.release();
    harness.steps(30);
    EXPECT_EQ(Titles(list), std::vector<std::string>{"HW new"});
}

TEST_F(HWLists, ACancelledHomeworkLeavesTheSentListOnReturn) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::teacher(7)));
    setPage("1/", Page({Sent("a", 1000), Sent("b", 2000)}));
    server.on("GET", "/hw2/list_view_hw.ashx",
              vqtest::jsonReply(R"({"result":0,"hw_recv":{"recv_range":2},"hw_class_array":[{"class_id":7}],)"
                                R"("item_array":[{"item_id":1}]})"));
    std::vector<CHWInfo*> opened;
    // Returning null opens no scene, so the list stays in place while the record handed over is
    // still captured.
    HWV1Screens::Get().teacherView = [&opened]() -> cocos2d::CCScene* {
        opened.push_back(static_cast<CHWInfo*>(GetGlobalParam("HomeWorkInfo")));
        return nullptr;
    };
    CSHWListView* list = show(CSHWListView::create(cocos2d::CCSize(1080, 1600), 0, 0, 0, false));
    ASSERT_NO_FATAL_FAILURE(settle(list));
    // Newest first puts b (2000) at index 0 and a (1000) at index 1, so the last cell tapped below
    // belongs to a.
    auto* record = static_cast<CSHWInfo*>(list->GetRecords()->objectAtIndex(1));
    ASSERT_EQ(record->hw_id, "a");
    list->OnListEvent(CListView::kRowTapped, list->GetNodeAt(list->GetCellCount() - 1), nullptr, nullptr);
    ASSERT_NO_FATAL_FAILURE(settle(list));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], record);
    EXPECT_EQ(server.requestsTo("/hw2/list_view_hw.ashx")[0].query, "hw_id=a&tag_data=7");
    // A second opening of a homework sent to classes needs no detail.
    CSHWListView::OpenHomework(list, record);
    EXPECT_EQ(server.requestsTo("/hw2/list_view_hw.ashx").size(), 1u);

    // Marking the record alone changes no rows. Leaving and entering again stands for coming back
    // from the view, and that is when the list drops removed records.
    record->removed = true;
    list->onExit();
    list->onEnter();
    EXPECT_EQ(Titles(list), std::vector<std::string>{"HW b"});
}

}  // namespace
