/*
 * Drives single post cells of the moments feed against a recording test server and checks
 * requests, dialogs and what the cell then shows. A test fills posts and comments, calls start(),
 * opens the feed and acts on a cell through its handlers, its buttons or its input's events.
 * Replies come in over later frames, so a check waits for a request count or a visible state
 * before it reads results. The request record grows through a whole test, which is why expected
 * counts are running totals. Tests that need more than the first cell open the feed themselves and
 * store it in the shared feed pointer.
 */
#include "tests/features/moments/MomentsScreenFixture.h"

#include "runtime/vqGlobalParams.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCShowIDList.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <string>
#include <vector>

namespace {

using moments_test::CommentEntry;
using moments_test::kFriend;
using moments_test::kViewer;
using moments_test::MomentsScreenFixture;
using moments_test::PostEntry;

// One post in the feed, its cell at hand.
class MomentsCellTest : public MomentsScreenFixture {
protected:
    // Opens the feed and returns its first cell, or null when the feed did not open or holds no
    // cell, so callers assert on the result. It waits for one comments request per post first;
    // otherwise a test counting requests could mistake a late first page for its own.
    vqMomentsCell* openCell() {
        feed = openFeed();
        if (!feed)
            return nullptr;
        waitFor([&] { return requestsTo("/rest/sns/gcomment.ashx") >= posts.size(); });
        settle();
        std::vector<vqMomentsCell*> cells = cellsOf(feed->GetList());
        vqMomentsCell* cell = cells.empty() ? nullptr : cells.front();
        // The wait for comment rows applies only to a post that has comments; without any, no row
        // would ever come to end it.
        if (cell && !comments[cell->GetPostId()].empty())
            waitFor([&] { return !cell->GetCommentNames().empty(); });
        return cell;
    }
    // The fields of the requests to the path, in order.
    std::vector<std::string> fieldsOf(const char* path, const char* name) const {
        std::vector<std::string> values;
        for (const vqtest::RecordedRequest& request : server.requestsTo(path))
            values.push_back(request.formValue(name));
        return values;
    }
    // The count is a total since the server started, not a number of new requests: a second like
    // waits for 2. The frames run by settle() then let the cell take in the reply.
    void waitForRequests(const char* path, size_t count) {
        waitFor([&] { return requestsTo(path) >= count; });
        settle();
    }
    // An ASSERT leaves only this helper, not the test that called it. Callers therefore wrap it in
    // ASSERT_NO_FATAL_FAILURE, or they would go on with an input that is not there.
    void type(vqMomentsCell* cell, const std::string& text) {
        ASSERT_NE(cell->GetInput(), nullptr);
        cell->GetInput()->SetText(text.c_str());
    }

    // Set by openCell() or by the test itself; null until then. Nothing here retains or releases
    // it.
    vqMomentsScene* feed = nullptr;
};

TEST_F(MomentsCellTest, ALikeAndItsTakingBackFollowTheCountTheLikersAndTheButtonsColour) {
    posts = {PostEntry(7, kFriend, "Hello")};
    ASSERT_NO_FATAL_FAILURE(start());
    vqMomentsCell* cell = openCell();
    ASSERT_NE(cell, nullptr);
    auto* count = FindChildAs<CLCText>(cell->GetToolbar(), "Label_9");
    auto* like = FindChildAs<CLCButton>(cell->GetToolbar(), "Button_zan");
    ASSERT_NE(count, nullptr);
    ASSERT_NE(like, nullptr);
    EXPECT_EQ(count->text, "");
    EXPECT_FALSE(cell->GetLikesPanel()->isVisible()) << "no likers";
    // Both clicks come before any frame runs, so the second meets a like still under way and must
    // be ignored. If it counted, the recorded act values would hold more than the single "1"
    // expected below.
    cell->onLikeClicked();
    cell->onLikeClicked();
    waitForRequests("/rest/sns/good.ashx", 1);
    EXPECT_EQ(fieldsOf("/rest/sns/good.ashx", "act"), std::vector<std::string>{"1"}) << "one like at a time";
    EXPECT_EQ(fieldsOf("/rest/sns/good.ashx", "to_id"), std::vector<std::string>{std::to_string(kFriend)});
    waitFor([&] { return cell->GetLikesPanel()->isVisible(); });
    EXPECT_EQ(count->text, "1");
    EXPECT_EQ(cell->GetLikers()->GetIDs(), std::vector<int>{kViewer});
    // The red channel alone tells the two colours apart: 237 while the viewer likes the post, 255
    // once the like is taken back.
    EXPECT_EQ(like->imageTint.r, 237);
    EXPECT_EQ(GetGlobalParam(vqMomentsCell::kUpdateParam), nullptr) << "feed cells announce nothing";

    cell->onLikeClicked();
    waitForRequests("/rest/sns/good.ashx", 2);
    // The viewer was the only liker, so taking the like back empties the list and hides the whole
    // panel.
    waitFor([&] { return !cell->GetLikesPanel()->isVisible(); });
    // The record still holds the first request: act 1 set the like and act 2 took it back.
    EXPECT_EQ(fieldsOf("/rest/sns/good.ashx", "act"), (std::vector<std::string>{"1", "2"}));
    // A count of zero is shown as an empty label, not as "0".
    EXPECT_EQ(count->text, "");
    EXPECT_EQ(like->imageTint.r, 255);
}

TEST_F(MomentsCellTest, ACommentFitsFourToTwoHundredFiftySixCharactersCountedAsCharacters) {
    posts = {PostEntry(7, kFriend, "Hello")};
    ASSERT_NO_FATAL_FAILURE(start());
    vqMomentsCell* cell = openCell();
    ASSERT_NE(cell, nullptr);
    // This text takes 4 + 4 + 3 + 1 = 12 bytes but has 4 characters, so it sits exactly on the
    // lower limit and must be sent.
    const std::string four = "\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xe5\xa5\xbd!";  // two four-byte, one three-byte
    // The cases sit on both sides of each limit: 3 characters are refused and 4 sent, 256 sent and
    // 257 refused. An empty text gets a message of its own instead of the one for short texts.
    const struct {
        std::string text;
        const char* box;  // null: sent
    } cases[] = {
        {"", "Empty"},
        {"abc", "At least 4"},
        {std::string(257, 'x'), "At most 256"},
        {four, nullptr},
        {std::string(256, 'y'), nullptr},
    };
    // Counts only the accepted cases, as a refused text must not reach the server.
    size_t sent = 0;
    for (const auto& c : cases) {
        // The button toggles the input. After a refused text the input is still open, so the first
        // click closes it and the second opens it again; after a sent one a single click is
        // enough. Either way the case starts with an open input.
        cell->onCommentButtonClicked();
        if (!cell->IsInputOpen())
            cell->onCommentButtonClicked();
        ASSERT_NO_FATAL_FAILURE(type(cell, c.text));
        // Boxes pile up over the cases, so they are cleared here; the size check below then sees
        // only what this text caused.
        dialogs.boxes.clear();
        cell->sendComment();
        if (c.box) {
            ASSERT_EQ(dialogs.boxTexts().size(), 1u) << c.text;
            EXPECT_EQ(dialogs.boxTexts()[0], c.box);
            continue;
        }
        // The increment comes before the call, so the first accepted text waits for a total of 1
        // and the second for 2.
        waitForRequests("/rest/sns/addcomment.ashx", ++sent);
        waitFor([&] { return !cell->IsSending(); });
        EXPECT_EQ(fieldsOf("/rest/sns/addcomment.ashx", "cont").back(), c.text);
        EXPECT_TRUE(dialogs.boxTexts().empty());
    }
    // Two of the five texts were sent, both without choosing a comment to answer, so both are
    // addressed to the post's author.
    EXPECT_EQ(fieldsOf("/rest/sns/addcomment.ashx", "to_user_id"),
              (std::vector<std::string>{std::to_string(kFriend), std::to_string(kFriend)}));

    // A reply that does not parse is no success: the text stays to be sent again.
    {
        std::lock_guard<std::mutex> lock(mutex);
        addReply = "<html>busy</html>";
    }
    cell->onCommentButtonClicked();
    if (!cell->IsInputOpen())
        cell->onCommentButtonClicked();
    ASSERT_NO_FATAL_FAILURE(type(cell, "Once more"));
    dialogs.boxes.clear();
    cell->sendComment();
    // The failed attempt does reach the server: with two comments sent before, it is request
    // number 3.
    waitForRequests("/rest/sns/addcomment.ashx", sent + 1);
    EXPECT_TRUE(waitFor([&] { return !dialogs.boxTexts().empty(); }));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Comment failed"});
    EXPECT_FALSE(cell->IsSending());
    EXPECT_EQ(std::string(cell->GetInput()->GetText()), "Once more");
}

// Answering a comment sets a reply target, and the send must carry that target once, however often
// Enter is pressed. After success the target falls back to the post's author.
TEST_F(MomentsCellTest, EnterPressedTwiceWhileSendingPostsTheCommentOnceToTheAnsweredWriter) {
    posts = {PostEntry(7, kFriend, "Hello")};
    comments[7] = {CommentEntry(1, 7, 3005, 0, "First!")};
    ASSERT_NO_FATAL_FAILURE(start());
    vqMomentsCell* cell = openCell();
    ASSERT_NE(cell, nullptr);
    cell->onReplyClicked(3005);
    ASSERT_NE(cell->GetInput(), nullptr);
    // rfind with position 0 can match only at the start, so this tests for a prefix and leaves the
    // name after it open.
    EXPECT_EQ(cell->GetInput()->placeholder.rfind(" re @", 0), 0u) << "an answer names whom it answers";
    ASSERT_NO_FATAL_FAILURE(type(cell, "Agreed"));
    // No frame runs between the two events, so the second Enter arrives while the first comment is
    // still on its way.
    cell->GetInput()->event.Fire(CRichEdit::kEventEnter, cell->GetInput(), nullptr);
    cell->GetInput()->event.Fire(CRichEdit::kEventEnter, cell->GetInput(), nullptr);
    waitForRequests("/rest/sns/addcomment.ashx", 1);
    waitFor([&] { return !cell->IsSending(); });
    // The extra frames give a wrongly repeated send time to reach the server before the requests
    // are compared.
    harness.steps(5, 0);
    EXPECT_EQ(fieldsOf("/rest/sns/addcomment.ashx", "to_user_id"), std::vector<std::string>{"3005"});
    EXPECT_FALSE(cell->IsInputOpen()) << "the fresh page closes the input";
    EXPECT_EQ(cell->GetReplyTarget(), kFriend);
    cell->onCommentButtonClicked();
    ASSERT_NE(cell->GetInput(), nullptr);
    EXPECT_EQ(cell->GetInput()->placeholder, "Write a comment");
}

// The keyboard going away after a tap elsewhere closes the input on the next frame; after a tap on the input
// itself, or while a comment is on its way, the input stays.
TEST_F(MomentsCellTest, TheKeyboardGoingAwayClosesTheInputOnlyAfterATapElsewhere) {
    posts = {PostEntry(7, kFriend, "Hello")};
    ASSERT_NO_FATAL_FAILURE(start());
    vqMomentsCell* cell = openCell();
    ASSERT_NE(cell, nullptr);
    cell->onCommentButtonClicked();
    ASSERT_TRUE(cell->IsInputOpen());
    // Closing is put off to the next frame, so the lambda runs frames after the blur event; a
    // check straight after the event would still find the input open. It needs an existing input,
    // as it fires the event through it.
    const auto keyboardGone = [&] {
        cell->GetInput()->event.Fire(CLCEdit::kEventBlur, cell->GetInput(), nullptr);
        harness.steps(2, 0);
    };
    // The tap decides what the following blur means: one on the input itself leaves it open, while
    // one on a toolbar label counts as elsewhere.
    tap(cell->GetInput());
    keyboardGone();
    EXPECT_TRUE(cell->IsInputOpen()) << "a tap on the input keeps it";
    ASSERT_NE(cell->GetInput(), nullptr);

    holdLaterPages = false;
    addReply = R"({"result":0})";
    ASSERT_NO_FATAL_FAILURE(type(cell, "Nice one"));
    // This handler holds its reply until server.release(), which keeps the cell in its sending
    // state for as long as the tap and the blur take.
    server.on("POST", "/rest/sns/addcomment.ashx", [](const vqtest::RecordedRequest&) {
        vqtest::CannedReply reply = vqtest::jsonReply(R"({"result":0})");
        reply.holdUntilReleased = true;
        return reply;
    });
    cell->sendComment();
    ASSERT_TRUE(cell->IsSending());
    tap(cell->GetToolbar()->FindByName("Label_tame"));
    keyboardGone();
    EXPECT_TRUE(cell->IsInputOpen()) << "a send under way keeps the input";
    // From here the comment can finish. The input's state after that depends on the reload, hence
    // the check before the second click below.
    server.release();
    waitFor([&] { return !cell->IsSending(); });
    settle();

    cell->onCommentButtonClicked();
    if (!cell->IsInputOpen())
        cell->onCommentButtonClicked();
    ASSERT_TRUE(cell->IsInputOpen());
    tap(cell->GetToolbar()->FindByName("Label_tame"));
    keyboardGone();
    EXPECT_FALSE(cell->IsInputOpen());
    // IsInputOpen() turning false is not enough: the input widget itself must be gone from the
    // cell.
    EXPECT_EQ(cell->GetInput(), nullptr) << "the panel went on the next frame";
}

TEST_F(MomentsCellTest, RowsOfferDeleteOnOwnCommentsReplyOnOthersAndNameWhoWasAnswered) {
    posts = {PostEntry(7, kFriend, "Hello")};
    // The arguments are comment id, post id, writer, the person answered (0 for none) and the
    // text. The three rows cover an own comment, an answer to the post's author and an answer to
    // someone else.
    comments[7] = {CommentEntry(1, 7, kViewer, 0, "Mine"), CommentEntry(2, 7, 3005, kFriend, "To the author"),
                   CommentEntry(3, 7, 3005, kViewer, "@Me:Back to you")};
    ASSERT_NO_FATAL_FAILURE(start());
    vqMomentsCell* cell = openCell();
    ASSERT_NE(cell, nullptr);
    const std::vector<CLCShowIDList*>& rows = cell->GetCommentNames();
    ASSERT_EQ(rows.size(), 3u);
    // A row names its writer, then the person answered, unless that is the post's author: the
    // second comment answers kFriend, yet lists only 3005. In the third the leading "@Me:" is cut
    // from the text, since the name is already shown through its id.
    const struct {
        std::vector<int> ids;
        const char* suffix;
        bool remove;
    } expected[] = {
        {{kViewer}, ":Mine", true},
        {{3005}, ":To the author", false},
        {{3005, kViewer}, ":Back to you", false},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->GetIDs(), expected[i].ids) << i;
        EXPECT_EQ(rows[i]->suffixText, expected[i].suffix) << i;
        EXPECT_EQ(rows[i]->separatorText, " re ") << i;
        // The names list and the two buttons are parts of the same row, so the row is reached
        // through the list's parent. Exactly one of the two buttons shows in each row.
        cocos2d::CCNode* row = rows[i]->getParent();
        auto* remove = FindChildAs<CLCBase>(CLCBase::AsControl(row), "Button_delete");
        auto* reply = FindChildAs<CLCBase>(CLCBase::AsControl(row), "Button_reply");
        ASSERT_NE(remove, nullptr);
        ASSERT_NE(reply, nullptr);
        EXPECT_EQ(remove->isVisible(), expected[i].remove) << i;
        EXPECT_EQ(reply->isVisible(), !expected[i].remove) << i;
    }
    cell->confirmDeleteComment(1);
    // The box must be open before an answer is pressed. The request may follow only from that
    // answer, not from confirmDeleteComment() itself.
    ASSERT_FALSE(dialogs.boxes.empty());
    dialogs.press(vqAnswers::kCancel);
    harness.steps(3, 0);
    EXPECT_EQ(requestsTo("/rest/sns/rcomment.ashx"), 0u) << "a cancelled deletion sends nothing";
    cell->confirmDeleteComment(1);
    dialogs.press(vqAnswers::kOk);
    waitForRequests("/rest/sns/rcomment.ashx", 1);
    EXPECT_EQ(fieldsOf("/rest/sns/rcomment.ashx", "cmt_id"), std::vector<std::string>{"1"});
}

// A full page of 15 is taken as a sign that more may follow, and a shorter one as the end. With 22
// comments page 2 brings 7 and the row goes; with 30 page 2 is full again and the row stays.
TEST_F(MomentsCellTest, TheMoreRowFollowsFullPagesOfComments) {
    posts = {PostEntry(7, kFriend, "Hello")};
    for (int i = 0; i < 22; ++i)
        comments[7].push_back(CommentEntry(10 + i, 7, 3005, 0, "Comment " + std::to_string(i)));
    ASSERT_NO_FATAL_FAILURE(start());
    vqMomentsCell* cell = openCell();
    ASSERT_NE(cell, nullptr);
    const auto hasMore = [&] { return cell->GetCommentsPanel()->FindByName("Button_more") != nullptr; };
    EXPECT_EQ(cell->GetCommentNames().size(), 15u);
    EXPECT_TRUE(hasMore()) << "page 1 of 15";
    cell->onMoreComments();
    waitForRequests("/rest/sns/gcomment.ashx", 2);
    waitFor([&] { return cell->GetCommentNames().size() == 22; });
    EXPECT_FALSE(hasMore()) << "22 in all";
    {
        // The server is already running at this point, so the eight further comments go in under
        // the mutex. They bring the total from 22 to 30.
        std::lock_guard<std::mutex> lock(mutex);
        for (int i = 22; i < 30; ++i)
            comments[7].push_back(CommentEntry(10 + i, 7, 3005, 0, "Comment " + std::to_string(i)));
    }
    // A deletion starts the comments again from page 1.
    cell->confirmDeleteComment(99);
    // The deletion serves only to restart the loading: id 99 matches none of the comments, whose
    // ids run from 10 to 39, so all 30 are left.
    dialogs.press(vqAnswers::kOk);
    // Request 3 is the reload; the first page and the earlier page 2 were requests 1 and 2.
    waitForRequests("/rest/sns/gcomment.ashx", 3);
    waitFor([&] { return cell->GetCommentNames().size() == 15; });
    cell->onMoreComments();
    waitForRequests("/rest/sns/gcomment.ashx", 4);
    waitFor([&] { return cell->GetCommentNames().size() == 30; });
    EXPECT_TRUE(hasMore()) << "exactly 30 after page 2";
}

// Page 2 is held back while a sent comment makes the cell load page 1 again. When the old page
// finally arrives it belongs to a load that is over; adding it would put its 5 rows under the 15
// fresh ones.
TEST_F(MomentsCellTest, ACommentsPageOfAnEarlierLoadArrivingLastChangesNothing) {
    posts = {PostEntry(7, kFriend, "Hello")};
    for (int i = 0; i < 20; ++i)
        comments[7].push_back(CommentEntry(10 + i, 7, 3005, 0, "Comment " + std::to_string(i)));
    ASSERT_NO_FATAL_FAILURE(start());
    vqMomentsCell* cell = openCell();
    ASSERT_NE(cell, nullptr);
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Set only after the first page is in, so that page 2, asked for next, is the one held
        // back.
        holdLaterPages = true;
    }
    cell->onMoreComments();
    waitFor([&] { return requestsTo("/rest/sns/gcomment.ashx") == 2; });
    cell->onCommentButtonClicked();
    ASSERT_NO_FATAL_FAILURE(type(cell, "A new one"));
    cell->sendComment();
    // Request 3 is the fresh page 1 that follows the sent comment. It must arrive ahead of the
    // held page for the order under test to come about.
    waitFor([&] { return requestsTo("/rest/sns/gcomment.ashx") == 3; });
    waitFor([&] { return !cell->IsSending(); });
    EXPECT_EQ(cell->GetCommentNames().size(), 15u);
    server.release();
    // The frames give the released page time to reach the cell; without them the checks would pass
    // before it had arrived.
    harness.steps(30, 0);
    settle();
    EXPECT_EQ(cell->GetCommentNames().size(), 15u) << "page 2 of the earlier load is dropped";
    // The count stored in the post's item must stay in step with the rows shown, and the page
    // number at 1, so that the next request for more asks for page 2.
    EXPECT_EQ(cell->GetItem()->getInt("cnt_comment", 0), 15);
    EXPECT_EQ(cell->GetCommentPage(), 1);
}

TEST_F(MomentsCellTest, DeletingAPostCountsOnlyWhenTheServerSaysSo) {
    posts = {PostEntry(7, kViewer, "Mine"), PostEntry(6, kViewer, "Also mine")};
    ASSERT_NO_FATAL_FAILURE(start());
    vqMomentsCell* cell = openCell();
    ASSERT_NE(cell, nullptr);
    CLCBase* remove = cell->GetContent()->FindByName("Button_delete");
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(remove->isVisible()) << "the author's own post";
    // Three ways of not succeeding: an error code, a reply that does not parse, and an object
    // without any code. The last shows that a missing code does not count as zero.
    for (const char* refused : {R"({"result":3})", R"(not json)", R"({"msg":"no"})"}) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            replies["/rest/sns/remove.ashx"] = refused;
        }
        // Each round compares with the count before it, as the requests of earlier rounds stay in
        // the record.
        const size_t before = requestsTo("/rest/sns/remove.ashx");
        cell->confirmDeletePost();
        dialogs.press(vqAnswers::kOk);
        waitForRequests("/rest/sns/remove.ashx", before + 1);
        EXPECT_TRUE(waitFor([&] { return dialogs.boxTexts().back() == "Delete failed"; })) << refused;
        EXPECT_EQ(feed->GetCache()->Size(), 2u) << refused;
        EXPECT_EQ(cellsOf(feed->GetList()).size(), 2u) << refused;
    }
    // Keeps a shared hold on the item beyond its removal from the cache. The cell goes with its
    // post, so after the deletion the test reads this item and no longer touches the cell.
    vqMomentsPostCache::Item kept = cell->GetItem();
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A zero under the name code is accepted as success too; the refusals above use result.
        replies["/rest/sns/remove.ashx"] = R"({"code":0})";
    }
    cell->confirmDeletePost();
    dialogs.press(vqAnswers::kOk);
    waitFor([&] { return feed->GetCache()->Size() == 1; });
    settle();
    EXPECT_EQ(cellsOf(feed->GetList()).size(), 1u);
    EXPECT_EQ(kept->getInt("mid", 0), 7) << "a holder of the item still reads it whole";
    EXPECT_EQ(GetGlobalParam(vqMomentsCell::kDeleteParam), nullptr) << "the feed writes no parameter";
    EXPECT_EQ(GetGlobalParam(vqMomentsCell::kUpdateParam), nullptr);
}

TEST_F(MomentsCellTest, ATextPastEightLinesIsCutUntilTheFullTextIsAskedFor) {
    // The text has no line breaks, so its lines come from wrapping alone: 40 times 50 characters
    // make 2000, far beyond eight lines.
    std::string longText;
    for (int i = 0; i < 40; ++i)
        longText += "A line of words that fills the width of the post. ";
    posts = {PostEntry(8, kFriend, "Short and sweet"), PostEntry(7, kFriend, longText)};
    ASSERT_NO_FATAL_FAILURE(start());
    // Opens the feed directly, as openCell() would hand back only the first cell and the long post
    // is in the second.
    feed = openFeed();
    ASSERT_NE(feed, nullptr);
    std::vector<vqMomentsCell*> cells = cellsOf(feed->GetList());
    ASSERT_EQ(cells.size(), 2u);
    const auto toggle = [](vqMomentsCell* cell) { return cell->GetContent()->FindByName("Button_"); };
    ASSERT_NE(toggle(cells[0]), nullptr);
    EXPECT_FALSE(toggle(cells[0])->isVisible()) << "a text within eight lines";
    EXPECT_FALSE(cells[0]->IsCollapsed());
    vqMomentsCell* cut = cells[1];
    ASSERT_TRUE(toggle(cut)->isVisible());
    EXPECT_TRUE(cut->IsCollapsed());
    auto* text = FindChildAs<CLCText>(cut->GetContent(), "Label_nevin");
    ASSERT_NE(text, nullptr);
    const float collapsed = text->getContentSize().height;
    // The cut height is exactly the line limit times the font size. At a font size of 20, for
    // instance, eight lines would give 160.
    EXPECT_EQ(collapsed, vqMomentsCell::kTextLines * text->fontSize);
    EXPECT_LT(text->getContentSize().width, cut->getContentSize().width) << "the text wraps within the post";
    const float cellHeight = cut->getContentSize().height;
    cut->toggleFullText();
    EXPECT_FALSE(cut->IsCollapsed());
    EXPECT_GT(text->getContentSize().height, collapsed);
    // Compares growth rather than heights: whatever the text gains the cell must gain too, or the
    // rows below would overlap it or leave a gap.
    EXPECT_EQ(cut->getContentSize().height - cellHeight, text->getContentSize().height - collapsed)
        << "the cell grows with its text";
    cut->toggleFullText();
    EXPECT_EQ(text->getContentSize().height, collapsed);
    EXPECT_EQ(cut->getContentSize().height, cellHeight);
}

TEST_F(MomentsCellTest, PicturesLieInAGridAndOpenTheViewerAtTheTappedOne) {
    // Each picture is written as name, width and height, with bars between pictures. The second
    // has no size, so reading ends after it: a.png and b.png get tiles and the other three are
    // dropped.
    posts = {PostEntry(7, kFriend, "Look", "a.png,640,480|b.png,0,0|c.png,480,640|d.png,100,100|e.png,5,5")};
    ASSERT_NO_FATAL_FAILURE(start());
    vqMomentsCell* cell = openCell();
    ASSERT_NE(cell, nullptr);
    const std::vector<cocos2d::CCNode*>& tiles = cell->GetPictureTiles();
    ASSERT_EQ(tiles.size(), 2u) << "the list stops after a picture without a size";
    for (cocos2d::CCNode* tile : tiles) {
        const cocos2d::CCSize size = tile->getContentSize();
        EXPECT_GT(size.width, 0);
        EXPECT_EQ(size.width, size.height) << "two pictures: square cells";
    }
    EXPECT_LT(tiles[0]->getPositionX(), tiles[1]->getPositionX());
    EXPECT_EQ(tiles[0]->getPositionY(), tiles[1]->getPositionY());
    cell->openPicture(1);
    ASSERT_EQ(viewer.shown.size(), 1u);
    // The viewer gets the number of pictures and the index of the tapped one: 2 pictures, opened
    // at index 1, the second.
    EXPECT_EQ(viewer.shown[0], (std::pair<size_t, size_t>{2, 1}));
}

TEST_F(MomentsCellTest, ALinkCardRunsOwnLinksAsMessagesAndOpensOnlyWebAddressesItLooksUp) {
    // Builds a link post as the server sends it. The content is JSON carried as a string inside
    // the entry, so it is turned into text before being set as sns_cont.
    const auto linkPost = [](int postId, const std::string& key) {
        vqJson content;
        content.setStdString("cont", "See this");
        vqJson* extra = content.getObject("extra", true);
        extra->setString("title", "A page");
        extra->setStdString("key", key);
        std::string contentText;
        content.toString(&contentText);
        vqJson entry;
        entry.setInt("sns_id", postId);
        entry.setInt("user_id", kFriend);
        entry.setInt("sns_type", 4);
        entry.setStdString("sns_cont", contentText);
        entry.setInt("in_time", 1700000000);
        std::string out;
        entry.toString(&out);
        return out;
    };
    // The first key is itself a link of the program and runs at once. The second is a plain key
    // whose address has to be looked up on the server.
    posts = {linkPost(9, "vqshell://news?id=1"), linkPost(8, "page-key")};
    ASSERT_NO_FATAL_FAILURE(start());
    feed = openFeed();
    ASSERT_NE(feed, nullptr);
    std::vector<vqMomentsCell*> cells = cellsOf(feed->GetList());
    ASSERT_EQ(cells.size(), 2u);
    cells[0]->openLink();
    ASSERT_EQ(app.ran.size(), 1u);
    EXPECT_EQ(app.ran[0].first, "vqshell://news?id=1");
    EXPECT_EQ(app.ran[0].second, vqUriOrigin::Message) << "a link of someone's post runs as message content";
    // What the lookup may return. Only the https address reaches the platform's shell; a file
    // address, an empty value and a bare program name are dropped.
    const struct {
        const char* value;
        bool opened;
    } values[] = {{"https://example.org/page", true}, {"file:///etc/passwd", false}, {"", false},
                  {"calc.exe", false}};
    size_t reads = 0;
    for (const auto& c : values) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // The feed's background and the link's address are read through the same path, so this
            // one value also answers the link lookup.
            storedBackground = c.value;
        }
        const size_t before = platform.shellOpened.size();
        cells[1]->openLink();
        // In the first round reads is 0 and the wait is for 2 requests, the background's and this
        // lookup's; in the fourth it is for 5.
        waitForRequests("/ssp/kv/pget.ashx", reads + 2);  // the feed's background read came first
        ++reads;
        // Only an opening can be waited for. In the other cases the frames below give an unwanted
        // opening time to show.
        if (c.opened)
            waitFor([&] { return platform.shellOpened.size() > before; });
        harness.steps(5, 0);
        EXPECT_EQ(server.requestsTo("/ssp/kv/pget.ashx").back().queryValue("key"), "page-key") << c.value;
        EXPECT_EQ(platform.shellOpened.size() - before, c.opened ? 1u : 0u) << c.value;
    }
    EXPECT_EQ(app.ran.size(), 1u) << "a looked-up value never runs as a link of the program";
}

// Four pictures are laid out as two by two instead of filling a wider row first: tiles 0 and 1 are
// on top, 2 and 3 beneath them.
TEST_F(MomentsCellTest, FourPicturesLieInTwoRowsOfTwoInsideTheirPanel) {
    posts = {PostEntry(7, kFriend, "Four", "a.png,640,480|b.png,640,480|c.png,640,480|d.png,640,480")};
    ASSERT_NO_FATAL_FAILURE(start());
    vqMomentsCell* cell = openCell();
    ASSERT_NE(cell, nullptr);
    const std::vector<cocos2d::CCNode*>& tiles = cell->GetPictureTiles();
    ASSERT_EQ(tiles.size(), 4u);
    EXPECT_EQ(tiles[0]->getPositionY(), tiles[1]->getPositionY());
    EXPECT_EQ(tiles[2]->getPositionY(), tiles[3]->getPositionY());
    // The y axis points up, so the upper row has the larger y.
    EXPECT_GT(tiles[0]->getPositionY(), tiles[2]->getPositionY()) << "the first row on top";
    EXPECT_EQ(tiles[0]->getPositionX(), tiles[2]->getPositionX());
    cocos2d::CCNode* panel = tiles[0]->getParent();
    for (cocos2d::CCNode* tile : tiles) {
        EXPECT_GE(tile->getPositionY(), 0);
        // Position plus height is taken as the tile's top edge, so together with the check above
        // each tile must lie fully within the panel's height.
        EXPECT_LE(tile->getPositionY() + tile->getContentSize().height, panel->getContentSize().height);
    }
}

// The steps build on one another: the reply button opens the input and sets 3005 as target, and
// both must outlast sharing, reporting and a like, because the text sent at the end has to go to
// 3005.
TEST_F(MomentsCellTest, TheCellsButtonsDoWhatTheySay) {
    posts = {PostEntry(7, kFriend, "Hello")};
    comments[7] = {CommentEntry(1, 7, 3005, 0, "First!")};
    ASSERT_NO_FATAL_FAILURE(start());
    vqMomentsCell* cell = openCell();
    ASSERT_NE(cell, nullptr);
    const auto button = [](CLCBase* panel, const char* name) { return panel->FindByName(name); };
    click(button(cell->GetToolbar(), "Button_comments"));
    EXPECT_TRUE(cell->IsInputOpen());
    click(button(cell->GetToolbar(), "Button_comments"));
    EXPECT_FALSE(cell->IsInputOpen()) << "a second tap closes the input";
    click(button(cell->GetCommentsPanel(), "Button_reply"));
    EXPECT_TRUE(cell->IsInputOpen());
    EXPECT_EQ(cell->GetReplyTarget(), 3005);
    click(button(cell->GetToolbar(), "Button_share"));
    EXPECT_EQ(commentSheet.shares.size(), 1u);
    click(button(cell->GetToolbar(), "Button_report"));
    EXPECT_EQ(commentSheet.reports.size(), 1u);
    click(button(cell->GetToolbar(), "Button_zan"));
    waitForRequests("/rest/sns/good.ashx", 1);
    ASSERT_NO_FATAL_FAILURE(type(cell, "Via the button"));
    click(button(cell->GetCommentsPanel(), "Button_8"));
    waitForRequests("/rest/sns/addcomment.ashx", 1);
    EXPECT_EQ(fieldsOf("/rest/sns/addcomment.ashx", "to_user_id"), std::vector<std::string>{"3005"});
}

TEST_F(MomentsCellTest, SharingAndReportingNameThePostAndItsAuthor) {
    posts = {PostEntry(7, kFriend, "Hello")};
    ASSERT_NO_FATAL_FAILURE(start());
    vqMomentsCell* cell = openCell();
    ASSERT_NE(cell, nullptr);
    cell->sharePost();
    cell->reportPost();
    ASSERT_EQ(commentSheet.shares.size(), 1u);
    const auto& share = commentSheet.shares[0];
    EXPECT_EQ(share.kind, 102);
    EXPECT_EQ(share.subId, 7);
    EXPECT_EQ(share.title, "Hello");
    EXPECT_EQ(share.programLink, "vqshell://moment?id=7");
    // Only the path and the post id are checked, so the link's host may change without breaking
    // the test.
    EXPECT_NE(share.link.find("/friendgroup.aspx?snsid=7"), std::string::npos);
    // A report is recorded as one string with the post's id in the middle and its author's id at
    // the end.
    EXPECT_EQ(commentSheet.reports, std::vector<std::string>{"1013/7/" + std::to_string(kFriend)});
}

}  // namespace
