/*
 * Drives the training screens of the student client end to end against the demo platform, checking
 * both what the pages show and what the platform's database holds afterwards. The fixture
 * registers dialogs, session stores and picture nodes, signs a user in and walks from the training
 * home to an institution's page. From there the tests call the handlers of pages, cells and
 * editors directly, then step the harness until the answer has arrived, since requests finish only
 * while it steps. Records are shared between screens, so a pointer taken on one page shows what a
 * later page changed.
 */
#include "features/training/comments/CLCTrainingComment.h"
#include "features/training/comments/CTrainingCommentInfo.h"
#include "features/training/editors/CTrainingEdit.h"
#include "features/training/editors/CTrainingEditComment.h"
#include "features/training/detail/CTrainingCommentHelper.h"
#include "features/training/detail/CTrainingHelper.h"
#include "features/training/detail/CTrainingShow.h"
#include "features/training/detail/CTrainingShowComment.h"
#include "features/training/detail/CTrainingShowLesson.h"
#include "features/training/home/CTrainingHome.h"
#include "features/training/list/CTrainingRec.h"
#include "features/training/log/CTrainingLogThread.h"
#include "features/training/log/TrainingLog.h"
#include "features/training/records/CTrainingInfo.h"
#include "features/training/records/CTrainingLessonInfo.h"
#include "features/training/vqTrainingRegistration.h"

#include "app/public/vqSessionDataServices.h"
#include "app/zones/vqSessionDataStores.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoShellFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCNodeContainer.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/nodes/vqDownloadImageNodeProvider.h"
#include "ui/widgets/popups/CBottomPopEdit.h"
#include "ui/widgets/popups/CEasyBottomPopLayer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Each entry holds the sink's arguments in order: action, unit, lesson, teacher, extra. Nothing
// empties the list between tests, so read the last entry rather than rely on the size.
std::vector<std::array<int, 5>> gLogged;

void RecordLog(int action, int unit, int lesson, int teacher, int extra) {
    gLogged.push_back({action, unit, lesson, teacher, extra});
}

// A pupil opens an institution from the training home of the student client against the demo platform: its
// page shows the institution with its comments, paged to the end; he gives a thumb, deletes his own
// comment and leaves his number for a call back, which reaches the institution's owner.
class DemoTrainingDetail : public vqtest::DemoPlatformShell {
protected:
    // The sink has to be in place before a screen opens, or that screen's first log calls would
    // bypass gLogged. Without VQ_SOURCE_DIR the resources are looked for under the working
    // directory; the test for null is needed because a std::string must not be built from a null
    // pointer.
    DemoTrainingDetail() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
        SetTrainingLogSink(RecordLog);
    }
    // The sink outlives the fixture unless it is taken out here, and tests run later in the same
    // process would go on recording.
    ~DemoTrainingDetail() override { SetTrainingLogSink(nullptr); }
    // The stream iterators copy the file byte for byte, white space included. A file that can't be
    // opened gives an empty string here rather than an error, so missing texts only show up later.
    void installShippedTexts() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        std::ifstream tables(std::string(source ? source : ".") + "/res/TextTables.json");
        installTextTables(std::string(std::istreambuf_iterator<char>(tables), {}).c_str());
    }
    // A screen hangs on its scene as user data, a void pointer without type information. It is
    // therefore cast back to CCObject first, and only then can dynamic_cast tell whether it is the
    // wanted screen. The result is null while another screen runs, so waiting code asks again on
    // each step instead of keeping an early answer.
    template <class Screen>
    Screen* shown() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<Screen*>(static_cast<cocos2d::CCObject*>(scene->getUserData())) : nullptr;
    }
    // The page's list mixes comments with other rows, and the cast drops every row that is not a
    // comment. The cells still belong to the list.
    static std::vector<CLCTrainingComment*> commentCells(CListView* list) {
        std::vector<CLCTrainingComment*> out;
        for (int i = 0; i < list->GetCellCount(); ++i)
            if (auto* cell = dynamic_cast<CLCTrainingComment*>(list->GetCellAt(i)->GetNode()))
                out.push_back(cell);
        return out;
    }
    // Null means that no row shows the comment, which is also how a deletion is checked. Look a
    // cell up again after the list has changed, as an earlier pointer may belong to a removed row.
    CLCTrainingComment* cellOf(CListView* list, int id) {
        for (CLCTrainingComment* cell : commentCells(list))
            if (cell->GetComment()->id == id)
                return cell;
        return nullptr;
    }
    // Takes SQL without parameters and gives back one value as text, so queries join several
    // columns with || to check them in one comparison.
    std::string db(const char* sql) { return platform.db().selectOne(sql, {}); }
    // The user (pupil02 unless named) signs in, opens the training app and taps the institution's cell in
    // the home's list.
    void openFromHome(int institution, const char* login = "pupil02", const char* password = "pupil123") {
        ASSERT_TRUE(signIn(login, password));
        installShippedTexts();
        // The home derives the training area from the user's school, so the school record must
        // have arrived before the app opens.
        stores.ReadZoneList();
        ASSERT_TRUE(harness.stepUntil([&] { return stores.GetSchoolRecord() != nullptr; }));
        // An empty scene lies at the bottom of the stack, so that the home can be pushed and later
        // pages popped above it.
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        int handled = -1;
        cocos2d::CCScene* scene = app->OpenApp(CTrainingHome::kAppId, true, nullptr, &handled);
        ASSERT_NE(scene, nullptr);
        harness.director().pushScene(scene);
        CTrainingInfo* found = nullptr;
        // Once the cell is found the search is skipped, and the remaining steps only wait for the
        // waiting dialog to go. The home is fetched anew each time because it may not be running
        // yet on the first steps.
        ASSERT_TRUE(harness.stepUntil([&] {
            CTrainingHome* home = shown<CTrainingHome>();
            for (int i = 0; home && i < home->GetListView()->GetCellCount() && !found; ++i)
                if (auto* cell = dynamic_cast<CTrainingRec*>(home->GetListView()->GetCellAt(i)->GetNode()))
                    if (cell->GetInfo()->id == institution)
                        found = cell->GetInfo();
            return found != nullptr && !dialogs.waitingShown;
        }));
        // Returns before the institution's page is up; each test waits for the state it needs.
        shown<CTrainingHome>()->OpenUnit(found, false);
    }

    // Members are built in this order and destroyed in reverse. Each service object therefore
    // stands before its registration and outlives it, and the training registration comes last,
    // when the services are already in place.
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqSessionDataStores stores;
    vqtest::ScopedService<vqSessionDataServices> storesRegistered{stores};
    vqDownloadImageNodeProvider pictureNodes;
    vqtest::ScopedService<vqDownloadImageNodeServices> pictureNodesRegistered{pictureNodes};
    vqTrainingRegistration training;
};

TEST_F(DemoTrainingDetail, APupilPagesAnInstitutionsCommentsThumbsDeletesHisOwnAndReserves) {
    // A failed ASSERT inside the helper leaves only the helper, so this wrapper is what stops the
    // test itself.
    ASSERT_NO_FATAL_FAILURE(openFromHome(1));

    // The detail is read, the page opens and its first page of comments comes in under the count.
    ASSERT_TRUE(harness.stepUntil([&] {
        CTrainingShow* show = shown<CTrainingShow>();
        return show && show->GetHelper()->GetComments()->GetComments().size() == 10 &&
               !show->GetHelper()->GetComments()->IsBusy();
    }));
    CTrainingShow* show = shown<CTrainingShow>();
    EXPECT_EQ(show->GetRecord()->address, "8 Tianhe Road, Guangzhou");
    EXPECT_EQ(show->GetRecord()->commentCount, 14);
    CTrainingCommentHelper* section = show->GetHelper()->GetComments();
    // The seed has 14 comments and the first page brought 10, so this read adds the remaining 4.
    section->LoadComments(false);
    ASSERT_TRUE(harness.stepUntil([&] { return section->GetComments().size() == 14 && !section->IsBusy(); }));
    // The third read finds nothing more. The size stays at 14, so only the end of the busy state
    // can be waited for, and the missing spinner shows that the list expects no further page.
    section->LoadComments(false);
    ASSERT_TRUE(harness.stepUntil([&] { return !section->IsBusy(); }));
    EXPECT_EQ(section->GetComments().size(), 14u);
    EXPECT_EQ(show->GetListView()->GetBottomSpinner(), nullptr) << "the empty page ended the paging";

    // A thumb on another pupil's comment, counted by the platform.
    CLCTrainingComment* other = cellOf(show->GetListView(), 16);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->ShowsDelete()) << "pupil01's comment";
    other->OnActionBar(CLCTrainingComment::kActionThumb);
    ASSERT_TRUE(harness.stepUntil([&] { return other->GetComment()->myThumb && !dialogs.waitingShown; }));
    EXPECT_EQ(other->GetComment()->thumbCount, 1);
    EXPECT_EQ(db("SELECT COUNT(*) FROM training_thumbs WHERE comment_id = 16 AND user_id = 2002"), "1");

    // His own comment goes after the confirmation; the count follows.
    CLCTrainingComment* mine = cellOf(show->GetListView(), 11);
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(mine->ShowsDelete());
    // This only brings up the confirmation; the comment stays until the box is answered with Ok,
    // and then 14 becomes 13 in the section, the record and the list. The pointer to the deleted
    // cell is not used again.
    mine->OnActionBar(CLCTrainingComment::kActionDelete);
    ASSERT_FALSE(dialogs.boxes.empty());
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return section->GetComments().size() == 13; }));
    EXPECT_EQ(show->GetRecord()->commentCount, 13);
    EXPECT_EQ(cellOf(show->GetListView(), 11), nullptr);
    EXPECT_EQ(db("SELECT COUNT(*) FROM training_comments WHERE id = 11"), "0");

    // The newest comment opens with its thumbs and replies; his reply reaches the platform and the replies
    // load again from the start.
    CLCTrainingComment* newest = cellOf(show->GetListView(), 12);
    ASSERT_NE(newest, nullptr);
    ASSERT_TRUE(newest->OpenDetail());
    // Replies and thumbs are both awaited, so the later count of three replies starts from a known
    // two.
    ASSERT_TRUE(harness.stepUntil([&] {
        CTrainingShowComment* detail = shown<CTrainingShowComment>();
        return detail && detail->GetReplies().size() == 2 && detail->GetThumbUsers().size() == 2 && !detail->IsBusy();
    }));
    CTrainingShowComment* detail = shown<CTrainingShowComment>();
    EXPECT_TRUE(newest->GetComment()->myThumb) << "pupil02 gave one in the seed";
    const char typed[] = "Thank you too";
    // The handler takes the text as an untyped pointer, hence the cast. The array is const, so the
    // handler may read it but must not write to it.
    ASSERT_TRUE(detail->OnReplyEditorResult(CBottomPopEdit::kOk, nullptr, const_cast<char*>(typed), nullptr));
    ASSERT_TRUE(harness.stepUntil([&] { return detail->GetReplies().size() == 3 && !detail->IsBusy(); }));
    EXPECT_EQ(newest->GetComment()->replyCount, 3);
    EXPECT_EQ(db("SELECT user_id FROM training_comments WHERE comment = 'Thank you too' AND comment_id = 12"), "2002");
    // The director swaps scenes on a later step, so the steps are needed before the institution's
    // page is running again.
    harness.director().popScene();
    harness.steps(2);

    // The bottom bar's gift button opens the reservation sheet; the number reaches the owner.
    CTrainingHelper* helper = show->GetHelper();
    // The source that the helper reports here comes back as the last field of the log entry below.
    ASSERT_EQ(helper->GetReservationSource(), CTrainingHelper::kPhoneGift);
    ASSERT_TRUE(helper->DoAction(CTrainingHelper::kReserve));
    ASSERT_NE(helper->GetPhoneInput(), nullptr);
    helper->GetPhoneInput()->SetPlainText("13900002002");
    // The chosen button travels as a number inside the pointer argument; it is never dereferenced.
    helper->OnReserveSheetButton(CEasyBottomPopLayer::kButtonChosen, reinterpret_cast<void*>(CEasyBottomPopLayer::kOk),
                                 nullptr, nullptr);
    // The log entry marks the end of the reservation, so the database is read only after it.
    ASSERT_TRUE(harness.stepUntil([&] { return !gLogged.empty() && gLogged.back()[0] == 16; }));
    EXPECT_EQ(db("SELECT owner_id || ' ' || phone || ' ' || user_name FROM training_reservations"),
              "1001 13900002002 Ben Pupil");
    // The entry names institution 1 with zeros for lesson and teacher, because the reservation was
    // made from the institution's own page.
    EXPECT_EQ(gLogged.back(), (std::array<int, 5>{16, 1, 0, 0, CTrainingHelper::kPhoneGift}));

    // A lesson opens its own page with the comments on the lesson alone.
    ASSERT_FALSE(show->GetRecord()->lessons.empty());
    show->OpenLesson(show->GetRecord()->lessons[0]);
    ASSERT_TRUE(harness.stepUntil([&] {
        CTrainingShowLesson* page = shown<CTrainingShowLesson>();
        return page && page->GetHelper()->GetComments()->GetComments().size() == 1 &&
               !page->GetHelper()->GetComments()->IsBusy();
    }));
    EXPECT_EQ(shown<CTrainingShowLesson>()->GetHelper()->GetComments()->GetComments()[0]->id, 15);
}

// From a lesson's page the pupil writes a review with stars, a face score and his progress; the platform
// keeps it under the lesson and the page shows it among the lesson's comments.
TEST_F(DemoTrainingDetail, APupilReviewsALessonAndTheLessonsPageShowsHisReview) {
    ASSERT_NO_FATAL_FAILURE(openFromHome(1));
    ASSERT_TRUE(harness.stepUntil([&] {
        CTrainingShow* show = shown<CTrainingShow>();
        return show && !show->GetRecord()->lessons.empty() && !show->GetHelper()->GetComments()->IsBusy();
    }));
    CTrainingShow* show = shown<CTrainingShow>();
    CTrainingLessonInfo* starter = show->GetRecord()->lessons[0];
    show->OpenLesson(starter);
    ASSERT_TRUE(harness.stepUntil([&] {
        CTrainingShowLesson* page = shown<CTrainingShowLesson>();
        return page && page->GetHelper()->GetComments()->GetComments().size() == 1 &&
               !page->GetHelper()->GetComments()->IsBusy();
    }));
    CTrainingShowLesson* page = shown<CTrainingShowLesson>();
    // Taken before the review, so the later check asks for one more and does not depend on the
    // seed's number.
    const int comments = starter->commentCount;

    ASSERT_TRUE(page->GetHelper()->DoAction(CTrainingHelper::kComment));
    ASSERT_TRUE(harness.stepUntil([&] { return shown<CTrainingEditComment>() != nullptr; }));
    CTrainingEditComment* editor = shown<CTrainingEditComment>();
    harness.steps(2);
    editor->GetCommentEdit()->SetText("Patient teacher, my son loves it.");
    // Fires the event that a tapped score node would send, with the score itself packed into the
    // pointer argument: 5 for the stars, 4 for the effect.
    for (auto [row, score] : {std::pair{CTrainingEditComment::kStar, 5}, std::pair{CTrainingEditComment::kEffect, 4}})
        editor->GetScoreRow(row)->event.Fire(CLCNodeContainer::kEventNodeTapped, editor->GetScoreRow(row),
                                             reinterpret_cast<void*>(static_cast<intptr_t>(score)));
    editor->GetProgress()->OnItemChosen(editor->GetProgress()->GetItem(1), nullptr);
    editor->GetSubmitBar()->event.Fire(CLCNodeContainer::kEventNodeTapped, editor->GetSubmitBar(),
                                       reinterpret_cast<void*>(static_cast<intptr_t>(CTrainingEditComment::kSubmit)));

    // The editor closes, the lesson counts the review and its page loads its comments again.
    ASSERT_TRUE(harness.stepUntil([&] {
        // Comparing with the earlier pointer proves that the editor was popped and the same lesson
        // page returned, not a new one. Its comments go from one to two.
        return shown<CTrainingShowLesson>() == page && page->GetHelper()->GetComments()->GetComments().size() == 2 &&
               !page->GetHelper()->GetComments()->IsBusy();
    }));
    EXPECT_EQ(starter->commentCount, comments + 1);
    // Read in column order: lesson 11, lesson type 3, 5 stars, effect 4, progress 2, user 2002.
    // The progress switch's item at index 1 is stored as 2.
    EXPECT_EQ(db("SELECT lesson_id || ' ' || lesson_type || ' ' || score_star || ' ' || score_effect || ' ' || "
                 "progress || ' ' || user_id FROM training_comments WHERE comment = 'Patient teacher, my son loves it.'"),
              "11 3 5 4 2 2002");
}

TEST_F(DemoTrainingDetail, TheOwnerChangesHisInstitutionAndItsPageShowsTheChangeOnlyAfterThePublish) {
    ASSERT_NO_FATAL_FAILURE(openFromHome(1, "teacher.wang", "teach123"));
    ASSERT_TRUE(harness.stepUntil([&] {
        CTrainingShow* show = shown<CTrainingShow>();
        return show && show->GetRecord()->detailRead && !show->GetRecord()->lessons.empty() &&
               !show->GetHelper()->GetComments()->IsBusy();
    }));
    CTrainingShow* show = shown<CTrainingShow>();
    CTrainingInfo* record = show->GetRecord();
    // The counter is compared with its old value after the publish, which shows that the page's
    // own record was updated exactly once.
    const int counter = record->changeCounter;
    show->OpenEditor(false);
    ASSERT_TRUE(harness.stepUntil([&] { return shown<CTrainingEdit>() != nullptr; }));
    CTrainingEdit* editor = shown<CTrainingEdit>();
    harness.steps(2);
    editor->GetEdit(CTrainingEdit::kName)->SetText("Little Notes Academy");
    // Puts the starter course behind the one-to-one lesson. Like the new name, the order lives
    // only in the editor until the publish.
    ASSERT_TRUE(editor->MoveLesson(0, 1));
    EXPECT_EQ(record->name, "Little Notes Music School") << "the page keeps its institution while it is edited";

    ASSERT_TRUE(editor->OnPublish()) << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    ASSERT_TRUE(harness.stepUntil([&] { return record->changeCounter == counter + 1; }));
    EXPECT_EQ(record->name, "Little Notes Academy");
    EXPECT_EQ(db("SELECT name || ' ' || tag FROM training_units WHERE id = 1"), "Little Notes Academy 32")
        << "a public institution goes back to audit";
    const std::string detail = db("SELECT detail FROM training_units WHERE id = 1");
    // The comparison uses text positions. A missing "One to one" gives npos, the largest value,
    // and fails; a missing "Starter course" would pass, so the next check looks for lesson 11, the
    // starter course, by its id.
    EXPECT_LT(detail.find("One to one"), detail.find("Starter course")) << "the lessons in their new order";
    EXPECT_NE(detail.find(R"("id":11)"), std::string::npos) << detail;
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxes.back().text, "@tr_e_modified");
}

}  // namespace
