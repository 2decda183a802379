/*
 * Runs check-in cells on the class moments screen against a scripted server and checks their
 * display, comments, likes and page links. A test builds record JSON with Task() or Work() and
 * passes it to showCheckIns(), which registers the replies, starts the session and returns the
 * cells made. The test then calls a cell's handlers directly, steps the harness until a request or
 * state shows up, and compares recorded form fields, toasts and labels. A test that needs other
 * comment or like replies assigns `answer` before showCheckIns(), since a cell may load comments
 * while it is being shown.
 */
#include "tests/features/classmoments/ClassMomentsFixture.h"

#include "app/public/CFriendUserInfo.h"
#include "features/classmoments/vqClassMomentsDakaCell.h"
#include "features/classmoments/vqClassMomentsKindCells.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingShell.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using classmoments_test::ClassMomentsFixture;

// The texts differ from one another so that an assertion tells which message was chosen: "Refused"
// cannot be mistaken for "Like went wrong" or "Not sent". The work title takes a name and two
// numbers: "Books", 3 and 21 give "Books no 3 of 21".
constexpr const char* kDakaTexts =
    R"({"RscStrings":{"classspace_title_daka":"Task %s","classspace_title_work":"%s no %d of %d",
  "labeltxt_share_reply":"Reply"},
  "MsgStrings":{"msg_classspace_addgoodfailed":"Refused","msg_classspace_daka_noapp":"No check-in app","msg_share_addgoodfail":"Like went wrong",
  "msg_share_addcommentfail":"Not sent","msg_share_emptycomment":"Empty"}})";

// Builds a JSON array of pictures named by index: 2 gives p0.png and p1.png, 0 gives an empty
// array.
std::string Images(int count) {
    std::string images;
    for (int i = 0; i < count; ++i)
        images += (i ? "," : "") + std::string(R"({"res":"p)") + std::to_string(i) +
                  R"(.png","width":80,"height":60})";
    return "[" + images + "]";
}

// A teacher who may like and comment.
vqtest::SessionUser Commenter() {
    // The id 1001 matters beyond the login: the default `answer` names it as the liker, and the
    // reply test gives it a comment of its own.
    vqtest::SessionUser user = vqtest::SessionUser::teacher(1001).inClass(601);
    user.role = 4;
    return user;
}

// A work check-in of author 2002 in class 601 with an edit text and `pictures` pictures.
std::string Work(int comments = 0, int likes = 0, int pictures = 2, const std::string& text = "<p>Read</p>") {
    // `text` is pasted into the JSON unescaped, so a quote or backslash in it would break the
    // record. The commentid holds a space and an ampersand, which makes wrong encoding show up in
    // the form field and in the page link. `comments` becomes cnt_comment: with 0 no comment list
    // is asked for when the cell is shown, with more the first page loads by itself.
    return R"({"id":9,"q_id":31,"vquser_id":2002,"class_id":601,"stype":20,"q_name":"Books","in_time":"2026-12-01",
        "basicinfo":{"t_id":5,"tw_id":7,"commentid":"c 1&x","t_no":3,"cnt_topic":21,"cnt_comment":)" +
           std::to_string(comments) + R"(,"cnt_thumbe":)" + std::to_string(likes) +
           R"(,"content":[{"type":"edit","data":{"text":")" + text +
           R"("}},{"type":"image","data":{"images":)" + Images(pictures) + "}}]}}";
}

std::string Task() {
    // Differs from Work() where the cell has to branch: stype 10 instead of 20, tw_id 0, a cover
    // picture outside the content, no edit entry and no commentid.
    return R"({"id":8,"q_id":32,"vquser_id":2002,"class_id":601,"stype":10,"q_name":"Run",
        "cover_img":{"res":"cover.png","width":100,"height":50},
        "basicinfo":{"t_id":5,"tw_id":0,"content":[{"type":"image","data":{"images":)" +
           Images(2) + "}}]}}";
}

class ClassMomentsCheckIn : public ClassMomentsFixture {
protected:
    // The factory is shared by the whole process, so it is filled before a screen opens and
    // emptied in the destructor; otherwise later tests in the same run would inherit these cells.
    ClassMomentsCheckIn() { vqClassMomentsFactories::Get().kindCell = vqClassMomentsKindCells::Make; }
    // The server stops first: its comment routes answer from `answer`, which goes before the base's server.
    ~ClassMomentsCheckIn() override {
        server.stop();
        vqClassMomentsFactories::Get().kindCell = nullptr;
    }
    // The check-in tab showing the records given; "/c2/" replies come from `answer`.
    std::vector<vqClassMomentsDakaCell*> showCheckIns(
        const std::vector<std::string>& records,
        const vqtest::SessionUser& user = vqtest::SessionUser::teacher(1001).inClass(601)) {
        std::string list;
        for (const std::string& record : records)
            list += (list.empty() ? "" : ",") + record;
        server.on("POST", vqClassMomentsScene::kCheckInPath,
                  vqtest::CannedReply{200, "application/json", R"({"result":0,"data":[)" + list + "]}"});
        for (const char* path :
             {vqClassMomentsDakaCell::kCommentListPath, vqClassMomentsDakaCell::kCommentSendPath,
              vqClassMomentsDakaCell::kCommentDeletePath, vqClassMomentsDakaCell::kLikePath,
              vqClassMomentsDakaCell::kUnlikePath, vqClassMomentsDakaCell::kLikersPath}) {
            // The handler captures the fixture and looks `answer` up per request, so it uses what
            // a test has assigned. The lock keeps these routes from running `answer` at the same
            // time.
            server.on("POST", path, [this](const vqtest::RecordedRequest& request) {
                std::lock_guard<std::mutex> lock(mutex);
                return vqtest::CannedReply{200, "application/json", answer(request)};
            });
        }
        // A function that returns a value cannot use the ASSERT macros, so a failed start is
        // recorded and the code goes on. Callers therefore assert the number of cells before they
        // index the result.
        EXPECT_NO_FATAL_FAILURE(start(user, kDakaTexts));
        screen = open(true);
        EXPECT_TRUE(settle());
        screen->selectKind(vqClassFeed::kCheckIns);
        // Fails when the records make no cell at all, so a test about dropped records has to
        // include one that is kept.
        EXPECT_TRUE(harness.stepUntil([&] { return !dakaCells().empty(); }));
        EXPECT_TRUE(settle());
        return dakaCells();
    }
    // Walks the list from the top and skips nodes of other types, so the cells come in list order.
    // The pointers are borrowed from the list and must not be deleted.
    std::vector<vqClassMomentsDakaCell*> dakaCells() {
        std::vector<vqClassMomentsDakaCell*> found;
        if (!screen)
            return found;
        CListView* list = listOf(screen);
        for (int i = 0; i < list->GetCellCount(); ++i) {
            if (auto* cell = dynamic_cast<vqClassMomentsDakaCell*>(list->GetNodeAt(i)))
                found.push_back(cell);
        }
        return found;
    }
    // Gives one form field of the requests to a path, so a test can compare a whole sequence of
    // cursors such as 0, 5, 10.
    std::vector<std::string> sent(const char* path, const char* field) const {
        std::vector<std::string> values;
        for (const vqtest::RecordedRequest& request : server.requestsTo(path))
            values.push_back(request.formValue(field));
        return values;
    }
    // Looks at the node's own flag and parent, not at its ancestors: a node inside a hidden panel
    // still counts as visible.
    static bool visible(vqClassMomentsDakaCell* cell, const char* name) {
        cocos2d::CCNode* node = cell->FindByName(name);
        return node && node->isVisible() && node->getParent();
    }
    static std::string text(vqClassMomentsDakaCell* cell, const char* name) {
        auto* label = FindChildAs<CLCText>(cell, name);
        return label ? label->text : "<none>";
    }

    // The check-in service: twelve comments with ids 1 to 12, five after the cursor a page.
    std::function<std::string(const vqtest::RecordedRequest&)> answer =
        [](const vqtest::RecordedRequest& request) {
            // One reply serves the other paths: code 0 accepts a send, delete, like or unlike, and
            // v1 names 1001 when the likers are asked for.
            if (request.path != vqClassMomentsDakaCell::kCommentListPath)
                return std::string(R"({"code":0,"v1":[1001]})");
            // The cursor is the last id already held: 0 gives ids 1 to 5, 5 gives 6 to 10, 10
            // gives 11 and 12, and 12 gives an empty page. std::stoi throws when the text holds no
            // number, so a list request has to carry _id.
            const int cursor = std::stoi(request.formValue("_id"));
            std::string page;
            for (int id = cursor + 1, n = 0; id <= 12 && n < 5; ++id, ++n)
                page += (n ? "," : "") + std::string(R"({"_id":)") + std::to_string(id) +
                        R"(,"vq_user_id":2003,"cont":"Nice )" + std::to_string(id) +
                        R"(","in_time":"2026-12-01"})";
            return R"({"code":0,"v2":12,"v1":[)" + page + "]}";
        };
    vqtest::RecordingShell shell;
    // Declared after `shell`, so it is built after the recorder it refers to and destroyed before
    // it.
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    vqClassMomentsScene* screen = nullptr;
};

TEST_F(ClassMomentsCheckIn, TaskAndWorkShowTheirTitleTextPicturesAndToolbar) {
    std::vector<vqClassMomentsDakaCell*> shown = showCheckIns({Task(), Work()});
    ASSERT_EQ(2u, shown.size());
    vqClassMomentsDakaCell* task = shown[0];
    EXPECT_EQ("Task Run", text(task, "Label_1nevin"));
    EXPECT_EQ("<none>", text(task, "Label_nevin")) << "a task has no text line";
    // The cover leads and the two content pictures follow, which makes three.
    ASSERT_EQ(3u, task->GetPictures().size());
    EXPECT_EQ("cover.png", task->GetPictures()[0].path);
    for (const char* name :
         {"CheckBox_77", "Button_80", "Button_report", "Label_78", "Label_81", "Button_74"})
        EXPECT_FALSE(visible(task, name)) << name;
    // A task cell has a comment area too but leaves it without a parent, so the parent, not a null
    // pointer, tells whether it is shown.
    EXPECT_EQ(nullptr, task->GetCommentArea()->getParent());

    vqClassMomentsDakaCell* work = shown[1];
    EXPECT_EQ("Books no 3 of 21", text(work, "Label_1nevin"));
    EXPECT_EQ("Read", text(work, "Label_nevin"));
    EXPECT_EQ(2u, work->GetPictures().size());
    for (const char* name : {"CheckBox_77", "Button_80", "Button_report"})
        EXPECT_TRUE(visible(work, name)) << name;
    for (const char* name : {"Button_74", "Button_share"})
        EXPECT_FALSE(visible(work, name)) << name;
    EXPECT_NE(nullptr, work->GetCommentArea()->getParent());
}

TEST_F(ClassMomentsCheckIn, RecordsWithoutIdOrAuthorOrKnownContentMakeNoCell) {
    // Of the five records, ids 3 (q_id 0), 4 (author 0) and 5 (basicinfo is a text, not an object)
    // are expected to drop out. Id 6 keeps its cell although the data of its edit entry is no
    // object, and id 9 from Work() follows it.
    std::vector<vqClassMomentsDakaCell*> shown = showCheckIns(
        {R"({"id":3,"q_id":0,"vquser_id":2002,"stype":10})", R"({"id":4,"q_id":33,"vquser_id":0,"stype":10})",
         R"({"id":5,"q_id":34,"vquser_id":2002,"basicinfo":"text"})",
         R"({"id":6,"q_id":35,"vquser_id":2002,"basicinfo":{"content":[{"type":"edit","data":"x"}]}})",
         Work()});
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ("<none>", text(shown[0], "Label_nevin")) << "an edit entry without data shows no text";
}

TEST_F(ClassMomentsCheckIn, FourteenPicturesAreFourteenTilesEachOpeningTheViewer) {
    std::vector<vqClassMomentsDakaCell*> shown = showCheckIns({Work(0, 0, 14)});
    ASSERT_EQ(1u, shown.size());
    ASSERT_EQ(14u, shown[0]->GetTiles().size());
    // kStackTile is a marker kept in a tile's user data; no tile may carry it, as here each
    // picture has a tile of its own.
    for (cocos2d::CCNode* tile : shown[0]->GetTiles())
        EXPECT_NE(reinterpret_cast<void*>(vqClassMomentsCell::kStackTile), tile->getUserData());
    // The index counts from zero, so 12 is the thirteenth picture; the viewer must get all
    // fourteen pictures and that index.
    shown[0]->onPictureTapped(12);
    ASSERT_EQ(1u, viewer.shown.size());
    EXPECT_EQ((std::pair<size_t, size_t>{14, 12}), viewer.shown[0]);
}

TEST(ClassMomentsCheckInText, MarkupIsStrippedToTheTextsBetweenTags) {
    // Text is kept when a closing bracket stands before it and an opening one after it. In the
    // third case "lead" lacks the first and "lost" the second, which leaves "kept"; plain words
    // and an unclosed paragraph give nothing by the same rule. The last case is a tag of 1048576
    // letters that never ends, so long input has to come back empty as well.
    const struct {
        std::string markup;
        std::string text;
    } cases[] = {
        {"<p>One</p><p>Two</p>", "OneTwo"},    {"plain words", ""},
        {"lead>kept<b>lost", "kept"},          {"<p>unclosed", ""},
        {"<" + std::string(1 << 20, 'x'), ""},
    };
    // The input is cut to 40 characters in the failure message, or the long case would print a
    // megabyte.
    for (const auto& c : cases)
        EXPECT_EQ(c.text, vqClassMomentsDakaCell::stripMarkup(c.markup)) << c.markup.substr(0, 40);
}

TEST_F(ClassMomentsCheckIn, CommentsLoadFiveAfterTheCursorUntilAllTwelveAreListed) {
    std::vector<vqClassMomentsDakaCell*> shown = showCheckIns({Work(12)});
    ASSERT_EQ(1u, shown.size());
    vqClassMomentsDakaCell* cell = shown[0];
    // The first page comes without a tap, because the record counts 12 comments; its last id, 5,
    // becomes the cursor.
    ASSERT_TRUE(harness.stepUntil([&] { return cell->GetCursor() == 5; }));
    // Ids 6 to 10 move the cursor to 10, then 11 and 12 move it to 12. Waiting for the cursor
    // keeps the second tap from falling into a load that is still running.
    for (int cursor : {10, 12}) {
        ASSERT_NE(nullptr, cell->GetCommentArea()->FindByName("Panel_more")) << cursor;
        cell->onMoreCommentsClicked();
        ASSERT_TRUE(harness.stepUntil([&] { return cell->GetCursor() == cursor; }));
    }
    // The cursor sent is the last id of the page before, and no fourth request goes out to find
    // the end.
    EXPECT_EQ((std::vector<std::string>{"0", "5", "10"}),
              sent(vqClassMomentsDakaCell::kCommentListPath, "_id"));
    EXPECT_EQ("5", server.requestsTo(vqClassMomentsDakaCell::kCommentListPath)[0].formValue("top"));
    EXPECT_EQ("7", server.requestsTo(vqClassMomentsDakaCell::kCommentListPath)[0].formValue("tw_id"));
    EXPECT_EQ(12u, cell->GetItem()->getArray("comment")->size());
    EXPECT_EQ(nullptr, cell->GetCommentArea()->FindByName("Panel_more"));
}

TEST_F(ClassMomentsCheckIn, APageWithoutCommentsEndsTheMoreRow) {
    // The reply claims nine comments, yet its single entry has an empty text. With nothing to
    // list, the row for more comments has to go even though v2 promises more.
    answer = [](const vqtest::RecordedRequest&) {
        return std::string(R"({"code":0,"v2":9,"v1":[{"_id":4,"cont":""}]})");
    };
    std::vector<vqClassMomentsDakaCell*> shown = showCheckIns({Work(9)});
    ASSERT_EQ(1u, shown.size());
    // A recorded request tells that the server was reached, not that the cell has handled the
    // reply, so settle() follows before the row is looked at.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return !server.requestsTo(vqClassMomentsDakaCell::kCommentListPath).empty(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(nullptr, shown[0]->GetCommentArea()->FindByName("Panel_more"));
}

TEST_F(ClassMomentsCheckIn, ASentCommentGoesOnceAsTypedAndReloadsFromTheStart) {
    std::vector<vqClassMomentsDakaCell*> shown = showCheckIns({Work()}, Commenter());
    ASSERT_EQ(1u, shown.size());
    vqClassMomentsDakaCell* cell = shown[0];
    cell->onCommentButtonClicked();
    ASSERT_NE(nullptr, cell->GetCommentEdit());
    cell->GetCommentEdit()->SetText("Well done");
    cell->sendComment();
    // Comes before the harness has stepped, while the first send is still open, and must send
    // nothing.
    cell->sendComment();
    ASSERT_TRUE(harness.stepUntil(
        [&] { return !server.requestsTo(vqClassMomentsDakaCell::kCommentListPath).empty(); }));
    ASSERT_TRUE(settle());
    std::vector<vqtest::RecordedRequest> sends = server.requestsTo(vqClassMomentsDakaCell::kCommentSendPath);
    ASSERT_EQ(1u, sends.size());
    EXPECT_EQ("Well done", sends[0].formValue("cont"));
    // m_id is the author of the check-in and object_id its commentid, read back unchanged. A
    // to_user_id of 0 marks a comment that answers nobody; a reply carries the user's id there.
    EXPECT_EQ("2002", sends[0].formValue("m_id"));
    EXPECT_EQ("c 1&x", sends[0].formValue("object_id"));
    EXPECT_EQ("0", sends[0].formValue("to_user_id"));
    // The single entry proves two things: a record without comments asked for no list when shown,
    // and the send loaded the list from 0.
    EXPECT_EQ((std::vector<std::string>{"0"}), sent(vqClassMomentsDakaCell::kCommentListPath, "_id"));
    EXPECT_FALSE(cell->IsInputOpen());
}

TEST_F(ClassMomentsCheckIn, RefusedSendAndLikeToastAndChangeNothing) {
    answer = [](const vqtest::RecordedRequest&) { return std::string(R"({"code":3})"); };
    std::vector<vqClassMomentsDakaCell*> shown = showCheckIns({Work(0, 4)}, Commenter());
    ASSERT_EQ(1u, shown.size());
    vqClassMomentsDakaCell* cell = shown[0];
    cell->onLikeClicked();
    // The like is left to finish before the comment is sent, so the two refusals are handled one
    // after the other.
    ASSERT_TRUE(harness.stepUntil([&] { return !cell->IsLikePending(); }));
    cell->onCommentButtonClicked();
    cell->GetCommentEdit()->SetText("Again");
    cell->sendComment();
    ASSERT_TRUE(harness.stepUntil([&] { return !cell->IsCommentPending(); }));
    ASSERT_TRUE(settle());
    const std::vector<std::string> toasts = dialogs.toastTexts();
    EXPECT_EQ(2, std::count(toasts.begin(), toasts.end(), "Refused"));
    // Checked in the item and not on the label: after a refusal the record's 4 has to stand.
    EXPECT_EQ(4, cell->GetItem()->getObject("basicinfo", false)->getInt("cnt_thumbe", 0));
    EXPECT_TRUE(cell->IsInputOpen()) << "the typed comment stays to be sent again";
}

TEST_F(ClassMomentsCheckIn, ALikeGoesOnceCountsOneMoreAndTheNextTapTakesItBack) {
    std::vector<vqClassMomentsDakaCell*> shown = showCheckIns({Work()}, Commenter());
    ASSERT_EQ(1u, shown.size());
    vqClassMomentsDakaCell* cell = shown[0];
    cell->onLikeClicked();
    // Falls into the pending like. It must neither send again nor take the like back, or the box
    // would not end up checked after a single request.
    cell->onLikeClicked();
    ASSERT_TRUE(harness.stepUntil([&] { return cell->GetLikeBox()->checked; }));
    ASSERT_TRUE(settle());
    ASSERT_EQ(1u, server.requestsTo(vqClassMomentsDakaCell::kLikePath).size());
    EXPECT_EQ("2002", server.requestsTo(vqClassMomentsDakaCell::kLikePath)[0].formValue("to_user_id"));
    // The record starts at 0 likes and the likers reply names one user, so counting the list and
    // adding one both give 1. The test without the likers separates the two.
    EXPECT_EQ(1, cell->GetItem()->getObject("basicinfo", false)->getInt("cnt_thumbe", 0));
    EXPECT_EQ("1", cell->GetLikeCount()->text);
    cell->onLikeClicked();
    ASSERT_TRUE(
        harness.stepUntil([&] { return !server.requestsTo(vqClassMomentsDakaCell::kUnlikePath).empty(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ("31", server.requestsTo(vqClassMomentsDakaCell::kUnlikePath)[0].formValue("q_id"));
}

TEST_F(ClassMomentsCheckIn, TitleTapsOpenTheCheckInAppForTheChildOfAParent) {
    // session.friends keeps a plain pointer to this object, so the list is emptied at the end of
    // the test, before the unique_ptr frees the child.
    auto child = std::make_unique<CFriendUserInfo>();
    child->m_nUserId = 3003;
    child->m_nClassId = 601;
    child->m_nRelMode = 201;
    session.friends.push_back(child.get());
    session.children = true;
    std::vector<vqClassMomentsDakaCell*> shown =
        showCheckIns({Task(), Work()}, vqtest::SessionUser::parent(1500).inClass(601));
    ASSERT_EQ(2u, shown.size());
    for (vqClassMomentsDakaCell* cell : shown)
        cell->openCheckInPage();
    // The two kinds link differently. A task passes its q_id 32 and the child's id 3003, not the
    // parent's 1500. A work passes its commentid form-encoded: the space becomes a plus sign and
    // the ampersand %26, since a bare ampersand would read as a separator between parameters.
    EXPECT_EQ((std::vector<std::string>{
                  "vqshell://vqapp?appid=1200&_reactParam=/taskdetail?from=cs_d:object_id=32:user_id=3003",
                  "vqshell://vqapp?appid=1200&_reactParam=/content?from=cs_s:object_id=c+1%26x"}),
              shell.uris);
    for (vqUriOrigin origin : shell.uriOrigins)
        EXPECT_EQ(vqUriOrigin::Message, origin);
    EXPECT_TRUE(dialogs.boxTexts().empty());

    // Without the check-in app the tap tells why nothing opens.
    shell.runsUris = false;
    shown[0]->openCheckInPage();
    ASSERT_EQ(1u, dialogs.boxTexts().size());
    EXPECT_EQ("No check-in app", dialogs.boxTexts()[0]);
    session.friends.clear();
}

}  // namespace

namespace {

TEST_F(ClassMomentsCheckIn, ARepliedCommentNamesItsUserAndOwnCommentsAreDeletedByTheirId) {
    // Each check-in route gets this reply, so its code 0 also accepts the send and the delete.
    // Comment 1 belongs to the signed-in user and comment 2 to someone else, which gives one to
    // delete and one to answer.
    answer = [](const vqtest::RecordedRequest&) {
        return std::string(R"({"code":0,"v2":2,"v1":[{"_id":1,"vq_user_id":1001,"cont":"Mine"},
                                                    {"_id":2,"vq_user_id":2003,"cont":"Theirs"}]})");
    };
    std::vector<vqClassMomentsDakaCell*> shown = showCheckIns({Work(2)}, Commenter());
    ASSERT_EQ(1u, shown.size());
    vqClassMomentsDakaCell* cell = shown[0];
    ASSERT_TRUE(harness.stepUntil([&] { return cell->GetCursor() == 2; }));
    ASSERT_TRUE(settle());

    // The argument is the comment's id; from it the cell has to find the writer, 2003, for
    // to_user_id.
    cell->onReplyClicked(2);
    ASSERT_NE(nullptr, cell->GetCommentEdit());
    cell->GetCommentEdit()->SetText("Thanks");
    cell->sendComment();
    ASSERT_TRUE(harness.stepUntil(
        [&] { return !server.requestsTo(vqClassMomentsDakaCell::kCommentSendPath).empty(); }));
    ASSERT_TRUE(settle());
    const vqtest::RecordedRequest reply = server.requestsTo(vqClassMomentsDakaCell::kCommentSendPath)[0];
    EXPECT_EQ("2003", reply.formValue("to_user_id"));
    EXPECT_EQ("Thanks", reply.formValue("cont")) << "sent as typed, without a reply prefix";

    cell->onDeleteCommentClicked(1);
    // Deleting asks first, so the box has to be answered before the request is waited for.
    ASSERT_FALSE(dialogs.boxes.empty());
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return !server.requestsTo(vqClassMomentsDakaCell::kCommentDeletePath).empty(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ("1", server.requestsTo(vqClassMomentsDakaCell::kCommentDeletePath)[0].formValue("_id"));
    EXPECT_EQ("0", sent(vqClassMomentsDakaCell::kCommentListPath, "_id").back())
        << "the list is loaded again";
}

// When the likers cannot be read, the count still moves by the user's own like.
TEST_F(ClassMomentsCheckIn, WithoutTheLikersTheCountRisesByTheOwnLike) {
    // The like itself is accepted and just the list of likers is refused, so the label has to go
    // from the record's 4 to 5 without that list.
    answer = [](const vqtest::RecordedRequest& request) {
        if (request.path == vqClassMomentsDakaCell::kLikersPath)
            return std::string(R"({"code":3})");
        if (request.path == vqClassMomentsDakaCell::kCommentListPath)
            return std::string(R"({"code":0,"v2":0,"v1":[]})");
        return std::string(R"({"code":0})");
    };
    std::vector<vqClassMomentsDakaCell*> shown = showCheckIns({Work(0, 4)}, Commenter());
    ASSERT_EQ(1u, shown.size());
    vqClassMomentsDakaCell* cell = shown[0];
    cell->onLikeClicked();
    ASSERT_TRUE(
        harness.stepUntil([&] { return !server.requestsTo(vqClassMomentsDakaCell::kLikePath).empty(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ("5", cell->GetLikeCount()->text);
}

}  // namespace
