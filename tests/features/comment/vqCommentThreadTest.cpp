/*
 * Drives the comment action sheet and the thread screen through frames and taps, then checks the
 * requests, dialogs and running scene that follow. openSheet turns a comment record into a sheet,
 * pushes its scene and steps until the slide is over; visibleButtons then reads what is offered.
 * The permission flags on the widget and the session are set before a sheet is opened. Server
 * replies are likewise installed before the action that asks for them, and tests that depend on
 * tap timing move the steady clock themselves.
 */
#include "runtime/vqEventIds.h"
#include "tests/features/comment/CommentWidgetFixture.h"

#include "engine/core/CCDirector.h"
#include "features/comment/vqCommentController.h"
#include "features/comment/vqCommentDetail.h"
#include "features/comment/vqCommentPopMenu.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vqtest;

class CommentThread : public CommentWidgetFixture {
protected:
    // A scene carries its screen object as its user object. The result is null for a null scene
    // and for a user object of another type.
    vqComment::vqCommentPopMenu* sheetOf(cocos2d::CCScene* scene) {
        return scene ? dynamic_cast<vqComment::vqCommentPopMenu*>(scene->getUserObject()) : nullptr;
    }
    // The sheet pushed over the scene, fully open.
    vqComment::vqCommentPopMenu* openSheet(vqComment* widget, const std::string& record) {
        // This record ends with the function while the returned sheet is used afterwards, so the
        // sheet must not lean on it later.
        vqJson comment;
        EXPECT_TRUE(comment.parse(record.c_str()));
        cocos2d::CCScene* scene = vqComment::openPopMenu(&comment, widget);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        EXPECT_TRUE(scene->isTransparent()) << "the comments stay drawn under the sheet";
        harness.director().pushScene(scene);
        // A pushed scene becomes the running one with the next frame, so a step has to come before
        // the sheet is used.
        harness.step();
        vqComment::vqCommentPopMenu* sheet = sheetOf(scene);
        harness.stepUntil([&] { return !sheet->IsAnimating(); });
        return sheet;
    }
    std::vector<int> visibleButtons(vqComment::vqCommentPopMenu* sheet) {
        std::vector<int> codes;
        // Walks the codes upwards and skips those without a button, so the result is in code
        // order. Expected lists must follow that order too: kReply, kDelete, kBan, kCancel.
        for (int code = 0; code <= vqComment::vqCommentPopMenu::kCancel; ++code) {
            if (sheet->GetButton(code) && sheet->GetButton(code)->isVisible())
                codes.push_back(code);
        }
        return codes;
    }

};

TEST_F(CommentThread, TheActionSheetOffersWhatTheUserMayDoWithTheComment) {
    struct Case {
        int writer;
        bool replyOwn;
        bool manages;
        bool lobbyPower;
        std::vector<int> buttons;
    };
    using Sheet = vqComment::vqCommentPopMenu;
    // Ban shows in the second row alone: another user's comment, with managing rights and lobby
    // power together. Dropping the lobby power (first row) or making the comment one's own (fourth
    // row) removes it. One's own comment offers Reply when replyOwn is set, as the third and
    // fourth rows show.
    const Case cases[] = {
        {8, false, true, false, {Sheet::kReply, Sheet::kDelete, Sheet::kCancel}},
        {8, false, true, true, {Sheet::kReply, Sheet::kDelete, Sheet::kBan, Sheet::kCancel}},
        {kMe, false, false, true, {Sheet::kDelete, Sheet::kCancel}},
        {kMe, true, true, true, {Sheet::kReply, Sheet::kDelete, Sheet::kCancel}},
        {8, true, false, true, {Sheet::kDelete, Sheet::kCancel}},
    };
    vqComment* widget = enter(4, vqComment::kCompact);
    for (const Case& c : cases) {
        widget->replyOwnAllowed = c.replyOwn;
        widget->managesComments = c.manages;
        session.globalLobbyPower = c.lobbyPower;
        vqComment::vqCommentPopMenu* sheet = openSheet(widget, Record(3, 0, "hi", c.writer));
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(visibleButtons(sheet), c.buttons) << c.writer << c.replyOwn << c.manages << c.lobbyPower;
        // Goes back to the widget's scene, so the next row's sheet opens over the same screen.
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(CommentThread, TheActionSheetIgnoresTapsWhileItSlidesAndDeletesWhenOpen) {
    vqComment* widget = enter(4, vqComment::kCompact);
    vqJson comment;
    ASSERT_TRUE(comment.parse(Record(3, 0, "mine", kMe).c_str()));
    cocos2d::CCScene* scene = vqComment::openPopMenu(&comment, widget);
    ASSERT_NE(scene, nullptr);
    // Pushed by hand with a single step, because openSheet would wait until the slide is over and
    // the early tap could not be made.
    harness.director().pushScene(scene);
    harness.step();
    vqComment::vqCommentPopMenu* sheet = sheetOf(scene);
    ASSERT_TRUE(sheet->IsAnimating());
    // Where the button will rest: a tap there while the sheet still slides up reaches nothing.
    tap(sheet->GetButton(vqComment::vqCommentPopMenu::kDelete));
    ASSERT_TRUE(harness.stepUntil([&] { return !sheet->IsAnimating(); }));
    // Looked at after the slide has ended, so a tap that was merely held back would be noticed as
    // well.
    EXPECT_EQ(sent("del_comment"), 0u);
    EXPECT_EQ(harness.director().getRunningScene(), scene);

    // Puts a second of steady time between the ignored tap and this one.
    g_steadyMs += 1000;
    tap(sheet->GetButton(vqComment::vqCommentPopMenu::kDelete));
    ASSERT_TRUE(harness.stepUntil([&] { return sent("del_comment") == 1; }));
    EXPECT_EQ(lastOf("del_comment").formValue("comment_id"), "3");
    ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getRunningScene() != scene; }))
        << "the sheet leaves after sliding down";
}

TEST_F(CommentThread, AThreadScreenNeedsItsCommentAndTheAllCommentsOneStartsAfresh) {
    reply("get_comments_by_thumb", List({Record(1), Record(2)}));
    vqComment* opener = enter(4, vqComment::kFull);
    // Two refusals: one comment's thread without its record, and the all-comments screen without
    // the widget that opens it.
    EXPECT_EQ(vqCommentDetail::scene(opener, nullptr, kAuthor, vqCommentDetail::kOneComment), nullptr);
    EXPECT_EQ(vqCommentDetail::scene(nullptr, nullptr, kAuthor, vqCommentDetail::kAllComments), nullptr);
    // The opener's own request must be out before the count is taken; otherwise it could pass for
    // the new screen's request below.
    ASSERT_TRUE(waitForCells(opener, 2));
    const size_t before = sent("get_comments_by_thumb");
    std::vector<std::string> pageSizes;
    cocos2d::CCScene* scene = vqCommentDetail::scene(opener, nullptr, kAuthor, vqCommentDetail::kAllComments);
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    harness.step();
    auto* screen = dynamic_cast<vqCommentDetail*>(scene->getUserObject());
    ASSERT_NE(screen, nullptr);
    vqComment* inner = screen->GetComment();
    EXPECT_NE(inner->getDelegate(), opener->getDelegate()) << "a cache of its own";
    ASSERT_TRUE(harness.stepUntil([&] { return sent("get_comments_by_thumb") == before + 1; }));
    // Requests are kept in order of arrival, so the last page size belongs to the thread screen
    // and not to the opener.
    for (const vqtest::RecordedRequest& request : server.requests()) {
        if (request.formValue("m") == "get_comments_by_thumb" && request.formValue("content_id") == "news-1")
            pageSizes.push_back(request.formValue("page_size"));
    }
    EXPECT_EQ(pageSizes.back(), "20");
    ASSERT_TRUE(waitForCells(inner, 2));
}

TEST_F(CommentThread, AThreadKeepsWorkingWhenTheWidgetThatOpenedItGoes) {
    reply("get_comments_by_thumb", List({Record(1)}));
    reply("get_content_cnt_bat", Counts(1));
    vqComment* opener = enter(4, vqComment::kFull);
    ASSERT_TRUE(waitForCells(opener, 1));
    auto record = std::make_shared<vqJson>();
    ASSERT_TRUE(record->parse(Record(1).c_str()));
    record->setInt("comment_cnt", 1);
    // The record goes in as a shared pointer, so the thread's comment does not depend on the
    // opener's cells.
    cocos2d::CCScene* scene = vqCommentDetail::scene(opener, record, 8, vqCommentDetail::kOneComment);
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    harness.step();
    vqComment* inner = dynamic_cast<vqCommentDetail*>(scene->getUserObject())->GetComment();
    // A list reload below the thread takes the opener away.
    opener->removeFromParent();
    reply("add_comment", R"({"result":0,"ret":{"comment":)" + Record(60, 0, "an answer", kMe) + "}}");
    ASSERT_TRUE(inner->IsInputShown());
    harness.typeText("an answer");
    harness.step();
    g_steadyMs += 1000;
    tap(inner->GetInputPanel()->FindByName("Button_5"));
    // Comment 60 exists only in the reply to add_comment, so its cell proves that the answer came
    // back into the thread.
    ASSERT_TRUE(harness.stepUntil([&] { return inner->GetCommentCell(60) != nullptr; }));
    // The answer is filed under comment 1, the one the thread was opened for.
    EXPECT_EQ(lastOf("add_comment").formValue("comment_id"), "1");
}

TEST_F(CommentThread, ABanIsAskedForASecondLaterAndSentOnlyAfterTheUserAgreed) {
    installTextTables(R"({"RscStrings":{"moment_ban_user":"Ban?","comment_label_banned_noname":"Banned"}})");
    server.on("GET", "/platform/appban/setappban", [](const vqtest::RecordedRequest&) {
        vqtest::CannedReply reply;
        reply.contentType = "application/json";
        reply.body = R"({"result":0})";
        return reply;
    });
    // Needed together with managesComments below; without both the sheet has no visible ban button
    // to tap.
    session.globalLobbyPower = true;
    vqComment* widget = enter(4, vqComment::kCompact);
    widget->managesComments = true;
    vqComment::vqCommentPopMenu* sheet = openSheet(widget, Record(3, 0, "rude", 8));
    ASSERT_NE(sheet, nullptr);
    tap(sheet->GetButton(vqComment::vqCommentPopMenu::kBan));
    // The sheet slides down for half a second; the question comes a second after the block shows again.
    harness.advance(1.2f);
    EXPECT_TRUE(dialogs.boxes.empty()) << "asked a second after the choice";
    // The slide of 0.5 s and the wait of 1 s end at 1.5 s: the first look at 1.2 s is too early,
    // and 1.2 + 0.6 = 1.8 s is past it.
    harness.advance(0.6f);
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Ban?"});
    auto bans = [&] {
        size_t count = 0;
        for (const vqtest::RecordedRequest& request : server.requests())
            count += request.path == "/platform/appban/setappban" ? 1 : 0;
        return count;
    };
    EXPECT_EQ(bans(), 0u);
    dialogs.press(vqAnswers::kOk);
    // The answered question stays in the list of boxes, so a size of 2 means that the result box
    // has come.
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() == 2; }));
    EXPECT_EQ(dialogs.boxTexts().back(), "Banned");
    vqtest::RecordedRequest sent;
    // Ends with the last ban request; other requests leave the kept one as it is.
    for (const vqtest::RecordedRequest& request : server.requests())
        sent = request.path == "/platform/appban/setappban" ? request : sent;
    EXPECT_EQ(sent.query, "appid=1111&userid=8&time=86400");
}

}  // namespace
