/*
 * Drives a pupil's own book of wrong answers against a fake server, covering stored filters,
 * paging, choice of owner, item rows and mastery updates. A test signs in, may write settings,
 * then creates the book and steps the app until the page is loaded. Filters start in the user
 * settings, travel in the form body of the page request and are written back when a menu choice
 * changes them. Page replies and the update reply are fixture fields read by the handlers under a
 * mutex, so a test can change the server's answer midway. Settings must be written before the book
 * is created, as it starts from them.
 */
#include "features/homework_v1/wrongbook/CHWWrongInfo.h"
#include "features/homework_v1/wrongbook/CHWWrongListView.h"
#include "features/homework_v1/wrongbook/vqHWWrongFilters.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "runtime/vqTextTables.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/homework_v1/HWTestTexts.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCSelectKPBase.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Both calls are POSTs. User and page number travel in the query, the filters and the note in the
// form body, so tests use queryValue for the former and formValue for the latter.
constexpr const char* kItems = "/hw2/list_hw_my_item.ashx";
constexpr const char* kUpdate = "/hw2/hw_update_item.ashx";

// item_context is JSON inside a JSON string, hence the escaped quotes: it has to be parsed a
// second time to reach the text. extra is pasted in as raw members such as "note":"x", without a
// leading comma.
std::string Item(const std::string& md5, const std::string& extra = "") {
    return R"({"hw_id":"h 1","item_md5":")" + md5 + R"(","item_id":1,"item_type":4,"options_count":4,)" +
           R"("correct_answer":"2","item_context":"{\"list\":[{\"type\":1,\"text\":\"Q )" + md5 + R"(\"}]}")" +
           (extra.empty() ? "" : "," + extra) + "}";
}

// Elements are joined as they are, so numbers, arrays or broken items can be mixed in with good
// ones.
std::string Page(const std::vector<std::string>& items) {
    std::string body = R"({"result":0,"list_item":[)";
    for (size_t i = 0; i < items.size(); ++i)
        body += (i ? "," : "") + items[i];
    return body + "]}";
}

// Serves the own book's pages by user and page, and the item update, recording every request.
class HWOwnWrongBook : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        server.on("POST", kItems, [this](const vqtest::RecordedRequest& request) {
            std::lock_guard<std::mutex> lock(mutex);
            // Keys read user, slash, page: "40/1" is the first page of pupil 40. A page that isn't
            // set is answered as an empty success.
            const std::string key = request.queryValue("user_id") + "/" + request.queryValue("page_index");
            auto found = pages.find(key);
            vqtest::CannedReply reply = vqtest::jsonReply(found != pages.end() ? found->second : Page({}));
            reply.holdUntilReleased = holdKey == key;
            return reply;
        });
        // The reply is looked up at each request rather than fixed here, so one test can have an
        // update refused and the next one accepted.
        server.on("POST", kUpdate, [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            return vqtest::jsonReply(updateReply);
        });
    }
    void signIn(const vqtest::SessionUser& user) {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user));
        scene = runScene();
    }
    void setPage(const std::string& key, const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex);
        pages[key] = body;
    }
    // Replaces a whole section, so values left out of the JSON are absent afterwards and not kept
    // from before. The tests call it after sign-in, when the user's settings exist.
    void setSettings(const char* section, const char* json) {
        vqJson* settings = vqApp::GetUserSettings();
        ASSERT_NE(settings, nullptr);
        auto* child = new vqJson();
        ASSERT_TRUE(child->parse(json));
        settings->setObject(section, child, true);
    }
    // viewedUser is assigned before Init so that Init already knows whose book it builds. Zero
    // means the book isn't opened for a particular other pupil.
    CHWWrongListView* show(int viewedUser = 0) {
        CHWWrongListView* book = CHWWrongListView::create();
        book->viewedUser = viewedUser;
        EXPECT_TRUE(book->Init(cocos2d::CCSize(1080, 1600)));
        scene->addChild(book);
        return book;
    }
    void settle(CHWWrongListView* book) {

        // Returns at once if nothing is loading. A test that expects a reload first waits for its
        // request or steps a little.
        ASSERT_TRUE(harness.stepUntil([&] { return !book->load.IsLoading(); }));
        harness.steps(2);
    }
    // Gives null past the end, so a missing record shows up as a failed assertion instead of a bad
    // index.
    CHWWrongInfo* item(CHWWrongListView* book, unsigned index) {
        return index < book->GetRecords()->count()
                   ? static_cast<CHWWrongInfo*>(book->GetRecords()->objectAtIndex(index))
                   : nullptr;
    }
    // The texts of the item's header list: kind title, mastery.
    static std::vector<std::string> HeaderOf(CHWWrongListView* book, CHWWrongInfo* wrong) {
        for (int i = 0; i < book->GetCellCount(); ++i) {
            auto* list = dynamic_cast<CLCClickList*>(book->GetNodeAt(i));
            // Rows are tied to their item by layoutOrder, which equals the item's rowId. The count
            // of two picks the header out of the item's other lists.
            if (list && list->layoutOrder == wrong->rowId && list->GetItemCount() == 2)
                return {list->GetItem(0)->title, list->GetItem(1)->text};
        }
        return {};
    }
    // The click text is present just while the item is collapsed, so finding one among the item's
    // rows tells its displayed state.
    static bool ShowsClickToShow(CHWWrongListView* book, CHWWrongInfo* wrong) {
        for (int i = 0; i < book->GetCellCount(); ++i)
            if (auto* text = dynamic_cast<CLCClickText*>(book->GetNodeAt(i)))
                if (text->layoutOrder == wrong->rowId)
                    return true;
        return false;
    }
    std::vector<vqtest::RecordedRequest> pageRequests() { return server.requestsTo(kItems); }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    HWTestTexts texts;
    cocos2d::CCScene* scene = nullptr;
    std::mutex mutex;
    std::map<std::string, std::string> pages;
    std::string holdKey;
    std::string updateReply = R"({"result":0})";
};

TEST_F(HWOwnWrongBook, StoredFiltersAreSentAndValuesOutOfRangeFallBackToTheirDefaults) {
    // The stored type is sent as result_state and status as master_state. The third case shows it:
    // type 3 and status 5 give result "3" and master "5".
    struct Case {
        const char* stored;
        const char* master;
        const char* result;
        bool answersShown;
    } cases[] = {
        {"{}", "1", "2", true},
        {R"({"type":0,"status":0,"answer":0})", "0", "0", false},
        {R"({"type":3,"status":5,"answer":1})", "5", "3", true},
        {R"({"type":9,"status":-1,"answer":7})", "1", "2", true},
        {R"({"type":"1","status":[2],"answer":"x"})", "1", "2", true},
    };
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::pupil(40)));
    size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        setSettings("hwcwrong", c.stored);
        CHWWrongListView* book = show();
        ASSERT_NO_FATAL_FAILURE(settle(book));
        auto requests = pageRequests();
        // Requests pile up over the loop, so each case must add exactly one. The book is removed
        // at the end of the case so that it can't send more.
        ASSERT_EQ(requests.size(), ++seen);
        EXPECT_EQ(requests.back().queryValue("user_id"), "40");
        EXPECT_EQ(requests.back().queryValue("page_index"), "1");
        EXPECT_EQ(requests.back().queryValue("page_size"), "20");
        EXPECT_EQ(requests.back().formValue("master_state"), c.master);
        EXPECT_EQ(requests.back().formValue("result_state"), c.result);
        EXPECT_EQ(book->answersShown, c.answersShown);
        book->removeFromParent();
    }
}

TEST_F(HWOwnWrongBook, AFilterChangeWritesTheBookValuesAndReloadsWhileTheCurrentChoiceDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::pupil(40)));
    CHWWrongListView* book = show();
    ASSERT_NO_FATAL_FAILURE(settle(book));
    // OnFilterChosen receives just a value. openColumn says which menu it belongs to, so it has to
    // be set first.
    book->openColumn = CHWWrongListView::kResultColumn;
    // Result 2 is the default already in force, so no request may follow. The five steps give a
    // wrong one time to reach the server.
    book->OnFilterChosen(2);
    harness.steps(5);
    EXPECT_EQ(pageRequests().size(), 1u);

    book->OnFilterChosen(0);
    ASSERT_NO_FATAL_FAILURE(settle(book));
    ASSERT_EQ(pageRequests().size(), 2u);
    EXPECT_EQ(pageRequests()[1].formValue("result_state"), "0");
    // Read back from the settings to show that just the changed filter moved: type is now 0, while
    // status 1 and the answer flag keep their defaults.
    const vqHWOwnBookFilters stored = vqHWOwnBookFilters::Read("hwcwrong");
    EXPECT_EQ(stored.type, 0);
    EXPECT_EQ(stored.status, 1);
    EXPECT_TRUE(stored.answer);

    // The answer menu reloads every time.
    book->openColumn = CHWWrongListView::kAnswerColumn;
    book->OnFilterChosen(0);
    ASSERT_NO_FATAL_FAILURE(settle(book));
    EXPECT_EQ(pageRequests().size(), 3u);
    EXPECT_FALSE(vqHWOwnBookFilters::Read("hwcwrong").answer);
}

TEST_F(HWOwnWrongBook, AnItemIsListedOnceAcrossPagesIgnoringCaseAndBadElementsAreSkipped) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::pupil(40)));
    const std::string notJson = R"({"item_md5":"zz","item_type":4,"item_context":"not json"})";
    // Six elements leave two items: 7 and [1] are no objects, the fourth has a context that can't
    // be parsed, and AA repeats aa in another case.
    setPage("40/1", Page({Item("aa"), "7", "[1]", notJson, Item("AA"), Item("bb")}));
    setPage("40/2", Page({Item("Bb"), Item("cc")}));
    CHWWrongListView* book = show();
    ASSERT_NO_FATAL_FAILURE(settle(book));
    EXPECT_EQ(book->GetRecords()->count(), 2u);
    // Stands for the list asking for more on scrolling. Page 2 brings Bb, known from page 1 as bb,
    // and cc, so one item is added and it lands at index 2.
    book->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    ASSERT_NO_FATAL_FAILURE(settle(book));
    ASSERT_EQ(pageRequests().size(), 2u);
    EXPECT_EQ(pageRequests()[1].queryValue("page_index"), "2");
    ASSERT_EQ(book->GetRecords()->count(), 3u);
    EXPECT_EQ(item(book, 2)->item_md5, "cc");
    // Rows follow their items: every cell of an item carries its row id, in the items' order.
    int lastRow = 0;
    for (int i = 0; i < book->GetCellCount(); ++i) {
        auto* control = dynamic_cast<CLCBase*>(book->GetNodeAt(i));
        ASSERT_NE(control, nullptr);
        // Equal values are fine, as an item has several rows. A smaller one would mean that a row
        // slipped in among those of a later item.
        EXPECT_GE(control->layoutOrder, lastRow);
        lastRow = control->layoutOrder;
    }
    // Eight elements arrived over two pages but the highest row id is 3, so skipped and repeated
    // ones use up no id.
    EXPECT_EQ(lastRow, 3);
}

TEST_F(HWOwnWrongBook, TheOwnerIsTheStoredChildWhileStillAChildElseTheFirstAndNobodyWithoutChildren) {
    struct Case {
        int storedChild;
        std::vector<int> children;
        const char* asked;
    } cases[] = {
        {41, {40, 41}, "41"},
        {77, {40, 41}, "40"},
        {0, {}, nullptr},
    };
    session.addFriend(40);
    session.addFriend(41);
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::parent(9)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedChild);
        // The friends stay the same over the cases and only their relation is rewritten, which
        // turns them into children or plain contacts before the book is created.
        for (CFriendUserInfo* known : session.friends) {
            const bool child = std::find(c.children.begin(), c.children.end(), known->m_nUserId) != c.children.end();
            known->m_nRelMode = child ? CFriendUserInfo::kRelModeClass : 0;
        }
        setSettings("hwcwrong", ("{\"user\":" + std::to_string(c.storedChild) + "}").c_str());
        const size_t before = pageRequests().size();
        CHWWrongListView* book = show();
        // In the case without children nothing ever loads and settle would return at once. These
        // steps give an unwanted request time to show up.
        harness.steps(10);
        ASSERT_NO_FATAL_FAILURE(settle(book));
        auto requests = pageRequests();
        if (c.asked == nullptr) {
            EXPECT_EQ(requests.size(), before);
            EXPECT_EQ(book->userFilter, 0);
        } else {
            ASSERT_EQ(requests.size(), before + 1);
            EXPECT_EQ(requests.back().queryValue("user_id"), c.asked);
        }
        book->removeFromParent();
    }
}

TEST_F(HWOwnWrongBook, ChildChosenWhileAPageIsOnItsWayListsOnlyTheNewChildsItems) {
    session.addFriend(40, CFriendUserInfo::kRelModeClass);
    session.addFriend(41, CFriendUserInfo::kRelModeClass);
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::parent(9)));
    setPage("40/1", Page({Item("first-child")}));
    setPage("41/1", Page({Item("second-child")}));
    // The parent starts with child 40, whose first page is kept waiting while the other child is
    // chosen.
    holdKey = "40/1";
    CHWWrongListView* book = show();
    ASSERT_TRUE(harness.stepUntil([&] { return pageRequests().size() == 1; }));
    book->openColumn = CHWWrongListView::kUserColumn;
    // In the user column the chosen value is the child's user id itself, and it is stored as the
    // user filter.
    book->OnFilterChosen(41);
    ASSERT_TRUE(harness.stepUntil([&] { return pageRequests().size() == 2; }));
    ASSERT_NO_FATAL_FAILURE(settle(book));
    // Lets the outdated reply for child 40 through. After 30 steps the book must still hold child
    // 41's single item.
    server.release();
    harness.steps(30);
    ASSERT_EQ(book->GetRecords()->count(), 1u);
    EXPECT_EQ(item(book, 0)->item_md5, "second-child");
    EXPECT_EQ(vqHWOwnBookFilters::Read("hwcwrong").user, 41);
}

TEST_F(HWOwnWrongBook, KindTitleShowsTheShareOfPupilsWhoAnsweredRight) {
    struct Case {
        const char* counts;
        const char* suffix;
    } cases[] = {
        {R"("public_right":2,"public_wrong":1)", "(66.7%/3)"},
        {R"("public_right":0,"public_wrong":0)", ""},
        {R"("public_right":-5,"public_wrong":4)", "(0.0%/4)"},
    };
    for (const Case& c : cases) {
        // The record is parsed directly, without sign-in or book, because the title depends on its
        // own data alone.
        auto* wrong = CHWWrongInfo::create();
        vqJson json;
        ASSERT_TRUE(json.parse(Item("k", c.counts).c_str()));
        ASSERT_TRUE(wrong->ParseJson(&json));
        EXPECT_EQ(wrong->KindTitle(), CHWItemInfo::GetKindTitle(4, 0, true) + c.suffix) << c.counts;
    }
}

TEST_F(HWOwnWrongBook, ItemsStartCollapsedOrExpandedByTheAnswerFilterAndShowExpandsOne) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::pupil(40)));
    // With answers hidden by the filter, new items start collapsed.
    setSettings("hwcwrong", R"({"answer":0})");
    setPage("40/1", Page({Item("aa", R"("master_state":3)")}));
    CHWWrongListView* book = show();
    ASSERT_NO_FATAL_FAILURE(settle(book));
    CHWWrongInfo* wrong = item(book, 0);
    ASSERT_NE(wrong, nullptr);
    EXPECT_FALSE(wrong->expanded);
    EXPECT_TRUE(ShowsClickToShow(book, wrong));
    EXPECT_EQ(HeaderOf(book, wrong)[1], GetRscString("@hw_wrong_status_forget", ""));
    // Expanding works on this item's own flag and updates its rows, so the click text is gone
    // without another page load.
    wrong->OnShowClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
    EXPECT_TRUE(wrong->expanded);
    EXPECT_FALSE(ShowsClickToShow(book, wrong));
}

TEST_F(HWOwnWrongBook, MarkingMasterySendsTheUpdateAndShowsTheNewStateOnlyAfterSuccess) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::pupil(40)));
    // The id holds & and =, which would split the query if sent unescaped. The hw_id "h 1" tests a
    // space in the same way.
    setPage("40/1", Page({Item("a&b=c", R"("note":"keep me")")}));
    CHWWrongListView* book = show();
    ASSERT_NO_FATAL_FAILURE(settle(book));
    CHWWrongInfo* wrong = item(book, 0);
    ASSERT_NE(wrong, nullptr);

    // The current state with the note unchanged sends nothing.
    ASSERT_TRUE(wrong->SendUpdate(wrong->resultState, 1, &wrong->noteBuffer));
    harness.steps(5);
    EXPECT_TRUE(server.requestsTo(kUpdate).empty());

    {
        // The block ends the lock before the app is stepped. The update handler takes the same
        // mutex, so holding it on would keep the reply from ever coming.
        std::lock_guard<std::mutex> lock(mutex);
        updateReply = R"({"result":5,"msg":"refused"})";
    }
    ASSERT_TRUE(wrong->SendUpdate(wrong->resultState, 2, &wrong->noteBuffer));
    ASSERT_TRUE(harness.stepUntil([&] { return !wrong->IsUpdating(); }));
    EXPECT_EQ(server.requestsTo(kUpdate).size(), 1u);
    // The refused update did reach the server, but the item keeps its old mastery. The state
    // follows the reply, not the tap.
    EXPECT_EQ(wrong->masterState, 1);

    {
        std::lock_guard<std::mutex> lock(mutex);
        updateReply = R"({"result":0})";
    }
    ASSERT_TRUE(wrong->SendUpdate(wrong->resultState, 2, &wrong->noteBuffer));
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kUpdate).size() == 2; }));
    // The request is recorded before its reply is handled, so the new state needs a wait of its
    // own.
    ASSERT_TRUE(harness.stepUntil([&] { return wrong->masterState == 2; }));
    auto update = server.requestsTo(kUpdate)[1];
    EXPECT_EQ(update.queryValue("user_id"), "40");
    EXPECT_EQ(update.queryValue("item_md5"), "a&b=c");
    EXPECT_EQ(update.queryValue("hw_id"), "h 1");
    EXPECT_EQ(update.queryValue("master_state"), "2");
    EXPECT_EQ(update.queryValue("result_state"), "2");
    // The unchanged note goes along with a change of mastery, and in the form body rather than the
    // query.
    EXPECT_EQ(update.formValue("note"), "keep me");
    EXPECT_EQ(HeaderOf(book, wrong)[1], GetRscString("@hw_wrong_status_yes", ""));
}

TEST_F(HWOwnWrongBook, ABookOpenedForAnotherPupilIsExpandedReadOnlyAndKeepsTheAnswerFilter) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::teacher(7)));
    // Stored as hidden, so the expanded item below can only come from the book being opened for
    // someone else.
    setSettings("hwcwrong", R"({"answer":0})");
    setPage("40/1", Page({Item("aa")}));
    CHWWrongListView* book = show(40);
    ASSERT_NO_FATAL_FAILURE(settle(book));
    ASSERT_EQ(pageRequests().size(), 1u);
    EXPECT_EQ(pageRequests()[0].queryValue("user_id"), "40");
    ASSERT_NE(book->filterBar, nullptr);
    ASSERT_EQ(book->filterBar->GetItemCount(), 2);
    CHWWrongInfo* wrong = item(book, 0);
    ASSERT_NE(wrong, nullptr);
    EXPECT_TRUE(wrong->expanded);
    int tappableStates = 0;
    for (int i = 0; i < book->GetCellCount(); ++i)
        if (auto* list = dynamic_cast<CLCClickList*>(book->GetNodeAt(i)))
            if (list->layoutOrder == wrong->rowId && list->GetItemCount() == 2)
                tappableStates += list->GetItem(1)->clickable;
    EXPECT_EQ(tappableStates, 0);

    book->openColumn = CHWWrongListView::kStatusColumn;
    book->OnFilterChosen(0);
    ASSERT_NO_FATAL_FAILURE(settle(book));
    vqJson* section = vqApp::GetUserSettings()->getObject("hwcwrong", false);
    ASSERT_NE(section, nullptr);
    // This book shows answers regardless of the filter, so saving the status must not write that
    // over the stored 0. The default of -1 tells a missing value from a stored 0.
    EXPECT_EQ(section->getInt("answer", -1), 0);
    EXPECT_EQ(section->getInt("status", -1), 0);
}

TEST_F(HWOwnWrongBook, ThePickersLevelsGoUnderTheBooksNodeNames) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::pupil(40)));
    CHWWrongListView* book = show();
    ASSERT_NO_FATAL_FAILURE(settle(book));
    ASSERT_NE(book->picker, nullptr);
    // The volume is 0 on purpose: it must still be sent as "0", while the unit, which isn't set
    // here, yields no value.
    book->picker->courseId = 7;
    book->picker->volumeId = 0;
    book->picker->sectionId = 9;
    book->OnPickerChanged(3004, nullptr, nullptr, nullptr);
    // Waiting for the second request first keeps settle from returning before the reload has
    // begun.
    ASSERT_TRUE(harness.stepUntil([&] { return pageRequests().size() == 2; }));
    ASSERT_NO_FATAL_FAILURE(settle(book));
    const vqtest::RecordedRequest last = pageRequests().back();
    EXPECT_EQ(last.formValue("course"), "7");
    EXPECT_EQ(last.formValue("node_vol"), "0");
    EXPECT_EQ(last.formValue("node_section"), "9");
    EXPECT_EQ(last.formValue("vol"), "");
    EXPECT_EQ(last.formValue("node_unit"), "");
    // A new selection starts over at page 1, because the pages loaded so far belong to the old
    // one.
    EXPECT_EQ(last.queryValue("page_index"), "1");
}

}  // namespace
