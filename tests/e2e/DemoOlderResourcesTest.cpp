/*
 * Plays whole sessions of a signed-in teacher through the older resource screens, and checks the
 * outcome on the screens, in the record objects the screens hold and in the platform's database.
 * Each test signs in first and then finds a seeded record in a list or centre. From there it
 * mostly calls the screens' own handlers with the event a touch would send. Replies arrive while
 * the harness steps, so nearly every action is followed by a stepUntil on the state that proves it
 * finished, and only then are values compared. Tests that open the library app write the share
 * folder's setting before opening it.
 */
#include "app/public/vqAppFolders.h"
#include "base/vqJson.h"
#include "features/teaching_resources/older/CBeiKeInfo.h"
#include "features/teaching_resources/older/CRscCenterScene.h"
#include "features/teaching_resources/older/CRscCenterView.h"
#include "features/teaching_resources/older/CRscShow.h"
#include "features/teaching_resources/older/edit/CRscEdit.h"
#include "features/teaching_resources/older/history/CRscHistroy.h"
#include "features/teaching_resources/older/lesson/CBeiKeCenter.h"
#include "features/teaching_resources/older/lesson/CBeiKeEdit.h"
#include "features/teaching_resources/older/lesson/CBeiKeRun.h"
#include "app/public/vqOlderResourceServices.h"
#include "features/surveys/first/CResearchEdit.h"
#include "features/teaching_resources/older/CRscListScene.h"
#include "features/teaching_resources/older/CRscListView.h"
#include "features/teaching_resources/older/vqRscMastersBox.h"
#include "features/teaching_resources/older/vqRscReviewBox.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/controls/CLCSelectKP.h"
#include "ui/widgets/popups/CPopListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "tests/e2e/DemoOlderResourcesShell.h"
#include "ui/widgets/popups/CEditScoreBox.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/content/CLCTable.h"
#include "ui/widgets/popups/CPopNode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

constexpr int kLibraryApp = 1062;
constexpr int kPractice = 9101;  // the first record the centre lists for teacher.zhao

// The older resource library (app 1062 with "old_rsc") against the demo platform's seeded resources.
class DemoOlderResources : public vqtest::DemoOlderResourcesShell {
protected:
    void SetUp() override {
        DemoOlderResourcesShell::SetUp();
        installTextTables(
            R"({"RscStrings":{"rsc_show_rscname":"resource","rsc_show_beikename":"pack"},)"
            R"("MsgStrings":{"rsc_modify_success":"Saved the %s","beike_edit_success":"Pack made",)"
            R"("beike_ref_success":"Copied"}})");
    }
    // The user's share folder asks for the older library, as the client reads it once per run.
    void useOlderLibrary() {
        // Must run before openApp: the setting is read once per run, so a file written after that
        // read would change nothing.
        vqJson settings;
        settings.setInt("old_rsc", 1);
        ASSERT_TRUE(settings.saveToFile((vqApp::GetShareDir() + "/s.json").c_str()));
    }
    // Waits until the viewer on top holds this record and its score state has arrived. The screen
    // is looked up afresh on each step because a viewer of another record may be shown first, as
    // when moving on to the next one. The final check repeats only the id, so a caller that
    // depends on the score state checks it itself. Null means no viewer of this record came up.
    CRscShow* viewerOf(int templateId) {
        CRscShow* viewer = nullptr;
        harness.stepUntil([&] {
            viewer = shown<CRscShow>();
            return viewer && viewer->GetRecord()->template_id == templateId &&
                   viewer->GetRecord()->scoredState != CRscInfo::kScoreUnknown;
        });
        return viewer && viewer->GetRecord()->template_id == templateId ? viewer : nullptr;
    }
    // Reads the state kept under a revision number, so revision 3 is the row with the key
    // rsc_his_9102_3. The id is part of the key text, which ties this helper to the record that
    // modifyLecture changes.
    std::string storedRevision(int revision) {
        return platform.db().selectOne("SELECT value FROM kv WHERE app_id = 1062 AND key = ?",
                                       {"rsc_his_9102_" + std::to_string(revision)}, "");
    }
    // teacher.li retitles her micro-lecture from the centre's viewer; the viewer stays open on it.
    void modifyLecture(CRscShow** viewer, int* revisions) {
        // The same id is written into the key in storedRevision and into the title queries of the
        // tests; change them together.
        constexpr int kLecture = 9102;
        // A failed ASSERT leaves only the function it stands in, so the wrapper is needed to stop
        // here as well. It is also why this helper is void and hands its results back through
        // pointers: gtest's ASSERT macros need a function that returns nothing.
        ASSERT_NO_FATAL_FAILURE(useOlderLibrary());
        ASSERT_NE(openApp(kLibraryApp), nullptr);
        CRscCenterScene* centre = nullptr;
        ASSERT_TRUE(harness.stepUntil([&] {
            centre = shown<CRscCenterScene>();
            return centre && centre->CurrentView() && centre->CurrentView()->FindRecord(kLecture);
        }));
        // The revision count is copied before anything is opened, because the later checks count
        // upwards from it.
        CRscInfo* listed = centre->CurrentView()->FindRecord(kLecture);
        *revisions = listed->cnt_revise;
        ASSERT_TRUE(listed->LoadAndOpen());
        *viewer = viewerOf(kLecture);
        ASSERT_NE(*viewer, nullptr);
        (*viewer)->RunMenuItem(CRscShow::kMenuEdit);
        // The pointer is assigned inside the condition, so it holds the editor as soon as the wait
        // succeeds.
        CRscEdit* editor = nullptr;
        ASSERT_TRUE(harness.stepUntil([&] { return (editor = shown<CRscEdit>()) != nullptr; }));
        // The note field is checked before use, since the text typed into it below is later looked
        // for in the stored revision.
        ASSERT_NE(editor->GetReviseNoteEdit(), nullptr);
        editor->GetTitleEdit()->SetPlainText("Reading large numbers, again");
        editor->GetReviseNoteEdit()->SetPlainText("A clearer title");
        editor->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
        // This is the viewer's own record, not the editor's. Waiting on its count shows that the
        // save has reached the screen underneath.
        CRscInfo* record = (*viewer)->GetRecord();
        ASSERT_TRUE(harness.stepUntil([&] { return record->cnt_revise == *revisions + 1; }));
        // The success message closes the editor when touched.
        ASSERT_TRUE(harness.stepUntil([&] { return shown<CTouchClearMsg>() != nullptr; }));
        // Taps once per step until the running scene holds the viewer again. Comparing with the
        // earlier pointer proves that the same viewer came back and not a new one.
        ASSERT_TRUE(harness.stepUntil([&] {
            harness.tap(cocos2d::CCPoint(10, 10));
            return shown<CRscShow>() == *viewer;
        }));
    }
};

// Scores the first listed record through the viewer's score box, then moves on with the next
// button and expects the centre's following record.
TEST_F(DemoOlderResources, ATeacherScoresAResourceInTheViewerAndGoesOnToTheNextOne) {
    ASSERT_TRUE(signIn("teacher.zhao", "teach123"));
    ASSERT_NO_FATAL_FAILURE(useOlderLibrary());
    ASSERT_NE(openApp(kLibraryApp), nullptr);
    CRscCenterScene* centre = nullptr;
    // Waiting for the record alone would not do: the test also needs one after it, and NextRecord
    // is dereferenced right below.
    ASSERT_TRUE(harness.stepUntil([&] {
        centre = shown<CRscCenterScene>();
        return centre && centre->CurrentView() && centre->CurrentView()->FindRecord(kPractice) &&
               centre->CurrentView()->NextRecord(kPractice);
    }));
    // The id is noted before the score is sent, so the expectation rests on the order the centre
    // had when the viewer was opened.
    const int following = centre->CurrentView()->NextRecord(kPractice)->template_id;
    ASSERT_TRUE(centre->CurrentView()->FindRecord(kPractice)->LoadAndOpen());
    CRscShow* viewer = viewerOf(kPractice);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetRecord()->scoredState, CRscInfo::kNotScored);

    viewer->ShowScoreBox();
    ASSERT_NE(viewer->GetScoreBox(), nullptr);
    // Set straight on the box, in the box's own scale: the 4 given here is expected as 8 in
    // resource_scores.
    viewer->GetScoreBox()->score = 4;
    // The event's data argument carries the button id itself, not an address. Going through
    // intptr_t gives the id the width of a pointer before the cast.
    viewer->OnScoreBoxEvent(CPopNode::kButtonEvent, reinterpret_cast<void*>(intptr_t{CPopNode::kButtonOk}),
                            nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return viewer->GetRecord()->scoredState == CRscInfo::kScored; }));
    EXPECT_EQ(dbValue("SELECT score FROM resource_scores WHERE user_id = 1003 AND template_id = 9101"), "8");
    // The viewer's count is compared with the platform's instead of a fixed number, so the check
    // holds however many scores were seeded.
    EXPECT_EQ(std::to_string(viewer->GetRecord()->cnt_score),
              dbValue("SELECT cnt_score FROM resource_templates WHERE id = 9101"));

    viewer->OnNextButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    EXPECT_NE(viewerOf(following), nullptr) << "the centre opens the record after the scored one";
}

// The author changes her micro-lecture: the state it had is stored as its revision before the change.
TEST_F(DemoOlderResources, ATeacherModifiesAResourceAndItsEarlierStateIsKeptAsARevision) {
    // Signs in as the lecture's author, because the edit is made from her own record's viewer.
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    CRscShow* viewer = nullptr;
    int revisions = 0;
    ASSERT_NO_FATAL_FAILURE(modifyLecture(&viewer, &revisions));
    CRscInfo* record = viewer->GetRecord();

    EXPECT_EQ(dbValue("SELECT title FROM resource_templates WHERE id = 9102"),
              "Reading large numbers, again");
    vqJson stored;
    // The old state is stored under the count as it was before the change. With a count of 0 at
    // the start, the old title is under rsc_his_9102_0 and the record's count becomes 1.
    ASSERT_TRUE(stored.parse(storedRevision(revisions).c_str()));
    EXPECT_STREQ(stored.getString("title", ""), "Reading large numbers");
    // The note typed with the change is kept with the state it replaced, not with the new one.
    EXPECT_STREQ(stored.getString("revise_note", ""), "A clearer title");
    EXPECT_EQ(record->title, "Reading large numbers, again");
}

// After a change the revision table lists the earlier version; opened in the viewer, it is rolled back and
// the changed state is kept as the newest revision.
TEST_F(DemoOlderResources, ATeacherRollsAResourceBackFromItsRevisionTable) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    CRscShow* viewer = nullptr;
    int revisions = 0;
    ASSERT_NO_FATAL_FAILURE(modifyLecture(&viewer, &revisions));
    CRscInfo* record = viewer->GetRecord();
    viewer->RunMenuItem(CRscShow::kMenuHistory);
    CRscHistroy* table = nullptr;
    // The table can be on screen while the waiting dialog is still up, so both are tested before
    // the versions are counted.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return (table = shown<CRscHistroy>()) != nullptr && !dialogs.waitingShown; }));
    // The change raised the count by one and the current version has a row of its own. Starting
    // from 0 revisions that makes 0 + 2 = 2 rows: the current version at index 0 and the earlier
    // one at index 1.
    ASSERT_EQ(table->GetVersions().size(), static_cast<size_t>(revisions) + 2)
        << "the current one and each revision";
    EXPECT_EQ(table->GetVersions()[1]->title, "Reading large numbers");

    // The data argument is the tapped row's index, here 1, the same entry whose title was just
    // checked.
    table->OnRevisionTableEvent(CLCTable::kEventRowTapped, reinterpret_cast<void*>(intptr_t{1}), nullptr,
                                nullptr);
    // The ordinary viewer is of the same type, so history mode is what tells the revision's viewer
    // from it.
    CRscShow* older = nullptr;
    ASSERT_TRUE(
        harness.stepUntil([&] { return (older = shown<CRscShow>()) != nullptr && older->IsHistoryMode(); }));
    older->RunMenuItem(CRscShow::kMenuRollback);
    dialogs.press(vqtest::DialogAnswer::Ok);
    // A rollback counts as a change too. From 0 the count went to 1 with the edit and goes to 2
    // here, seen on the first viewer's record, which therefore follows the rollback.
    ASSERT_TRUE(harness.stepUntil([&] { return record->cnt_revise == revisions + 2; }));
    EXPECT_EQ(record->title, "Reading large numbers");
    EXPECT_EQ(dbValue("SELECT title FROM resource_templates WHERE id = 9102"), "Reading large numbers");
    vqJson kept;
    // The state replaced by the rollback is under the count before it, revisions + 1. From 0, the
    // seeded title is under key number 0 and the changed one under number 1.
    ASSERT_TRUE(kept.parse(storedRevision(revisions + 1).c_str()));
    EXPECT_STREQ(kept.getString("title", ""), "Reading large numbers, again");
}

// A teacher starts a pack in the lesson-preparation centre, copies a plan into it from the resource centre,
// saves it, finds it among her packs and uses it in her class.
TEST_F(DemoOlderResources, ATeacherMakesAPackFromACopiedResourceAndUsesItInClass) {
    constexpr int kLessonCentreApp = 1069;
    constexpr int kOwnPack = 9113;  // teacher.li's seeded pack
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    // Her classes, as the program reads them after signing in.
    stores->ReadZoneList();
    // The zones arrive after the request, so the test waits for those of form 201 before it goes
    // on to the lesson centre.
    ASSERT_TRUE(harness.stepUntil([&] { return !stores->FindZonesOfForm(201).empty(); }));
    ASSERT_NE(openApp(kLessonCentreApp), nullptr);
    CBeiKeCenter* centre = nullptr;
    // The seeded pack must be listed and the view must have stopped loading before the send button
    // is used.
    ASSERT_TRUE(harness.stepUntil([&] {
        centre = shown<CBeiKeCenter>();
        return centre && !centre->Views().empty() && centre->Views()[0]->FindRecord(kOwnPack) &&
               !centre->Views()[0]->loading;
    }));
    centre->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    CBeiKeEdit* editor = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] { return (editor = shown<CBeiKeEdit>()) != nullptr; }));
    editor->OnReferenceEvent(vqEvents::kClicked, nullptr, nullptr, nullptr);
    // The resource centre now lies over the editor. Waiting for at least one record shows that it
    // has really loaded.
    ASSERT_TRUE(harness.stepUntil([&] {
        CRscCenterScene* source = shown<CRscCenterScene>();
        return source && source->CurrentView() && source->CurrentView()->RecordCount() > 0;
    }));
    // What the viewer's reference leaves in the record: a plan the platform holds.
    ASSERT_NE(editor->GetReference(), nullptr);
    // The content is put in by hand in place of a choice made in a viewer. It has to be set before
    // the scene is popped, because the editor takes the reference over on its return and no longer
    // holds it afterwards.
    editor->GetReference()->content =
        R"({"jiaoan":{"type":51,"doclist":[{"rsc":"d/numbers-plan.pdf","name":"plan.pdf"}]}})";
    harness.director().popScene();
    // The message appears on the editor once the reference has been taken, so seeing both marks
    // the end of the copy.
    ASSERT_TRUE(harness.stepUntil([&] { return shown<CBeiKeEdit>() == editor && shown<CTouchClearMsg>(); }));
    EXPECT_EQ(editor->GetReference(), nullptr);
    // One id for each of the picker's five levels, from the outermost inwards. LevelId returns a
    // reference, so the assignment in the loop sets the picker directly; the loop's bound must
    // match the number of ids.
    const int path[] = {10002, 201, 301, 401, 501};
    for (int level = 0; level < 5; ++level)
        editor->GetKpPicker()->LevelId(level) = path[level];
    editor->GetTitleEdit()->SetPlainText("Numbers: a copied plan");
    editor->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    // dbValue answers "(none)" when no row matches, so any other text means the pack has been
    // stored.
    ASSERT_TRUE(harness.stepUntil([&] {
        return dbValue("SELECT type FROM resource_templates WHERE title = 'Numbers: a copied plan'") !=
               "(none)";
    }));
    EXPECT_EQ(dbValue("SELECT type FROM resource_templates WHERE title = 'Numbers: a copied plan'"),
              "131088");
    // Safe to convert only after the wait above: std::stoi throws on the text "(none)".
    const int made =
        std::stoi(dbValue("SELECT id FROM resource_templates WHERE title = 'Numbers: a copied plan'"));
    ASSERT_TRUE(harness.stepUntil([&] {
        harness.tap(cocos2d::CCPoint(10, 10));
        return shown<CBeiKeCenter>() == centre;
    }));
    CBeiKeInfo* pack = nullptr;
    // The centre has to list the new pack by the id the platform gave it, and finish loading,
    // before the pack is used.
    ASSERT_TRUE(harness.stepUntil([&] {
        pack = centre->Views()[0]->FindRecord(made);
        return pack && !centre->Views()[0]->loading;
    }));
    pack->OnUseEvent(vqEvents::kClicked, nullptr, nullptr, nullptr);
    CPopListView* classes = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] { return (classes = shown<CPopListView>()) != nullptr; }));
    // Fired on the popup's own event, as a choice in its list would be. The value 1000 travels as
    // the data argument, and the runner is expected to open for class 602.
    classes->event.Fire(CPopNode::kButtonEvent, reinterpret_cast<void*>(intptr_t{1000}), classes);
    CBeiKeRun* runner = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] { return (runner = shown<CBeiKeRun>()) != nullptr; }));
    EXPECT_EQ(runner->GetPack()->template_id, made);
    EXPECT_EQ(runner->GetClassId(), 602);
}

// A reviewer opens a resource from the centre (its content fetched first), finds who masters its node and
// rejects it with a reason; the view is counted once.
TEST_F(DemoOlderResources, AReviewerListsTheNodesMastersAndRejectsAResourceWithAReason) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    ASSERT_NO_FATAL_FAILURE(useOlderLibrary());
    // Taken before the record is opened, since opening it is what adds the view.
    const int viewsBefore = std::stoi(dbValue("SELECT cnt_view FROM resource_templates WHERE id = 9101"));
    ASSERT_NE(openApp(kLibraryApp), nullptr);
    CRscCenterScene* centre = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] {
        centre = shown<CRscCenterScene>();
        return centre && centre->CurrentView() && centre->CurrentView()->FindRecord(kPractice);
    }));
    CRscInfo* listed = centre->CurrentView()->FindRecord(kPractice);
    // Emptying the content makes LoadAndOpen fetch it before the viewer can open, even if the list
    // had already delivered it.
    listed->content.clear();
    ASSERT_TRUE(listed->LoadAndOpen());
    CRscShow* viewer = viewerOf(kPractice);
    ASSERT_NE(viewer, nullptr);
    // Waits for any rise and leaves the exact amount to the next check. From 7 the wait would end
    // at 8 or at 9, but only 8 passes, so a view counted twice is noticed.
    ASSERT_TRUE(harness.stepUntil([&] { return viewer->GetRecord()->cnt_view > viewsBefore; }));
    EXPECT_EQ(viewer->GetRecord()->cnt_view, viewsBefore + 1);
    EXPECT_EQ(dbValue("SELECT cnt_view FROM resource_templates WHERE id = 9101"),
              std::to_string(viewsBefore + 1));

    viewer->RunMenuItem(CRscShow::kMenuMasters);
    // The box can exist before its list does, so both are waited for before the items are counted.
    ASSERT_TRUE(
        harness.stepUntil([&] { return viewer->GetMastersBox() && viewer->GetMastersBox()->GetList(); }));
    ASSERT_EQ(viewer->GetMastersBox()->GetList()->GetItemCount(), 1) << "teacher.zhao masters its version";
    viewer->GetMastersBox()->OnPopupEvent(CPopNode::kButtonEvent, nullptr, nullptr, nullptr);

    viewer->RunMenuItem(CRscShow::kMenuAudit);
    // Unlike the masters box, this one is expected as soon as the menu item has run, without a
    // step in between.
    vqRscReviewBox* box = viewer->GetReviewBox();
    ASSERT_NE(box, nullptr);
    box->GetReasonEdit()->SetPlainText("The answers are missing");
    box->OnButton(CPopNode::kButtonEvent, reinterpret_cast<void*>(intptr_t{vqRscReviewBox::kReject}), nullptr,
                  nullptr);
    // The box closing is taken as the sign that the rejection went through, so the row is read
    // only after it.
    ASSERT_TRUE(harness.stepUntil([&] { return !box->IsOpen(); }));
    // Joins two columns into one value, so state 2 and the reason are checked together by a single
    // query.
    EXPECT_EQ(dbValue("SELECT state || '/' || reject FROM resource_templates WHERE id = 9101"),
              "2/The answers are missing");
}

// The first-design surveys open the library's list of survey templates; a template taken from it starts
// the survey editor with its title, note and questions.
TEST_F(DemoOlderResources, TheSurveyEditorStartsFromATemplateOfTheLibrarysList) {
    constexpr int kSurveyTemplate = 9114;
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    cocos2d::CCScene* list = GetOlderResourceServices().CreateResourceList(5);
    ASSERT_NE(list, nullptr);
    harness.director().pushScene(list);
    CRscInfo* record = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] {
        CRscListScene* screen = shown<CRscListScene>();
        auto* page = screen ? dynamic_cast<CRscListView*>(screen->GetCurrentPage()) : nullptr;
        record = page ? page->FindRecord(kSurveyTemplate) : nullptr;
        return record != nullptr;
    }));
    // The page owns the record, and other scenes are pushed over it below. The extra reference
    // keeps it alive until the matching release at the end of the test.
    record->retain();
    // The list names no content: the record fetches it before it is opened.
    record->LoadAndOpen();
    // The flag, not the return value of LoadAndOpen, tells when the title, note and questions can
    // be handed over.
    ASSERT_TRUE(harness.stepUntil([&] { return record->content_loaded; }));
    // The record reaches the editor through a global parameter, set just for the call that builds
    // the scene. It is removed at once so that no editor created later starts from this template.
    SetGlobalParam("RscInfo", record);
    cocos2d::CCScene* editorScene = CResearchEdit::scene();
    RemoveGlobalParam("RscInfo");
    ASSERT_NE(editorScene, nullptr);
    harness.director().pushScene(editorScene);
    CResearchEdit* editor = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] { return (editor = shown<CResearchEdit>()) != nullptr; }));
    EXPECT_STREQ(editor->GetTitleEdit()->GetText(), "Homework time");
    EXPECT_STREQ(editor->GetDetailEdit()->GetText(), "How long do pupils work at home?");
    EXPECT_EQ(editor->GetQuestions().size(), 1u);
    record->release();
}

// The author deletes a resource from the viewer; the centre drops its row and opens the record now in its
// place.
TEST_F(DemoOlderResources, AnAuthorDeletesAResourceAndTheCentreOpensTheOneInItsPlace) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_NO_FATAL_FAILURE(useOlderLibrary());
    ASSERT_NE(openApp(kLibraryApp), nullptr);
    CRscCenterScene* centre = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] {
        centre = shown<CRscCenterScene>();
        return centre && centre->CurrentView() && centre->CurrentView()->FindRecord(kPractice) &&
               centre->CurrentView()->NextRecord(kPractice);
    }));
    // Read while the record still has its row: once it is deleted, the centre has no place from
    // which to find the one after it.
    const int following = centre->CurrentView()->NextRecord(kPractice)->template_id;
    ASSERT_TRUE(centre->CurrentView()->FindRecord(kPractice)->LoadAndOpen());
    CRscShow* viewer = viewerOf(kPractice);
    ASSERT_NE(viewer, nullptr);
    // Two answers are needed. The first Ok confirms the deletion; the second closes the message
    // that follows, and is pressed only once the record is marked as removed.
    viewer->RunMenuItem(CRscShow::kMenuDelete);
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return viewer->GetRecord()->removed; }));
    dialogs.press(vqtest::DialogAnswer::Ok);
    // The deleted record's viewer does not satisfy this wait, because viewerOf compares ids.
    EXPECT_NE(viewerOf(following), nullptr) << "the record now in the deleted one's place";
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM resource_templates WHERE id = 9101"), "0");
    // The centre's scene stayed on the stack beneath the viewer, so its view can still be asked
    // directly.
    EXPECT_EQ(centre->CurrentView()->FindRecord(kPractice), nullptr) << "its row left the centre";
}

}  // namespace
