/*
 * Drives the screen of one training comment against a fake server and checks its thumb row, its
 * replies and the counts in its bar. A test sets the server's answers first, then calls open(),
 * which pushes the screen and waits for its first requests to settle. The comment record is shared
 * by test and screen: its counts feed the bar, and thumbs or replies given on the screen change
 * them. Rows are told apart by their group in the list view, 100 for the thumbs and 200 for the
 * replies.
 */
#include "features/training/comments/CLCTrainingSimpleComment.h"
#include "features/training/comments/CTrainingCommentInfo.h"
#include "features/training/detail/CTrainingShowComment.h"
#include "features/training/records/CTrainingInfo.h"

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/popups/CBottomPopEdit.h"

#include <gtest/gtest.h>

#include <array>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int kMe = 2001;

// User ids run up from 3000, so ThumbList(2) lists 3000 and 3001. With 0 the reply is still a
// success, only with an empty list, which the screen treats differently from a failed one.
std::string ThumbList(int faces) {
    std::string data;
    for (int i = 0; i < faces; ++i)
        data += (i ? "," : "") + std::string(R"({"user_id":)") + std::to_string(3000 + i) + "}";
    return R"({"result":0,"data":[)" + data + "]}";
}

class TrainingShowCommentTest : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // The body is looked up when a request arrives, so setReplies() changes the next answer
        // even while a screen is open. The lock keeps it from being read while it is being
        // replaced.
        server.on("POST", "/around/comment_list", [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            return vqtest::jsonReply(replies);
        });
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(kMe)));
        // The ids 7 and 12 come back as unit_id and comment_id in the requests checked below.
        institution->id = 7;
        comment->id = 12;
        comment->institution = institution.get();
    }
    // Removes the screens while the server, the app and the comment they use still exist.
    void TearDown() override {
        harness.director().popToRootScene();
        harness.steps(2);
    }
    void setReplies(const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex);
        replies = body;
    }
    CTrainingShowComment* open() {
        CTrainingShowComment* screen = CTrainingShowComment::create(comment.get());
        EXPECT_NE(screen, nullptr);
        harness.director().pushScene(CEasyScene::SceneHolding(screen));
        harness.steps(2);
        // Waits for the thumb request, the end of the busy state and the closing of the waiting
        // dialog. Requests of earlier screens count too, so a test that opens several in a row
        // also has to wait for its own faces.
        EXPECT_TRUE(harness.stepUntil([&] {
            return server.requestsTo("/around/thumb_list").size() >= 1 && !screen->IsBusy() && !dialogs.waitingShown;
        }));
        harness.steps(2);
        return screen;
    }
    // Lists the sub-order of each row in the group, from top to bottom. Cells whose node is not a
    // control are passed over, and an empty result means that the section has no rows.
    static std::vector<int> groupKeys(CListView* list, int group) {
        std::vector<int> ids;
        for (int i = 0; i < list->GetCellCount(); ++i)
            if (CLCBase* control = CLCBase::AsControl(list->GetCellAt(i)->GetNode()))
                if (control->layoutOrder == group)
                    ids.push_back(control->layoutSubOrder);
        return ids;
    }

    // Declared before the app so that it is destroyed after it.
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    std::mutex mutex;
    std::string replies = R"({"result":0,"data":[]})";
    cocos2d::CCRetained<CTrainingInfo> institution{CTrainingInfo::create()};
    cocos2d::CCRetained<CTrainingCommentInfo> comment{CTrainingCommentInfo::create()};
};

// The total comes from the comment and the faces from the server's list. "More" appears only when
// the total is larger than the faces shown: 25 against 20 shows it, 20 against 20 does not. With
// no thumbs the row stays and carries the first-thumb text instead.
TEST_F(TrainingShowCommentTest, TheThumbRowShowsTheLatestFacesAndMoreWhenThereAreMore) {
    struct Case {
        const char* name;
        int thumbs;
        int faces;
        bool firstText, more;
    } const cases[] = {
        {"nobody liked it", 0, 0, true, false},
        {"25 thumbs, 20 faces", 25, 20, false, true},
        {"20 thumbs, 20 faces", 20, 20, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.on("POST", "/around/thumb_list", vqtest::jsonReply(ThumbList(c.faces)));
        comment->thumbCount = c.thumbs;
        CTrainingShowComment* screen = open();
        // The users and the row are both awaited, since the checks below read what the row has
        // drawn.
        ASSERT_TRUE(harness.stepUntil([&] { return screen->GetThumbUsers().size() == static_cast<size_t>(c.faces) &&
                                                   !groupKeys(screen->GetListView(), 100).empty(); }));
        EXPECT_EQ(screen->ShownFaces(), c.faces);
        EXPECT_EQ(screen->ShowsFirstThumbText(), c.firstText);
        EXPECT_EQ(screen->ShowsMoreSprite(), c.more);
        EXPECT_EQ(screen->BarThumbText(), c.thumbs ? std::to_string(c.thumbs) : "");
        harness.director().popScene();
        harness.steps(2);
    }
}

// SendThumb() works as a toggle: the first call gives the thumb and the second takes it back. The
// new total and state come from the server's reply, which is why the route is changed between the
// two calls.
TEST_F(TrainingShowCommentTest, AThumbGivenPutsTheUserFirstAndTakenBackRemovesHim) {
    server.on("POST", "/around/thumb_list", vqtest::jsonReply(ThumbList(2)));
    server.on("POST", "/around/thumb", vqtest::jsonReply(R"({"result":0,"data":{"thumb_cnt":3,"thumb_my":1}})"));
    comment->thumbCount = 2;
    CTrainingShowComment* screen = open();
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetThumbUsers().size() == 2; }));
    screen->SendThumb();
    ASSERT_TRUE(harness.stepUntil([&] { return comment->myThumb; }));
    // The user's own id goes in front of the listed faces, without the list being asked for again.
    EXPECT_EQ(screen->GetThumbUsers(), (std::vector<int>{kMe, 3000, 3001}));
    EXPECT_EQ(screen->BarThumbText(), "3");
    EXPECT_EQ(comment->changeCounter, 1) << "the list's cell draws again";
    server.on("POST", "/around/thumb", vqtest::jsonReply(R"({"result":0,"data":{"thumb_cnt":2,"thumb_my":0}})"));
    screen->SendThumb();
    ASSERT_TRUE(harness.stepUntil([&] { return !comment->myThumb; }));
    EXPECT_EQ(screen->GetThumbUsers(), (std::vector<int>{3000, 3001}));
    vqJson body;
    ASSERT_TRUE(body.parse(server.requestsTo("/around/thumb")[1].body.c_str()));
    // The second request must carry a 0. The default of -1 tells a missing member from a real
    // zero.
    EXPECT_EQ(body.getInt("thumb", -1), 0);
}

TEST_F(TrainingShowCommentTest, RepliesShowTheirCountAndDeletingTheOnlyOneEmptiesTheSection) {
    server.on("POST", "/around/thumb_list", vqtest::jsonReply(ThumbList(0)));
    setReplies(R"({"result":0,"data":[{"id":40,"sort_no":40,"user_id":3001,"comment":"Thanks"}]})");
    comment->replyCount = 120;
    CTrainingShowComment* screen = open();
    ASSERT_EQ(screen->GetReplies().size(), 1u);
    // The bar caps its text: 120 shows as "99+", though the record keeps the full count.
    EXPECT_EQ(screen->BarReplyText(), "99+");
    // One reply makes four rows in the group, in list order, with sub-orders rising from -1.
    EXPECT_EQ(groupKeys(screen->GetListView(), 200), (std::vector<int>{-1, 0, 1, 1}));
    // The only listed reply goes: the section asks again and nothing of it is left. A count the server gave
    // too low stays at 0.
    for (int count : {1, 0}) {
        // A count of 1 drops to 0 when the reply is deleted; a count of 0 must stay there and not
        // become -1.
        SCOPED_TRACE(count);
        setReplies(R"({"result":0,"data":[{"id":40,"sort_no":40,"user_id":3001,"comment":"Thanks"}]})");
        // The first pass still has the reply loaded by open(). It leaves the list empty, so the
        // second pass has to load the reply again before it can delete it.
        if (screen->GetReplies().empty())
            screen->LoadReplies(false);
        ASSERT_TRUE(harness.stepUntil([&] { return screen->GetReplies().size() == 1 && !screen->IsBusy(); }));
        comment->replyCount = count;
        // Set before the event, because the deletion makes the screen ask for the list again at
        // once.
        setReplies(R"({"result":0,"data":[]})");
        // Counted just before the event, so the wait below ends only after exactly one further
        // request.
        const size_t asked = server.requestsTo("/around/comment_list").size();
        CLCTrainingSimpleComment* cell = nullptr;
        // Finds the first reply cell by its type, as the list also holds rows that are not
        // replies.
        for (int i = 0; i < screen->GetListView()->GetCellCount() && !cell; ++i)
            cell = dynamic_cast<CLCTrainingSimpleComment*>(screen->GetListView()->GetCellAt(i)->GetNode());
        ASSERT_NE(cell, nullptr);
        screen->OnReplyCellEvent(CLCTrainingSimpleComment::kEventDeleted, cell, cell->GetReply(), nullptr);
        ASSERT_TRUE(harness.stepUntil([&] {
            return server.requestsTo("/around/comment_list").size() == asked + 1 && !screen->IsBusy() &&
                   !dialogs.waitingShown;
        }));
        EXPECT_EQ(comment->replyCount, 0);
        EXPECT_TRUE(groupKeys(screen->GetListView(), 200).empty()) << "no header is left";
        EXPECT_EQ(screen->BarReplyText(), "");
    }
}

// Both lists fail here with a non-zero result. A failed thumb list leaves no row at all, unlike an
// empty one, which shows the first-thumb text, and the missing bottom spinner shows that no
// further page is awaited.
TEST_F(TrainingShowCommentTest, AFailedReplyListAddsNothingAndEndsThePaging) {
    server.on("POST", "/around/thumb_list", vqtest::jsonReply(R"({"result":3,"msg":"No"})"));
    setReplies(R"({"result":3,"msg":"No"})");
    CTrainingShowComment* screen = open();
    EXPECT_TRUE(screen->GetReplies().empty());
    EXPECT_TRUE(groupKeys(screen->GetListView(), 200).empty());
    EXPECT_TRUE(groupKeys(screen->GetListView(), 100).empty()) << "a failed thumb list leaves no row";
    EXPECT_EQ(screen->GetListView()->GetBottomSpinner(), nullptr);
}

TEST_F(TrainingShowCommentTest, ASentReplyReloadsTheRepliesFromTheFirstPage) {
    server.on("POST", "/around/thumb_list", vqtest::jsonReply(ThumbList(0)));
    server.on("POST", "/around/comment", vqtest::jsonReply(R"({"result":0})"));
    setReplies(R"({"result":0,"data":[{"id":40,"sort_no":40,"user_id":3001,"comment":"Thanks"}]})");
    comment->replyCount = 1;
    CTrainingShowComment* screen = open();
    // Cancel returns false and sends nothing; Ok returns true and posts the typed text.
    EXPECT_FALSE(screen->OnReplyEditorResult(CBottomPopEdit::kCancel, nullptr, nullptr, nullptr));
    EXPECT_TRUE(server.requestsTo("/around/comment").empty()) << "a cancelled editor sends nothing";
    const char typed[] = "Me too";
    EXPECT_TRUE(screen->OnReplyEditorResult(CBottomPopEdit::kOk, nullptr, const_cast<char*>(typed), nullptr));
    // The first list request came from open(), the second from the reload after sending.
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/around/comment_list").size() == 2 && !screen->IsBusy(); }));
    // The count goes from 1 to 2 although the reloaded list still holds one reply, so it is kept
    // apart from the number of replies loaded.
    EXPECT_EQ(comment->replyCount, 2);
    vqJson sent;
    ASSERT_TRUE(sent.parse(server.requestsTo("/around/comment")[0].body.c_str()));
    EXPECT_STREQ(sent.getString("comment", ""), "Me too");
    EXPECT_EQ(sent.getInt("comment_id", 0), 12);
    EXPECT_EQ(sent.getInt("unit_id", 0), 7);
    vqJson reload;
    ASSERT_TRUE(reload.parse(server.requestsTo("/around/comment_list")[1].body.c_str()));
    // A request without page_start asks for the first page, so the reload does not continue from
    // the replies already shown.
    EXPECT_EQ(reload.findNode("page_start", false), nullptr);
    EXPECT_EQ(reload.getInt("comment_id", 0), 12);
}

}  // namespace
