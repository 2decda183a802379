/*
 * Opens homeworks in the teacher's view and plays its comment bar against canned server replies,
 * covering page loads, sends, deletions, goods and who may comment. A test sets fields on the bar
 * and fires the bar's own events, then steps the harness until the server has recorded a request
 * or a reply has changed the bar. The fixture's page map and held page are read when a request
 * arrives, so they have to be set before the step that causes the load. Tests that open several
 * views pop the scene after each one.
 */
#include "features/homework_v1/comments/HWCommentBar.h"

#include "engine/core/CCArray.h"
#include "tests/features/homework_v1/HWTeacherFixture.h"
#include "ui/widgets/content/CLCInteraction.h"
#include "ui/widgets/content/CLCInteractionComment.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using hwtest::kTeacher;

constexpr const char* kList = "/rest/common/listreply.ashx";
constexpr const char* kNew = "/rest/common/newreply.ashx";
constexpr const char* kDelete = "/rest/mbs/del_reply.ashx";
constexpr const char* kGood = "/news/good.ashx";

// The entries are raw JSON that the caller joins with commas, so a test can slip in elements that
// are no comments.
std::string Comments(int totals, const std::string& entries) {
    return R"({"result":0,"totals":)" + std::to_string(totals) + R"(,"list":[)" + entries + "]}";
}

// The body goes in unescaped, so it must not hold quotes or backslashes.
std::string Entry(int id, int user, const std::string& body) {
    return R"({"reply_id":)" + std::to_string(id) + R"(,"reply_user":)" + std::to_string(user) +
           R"(,"reply_tm":100,"body":")" + body + R"("})";
}

// The teacher's view with its comment bar; pages of comments by their page number.
class HWComments : public hwtest::HWTeacherView {
protected:
    void SetUp() override {
        hwtest::HWTeacherView::SetUp();
        server.on("GET", kList, [this](const vqtest::RecordedRequest& request) {
            const std::string page = request.queryValue("page");
            auto found = pages.find(page);
            // A page the test did not prepare gets a valid reply with a total of 0 and no
            // comments.
            vqtest::CannedReply reply = vqtest::jsonReply(found != pages.end() ? found->second : Comments(0, ""));
            // Only the page named in heldPage waits for server.release(). It is empty unless a
            // test sets it, so otherwise replies go out at once.
            reply.holdUntilReleased = page == heldPage;
            return reply;
        });
        server.on("POST", kNew, vqtest::jsonReply(R"({"result":0})"));
        server.on("GET", kDelete, vqtest::jsonReply(R"({"result":0})"));
        server.on("GET", kGood, vqtest::jsonReply(R"({"result":0})"));
    }
    // Looks through the rows by type, so the tests do not depend on the row the bar sits in. Null
    // means that the view has no bar, which one test expects.
    CLCInteraction* Bar(CHomeWorkShow* view) {
        for (int i = 0; i < view->listView->GetCellCount(); ++i)
            if (auto* bar = dynamic_cast<CLCInteraction*>(view->listView->GetNodeAt(i)))
                return bar;
        return nullptr;
    }
    // Opens the homework and waits for the first page's reply to reach the bar.
    CLCInteraction* OpenWithComments(CSHWInfo* record) {
        // A count no page gives, to see the first page arrive.
        record->cnt_comment = -2;
        CHomeWorkShow* view = open(record);
        if (view == nullptr)
            return nullptr;
        CLCInteraction* bar = Bar(view);
        EXPECT_NE(bar, nullptr);
        if (bar != nullptr) {
            // The bar starts with the record's count of -2, so any other value means that the
            // reply was taken in. This works only if the prepared first page has a total the bar
            // believes.
            EXPECT_TRUE(harness.stepUntil([&] { return bar->commentCount != -2; }));
        }
        return bar;
    }
    // The ids are kept in the order shown, so comparing them checks the order as well.
    std::vector<int> Shown(CLCInteraction* bar) {
        std::vector<int> ids;
        for (CLCInteractionComment* comment : bar->GetComments())
            ids.push_back(comment->replyId);
        return ids;
    }

    std::map<std::string, std::string> pages;
    std::string heldPage;
};

struct PageCase {
    const char* name;
    std::string reply;
    int total;  // kUnchanged: the reply is not believed
    int pages;
    std::vector<int> shown;
};

// The homework's own count, which the bar shows until a page is believed.
constexpr int kUnchanged = 99;

TEST_F(HWComments, ThePageReplyDecidesThePagesAndTheCommentsShown) {
    // Ten comments with the ids 1 to 10, a full page, built once by a lambda called on the spot.
    const std::string ten = [] {
        std::string entries;
        for (int i = 1; i <= 10; ++i)
            entries += (i > 1 ? "," : "") + Entry(i, 40, "Comment " + std::to_string(i));
        return entries;
    }();
    // 21 comments at ten a page round up to 3 pages. A list longer than its total keeps the total
    // but shows nothing, and elements that are no full comments are dropped while the total of 4
    // stands. A negative total or one past 32 bits leaves the homework's own count and no pages.
    // That last reply is written out by hand because Comments takes an int.
    const PageCase cases[] = {
        {"21 in pages of 10", Comments(21, ten), 21, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"none at all", Comments(0, ""), 0, 0, {}},
        {"a list longer than the whole", Comments(1, Entry(1, 40, "a") + "," + Entry(2, 40, "b")), 1, 1, {}},
        {"entries that are no comments", Comments(4, "7,\"x\"," + Entry(3, 40, "kept") + R"(,{"reply_id":4})"), 4,
         1, {3}},
        {"a negative total", Comments(-4, Entry(1, 40, "a")), kUnchanged, 0, {}},
        {"a total past any count", R"({"result":0,"totals":99999999999,"list":[]})", kUnchanged, 0, {}},
    };
    for (const PageCase& c : cases) {
        pages["1"] = c.reply;
        CSHWInfo* record = Record(hwtest::kOneItem, 8);
        record->tag_comment = 2;
        record->cnt_comment = kUnchanged;
        // Requests add up over the rounds, so the load of this round is the one after this count.
        const size_t asked = server.requestsTo(kList).size();
        CHomeWorkShow* view = open(record);
        ASSERT_NE(view, nullptr) << c.name;
        CLCInteraction* bar = Bar(view);
        ASSERT_NE(bar, nullptr) << c.name;
        ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kList).size() == asked + 1; })) << c.name;
        // When the count is to stay as it is, there is no change to wait for. The 30 frames give a
        // reply that was wrongly believed the time to show.
        if (c.total == kUnchanged)
            harness.steps(30);
        else
            ASSERT_TRUE(harness.stepUntil([&] { return bar->commentCount == c.total; })) << c.name;
        EXPECT_EQ(bar->commentCount, c.total) << c.name;
        const vqtest::RecordedRequest request = server.requestsTo(kList).back();
        EXPECT_EQ(request.queryValue("app_id"), "1044") << c.name;
        // The id holds a space and an ampersand. It arrives whole only if it was escaped, as a
        // bare & would end the value at "H 1".
        EXPECT_EQ(request.queryValue("id"), "H 1&x") << c.name;
        EXPECT_EQ(request.queryValue("page"), "1") << c.name;
        EXPECT_EQ(request.queryValue("page_size"), "10") << c.name;
        EXPECT_EQ(bar->commentPageCount, c.pages) << c.name;
        EXPECT_EQ(Shown(bar), c.shown) << c.name;
        // The director changes scenes on a following frame, so the steps let this view go before
        // the next round opens its own.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(3);
    }
    EXPECT_TRUE(dialogs.boxes.empty()) << "the first load of a view tells nothing";
    EXPECT_EQ(dialogs.waitingShows, 0) << "nor shows the waiting box";
}

struct SessionCase {
    const char* name;
    int owner;
    int replyTo;
    const char* sessionUser;  // null: none sent
};

// The sender of the homework names the pupil being answered, or nobody. Somebody who did not send
// it gets session user 50 in both cases, even when answering pupil 40.
TEST_F(HWComments, ASendNamesTheConversationByWhoWritesAndToWhom) {
    const SessionCase cases[] = {
        {"the sender answering a pupil", kTeacher, 40, "40"},
        {"the sender writing to nobody", kTeacher, 0, nullptr},
        {"a manager who did not send it, answering", 77, 40, "50"},
        {"a manager who did not send it", 77, 0, "50"},
    };
    for (const SessionCase& c : cases) {
        CSHWInfo* record = Record(hwtest::kOneItem, 8, c.owner);
        record->tag_comment = 2;
        CLCInteraction* bar = OpenWithComments(record);
        ASSERT_NE(bar, nullptr) << c.name;
        // A send is followed by a reload of the list. Waiting for one more list request therefore
        // also ensures that the send itself has been recorded.
        const size_t loads = server.requestsTo(kList).size();
        bar->replyToUser = c.replyTo;
        const std::string text = "Well done, all of you";
        // The event carries an untyped, non-const pointer, hence the cast. The text is a local
        // that outlives the call.
        bar->event.Fire(CLCInteraction::kEventSend, const_cast<char*>(text.c_str()), bar);
        ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kList).size() == loads + 1; })) << c.name;
        const vqtest::RecordedRequest sent = server.requestsTo(kNew).back();
        EXPECT_EQ(sent.formValue("body"), text) << c.name;
        EXPECT_EQ(sent.queryValue("id"), "H 1&x") << c.name;
        EXPECT_EQ(sent.queryValue("tag_open"), "2") << c.name;
        EXPECT_EQ(sent.queryValue("topic_user"), std::to_string(c.owner)) << c.name;
        EXPECT_EQ(sent.queryValue("session_user"), c.sessionUser ? c.sessionUser : "") << c.name;
        // queryValue gives an empty text for a field that is missing, so the raw query is searched
        // to tell a missing session_user from an empty one.
        EXPECT_EQ(sent.query.find("session_user") != std::string::npos, c.sessionUser != nullptr) << c.name;
        EXPECT_EQ(server.requestsTo(kList).back().queryValue("page"), "1") << c.name;
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(3);
    }
}

struct ModeCase {
    const char* name;
    int owner;
    int tagComment;
    bool comment, reply;
};

// For others, 0 closes both comments and replies, 3 allows comments without replies and 2 allows
// both. The sender keeps both rights under 0 and 3.
TEST_F(HWComments, TheCommentModeDecidesWhoCommentsAndReplies) {
    const ModeCase cases[] = {
        {"the sender, comments closed", kTeacher, 0, true, true},
        {"the sender, no replies", kTeacher, 3, true, true},
        {"another, comments closed", 77, 0, false, false},
        {"another, no replies", 77, 3, true, false},
        {"another, open", 77, 2, true, true},
    };
    for (const ModeCase& c : cases) {
        CSHWInfo* record = Record(hwtest::kOneItem, 8, c.owner);
        record->tag_comment = c.tagComment;
        CHomeWorkShow* view = open(record);
        ASSERT_NE(view, nullptr) << c.name;
        CLCInteraction* bar = Bar(view);
        ASSERT_NE(bar, nullptr) << c.name;
        // Both rights come from the homework record, so they are read straight after opening,
        // without waiting for a page of comments.
        EXPECT_EQ(bar->canComment, c.comment) << c.name;
        EXPECT_EQ(bar->canReply, c.reply) << c.name;
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(3);
    }
}

TEST_F(HWComments, AClassViewAndADelayedHomeworkShowNoBar) {
    CSHWInfo* delayed = Record(hwtest::kOneItem, 8);
    delayed->delayed = true;
    CHomeWorkShow* view = open(delayed);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Bar(view), nullptr);
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(3);
    CSHWInfo* classView = Record(hwtest::kTwoClasses, 8);
    // The class is chosen before the view opens, which makes this a class view.
    classView->SelectClass(7);
    view = open(classView);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Bar(view), nullptr);
    harness.steps(10);
    // This covers both views opened above: without a bar, no comments may be asked for.
    EXPECT_TRUE(server.requestsTo(kList).empty());
}

TEST_F(HWComments, ADeletedCommentReloadsTheFirstPage) {
    pages["1"] = Comments(12, Entry(5, kTeacher, "Mine") + "," + Entry(6, 40, "Theirs"));
    pages["2"] = Comments(12, Entry(7, 40, "Later"));
    CLCInteraction* bar = OpenWithComments(Record(hwtest::kOneItem, 8));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(Shown(bar), (std::vector<int>{5, 6}));
    // The bar counts its pages from 0 and the server from 1, so 1 here asks for page "2".
    bar->currentCommentPage = 1;
    bar->event.Fire(CLCInteraction::kEventPanelOpened, nullptr, bar);
    ASSERT_TRUE(harness.stepUntil([&] { return Shown(bar) == std::vector<int>{7}; }));
    EXPECT_EQ(dialogs.waitingShows, 1) << "a page chosen after the first load shows the waiting box";
    // The comment itself is handed over, and its id 7 has to turn up as reply_id in the request.
    bar->event.Fire(CLCInteraction::kEventDeleteComment, bar->GetComments()[0], bar);
    // The deletion starts from the second page on purpose. Reloading the current page would show 7
    // again, so 5 and 6 prove the return to the first.
    ASSERT_TRUE(harness.stepUntil([&] { return Shown(bar) == std::vector<int>{5, 6}; }));
    const vqtest::RecordedRequest deleted = server.requestsTo(kDelete).back();
    EXPECT_EQ(deleted.queryValue("topic_id"), "H 1&x");
    EXPECT_EQ(deleted.queryValue("reply_id"), "7");
    EXPECT_EQ(deleted.queryValue("app_id"), "1044");
    EXPECT_EQ(bar->currentCommentPage, 0);
}

TEST_F(HWComments, AnEarlierPagesLateReplyNeverReplacesTheLatestPage) {
    pages["1"] = Comments(12, Entry(1, 40, "First page"));
    pages["2"] = Comments(12, Entry(2, 40, "Second page"));
    heldPage = "1";
    CSHWInfo* record = Record(hwtest::kOneItem, 8);
    // OpenWithComments would not do here: it waits for the first page's reply, which is being
    // held.
    CHomeWorkShow* view = open(record);
    ASSERT_NE(view, nullptr);
    CLCInteraction* bar = Bar(view);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kList).size() == 1; }));
    // The first page has not come: choosing another one loads it too.
    bar->currentCommentPage = 1;
    bar->event.Fire(CLCInteraction::kEventPanelOpened, nullptr, bar);
    ASSERT_TRUE(harness.stepUntil([&] { return Shown(bar) == std::vector<int>{2}; }));
    // Page 1's reply goes out only now, after page 2 is on show. Taken in, it would put comment 1
    // back on the screen, so the frames that follow give it the chance.
    server.release();
    harness.steps(30);
    EXPECT_EQ(Shown(bar), std::vector<int>{2});
    EXPECT_EQ(bar->currentCommentPage, 1);
}

// The three taps are fired without a frame between them, so they all come before the first reply
// can be handled. The fourth comes after the good has been counted. Neither kind may send a second
// request.
TEST_F(HWComments, AViewGivesOneGoodHoweverOftenItIsTapped) {
    CLCInteraction* bar = OpenWithComments(Record(hwtest::kOneItem, 8));
    ASSERT_NE(bar, nullptr);
    const int before = bar->likeCount;
    for (int tap = 0; tap < 3; ++tap)
        bar->event.Fire(CLCInteraction::kEventLikeTapped, nullptr, bar);
    ASSERT_TRUE(harness.stepUntil([&] { return bar->likeCount == before + 1; }));
    bar->event.Fire(CLCInteraction::kEventLikeTapped, nullptr, bar);
    harness.steps(20);
    EXPECT_EQ(server.requestsTo(kGood).size(), 1u);
    EXPECT_EQ(bar->likeCount, before + 1);
    EXPECT_EQ(server.requestsTo(kGood)[0].queryValue("topic_id"), "H 1&x");
}

TEST_F(HWComments, ARefusedGoodCountsNothingAndMayBeTriedAgain) {
    // Registering the same path again replaces the accepting reply from SetUp.
    server.on("GET", kGood, vqtest::jsonReply(R"({"result":3,"msg":"Not now"})"));
    CLCInteraction* bar = OpenWithComments(Record(hwtest::kOneItem, 8));
    ASSERT_NE(bar, nullptr);
    const int before = bar->likeCount;
    bar->event.Fire(CLCInteraction::kEventLikeTapped, nullptr, bar);
    // A refusal changes no count, so the message box is the sign that the reply has arrived.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(bar->likeCount, before);
    bar->event.Fire(CLCInteraction::kEventLikeTapped, nullptr, bar);
    // The second request shows that a refused good does not block later taps as a granted one
    // does.
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kGood).size() == 2; }));
}

}  // namespace
