/*
 * Drives the score upload from a teacher's class page to scores stored in the platform database.
 * The fixture pins the clock, loads the text tables and registers the services, and openUpload
 * walks from sign-in through the score query to the upload screen. One test reads the exam list
 * and its delete buttons; the other goes through the upload's steps 1 to 3 and back to the query
 * scene. Replies and transfers arrive while the harness steps, so each action is followed by a
 * wait for its visible result.
 */
#include "app/uploads/vqUploadBatchProvider.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/scores/upload/vqScorePreviewTable.h"
#include "features/scores/upload/vqScoreUploadScene.h"
#include "features/scores/vqScoreQueryScene.h"
#include "features/scores/vqScoresRegistration.h"
#include "testing/PinnedLocalTime.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/SpreadsheetFiles.h"
#include "tests/e2e/DemoObjectStore.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// 2026-12-28 12:00 in Asia/Shanghai: the first semester of the 2026 school year.
int64_t WinterDay() {
    // 1798430400 lies 14400 seconds into its UTC day, which is 04:00 UTC and so noon at UTC+8.
    return 1798430400;
}

class DemoScoreUpload : public vqtest::DemoNoticesShell {
protected:
    void SetUp() override {
        DemoNoticesShell::SetUp();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        std::ifstream shipped(std::string(source ? source : ".") + "/res/TextTables.json");
        // The whole file is read into a temporary string that lives until the call returns. A file
        // that cannot be opened gives an empty string.
        installTextTables(std::string(std::istreambuf_iterator<char>(shipped), {}).c_str());
    }
    // The exam rows of the upload's list, below its page, header and filter rows.
    static std::vector<CLCBase*> examRows(vqScoreUploadScene* screen) {
        std::vector<CLCBase*> found;
        for (CLCBase* row : rows(screen->GetExamList()->listView))
            if (row->FindByName("Button_82"))
                found.push_back(row);
        return found;
    }
    static std::string text(CLCBase* row, const char* name) {
        auto* label = dynamic_cast<CLCText*>(row->FindByName(name));
        return label ? label->GetDisplayText() : "(none)";
    }

    // The upload screen of class 601 opened from the score query's class page, its first list page shown.
    vqScoreUploadScene* openUpload() {
        // Every stage that fails returns null, so a test needs a single assertion on the result.
        if (!signIn("teacher.wang", "teach123"))
            return nullptr;
        stores->ReadZoneList();
        stores->ReadFriendList();
        // Only the zone list is waited for; the friend list is requested but may still be on its
        // way.
        if (!harness.stepUntil([&] { return !stores->GetZoneList().empty(); }))
            return nullptr;
        cocos2d::CCScene* scene = openApp(vqScoreQueryScene::kAppId);
        auto* query =
            scene ? dynamic_cast<vqScoreQueryScene*>(scene->getChildren()->objectAtIndex(0)) : nullptr;
        if (!query ||
            !harness.stepUntil([&] { return query->GetTarget(0) && !query->GetTarget(0)->pageRequestOut; }))
            return nullptr;
        auto* button = dynamic_cast<CLCButton*>(vqtest::FindNamed(query, "Button_55_0"));
        if (!button)
            return nullptr;
        // Fires the button's own event, so the click does not depend on where the button lies on
        // screen.
        button->event.Fire(CLCButton::kEventClicked, button, nullptr);
        harness.steps(2);
        cocos2d::CCScene* opened = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        // If the click opened nothing, the running scene is still the query's and the result is
        // null rather than a wrong cast.
        auto* screen = opened != scene
                           ? dynamic_cast<vqScoreUploadScene*>(opened->getChildren()->objectAtIndex(0))
                           : nullptr;
        if (!screen || !harness.stepUntil([&] { return !examRows(screen).empty(); }))
            return nullptr;
        // Set only once everything has succeeded; a test compares it with the running scene after
        // leaving the upload.
        queryScene = scene;
        return screen;
    }
    static void click(cocos2d::CCNode* node) {
        auto* button = dynamic_cast<CLCButton*>(node);
        // Also catches a name that was not found, as the cast of a null node gives null. The
        // failure ends this helper, not the calling test.
        ASSERT_NE(button, nullptr);
        button->event.Fire(CLCButton::kEventClicked, button, nullptr);
    }

    // Being a member, it is set up before SetUp runs, so sign-in and the requests that follow
    // already see the pinned day.
    vqtest::PinnedLocalTime pinned{WinterDay};
    cocos2d::CCScene* queryScene = nullptr;
    vqUploadBatchProvider uploadBatches;
    // Takes the address of uploadBatches, so it must be declared after it: members are destroyed
    // in reverse order, and the registration goes first.
    vqtest::ScopedService<vqUploadBatchServices> uploadBatchesRegistered{&uploadBatches};
    vqScoresRegistration scores;
};

}  // namespace

// A head teacher opens the upload from her class's page: the class's exams of the semester, newest first, ten
// on the first page, with the delete offered only on the exams she created herself.
TEST_F(DemoScoreUpload, ATeacherSeesTheClassExamsAndDeletesOnlyHerOwn) {
    vqScoreUploadScene* screen = openUpload();
    ASSERT_NE(screen, nullptr);
    // openUpload returns as soon as one exam row exists; the full first page is needed before rows
    // are taken by index.
    ASSERT_TRUE(harness.stepUntil([&] { return examRows(screen).size() == 10; }));
    std::vector<CLCBase*> exams = examRows(screen);
    EXPECT_EQ(text(exams[0], "Label_169_0_0_1"), "Final review quiz");
    EXPECT_EQ(text(exams[0], "Label_169_0_0_1_0"), "2026-12-19");
    EXPECT_EQ(text(exams[0], "Label_169_0_0_1_0_0"), "Primary 3");
    // The row indexes count exam rows only, starting at 0 for the newest.
    struct Case {
        size_t row;
        const char* name;
        bool deletable;
    } cases[] = {{0, "Final review quiz", true},
                 {3, "Monthly test November", true},
                 {4, "Unit 3 test", false},
                 {6, "Mid-term exam", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(exams[c.row], "Label_169_0_0_1"), c.name);
        // examRows has already found this button in each row, so the lookup cannot give null; just
        // its visibility differs.
        EXPECT_EQ(exams[c.row]->FindByName("Button_82")->isVisible(), c.deletable);
    }
    ASSERT_TRUE(
        harness.stepUntil([&] { return screen->GetFilterDocument()->getObject("examtypes", false); }));
    // Sends the list's own request for more instead of scrolling. Two exams are added to the ten
    // shown, which makes 12, and the oldest comes last at index 11.
    screen->onExamListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return examRows(screen).size() == 12; }));
    EXPECT_EQ(text(examRows(screen)[11], "Label_169_0_0_1"), "Unit 1 test");
}

// A teacher creates this semester's exam for her class in the form, downloads nothing, picks her filled-in
// workbook: it is uploaded and checked, the checked sheet shows without errors, and saving it stores the
// pupils' scores of the new exam; the way back reaches the score query.
TEST_F(DemoScoreUpload, ATeacherCreatesAnExamUploadsItsSheetAndSavesTheScores) {
    // Must succeed before the workbook is handed over, since the upload goes through this store.
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    vqScoreUploadScene* screen = openUpload();
    ASSERT_NE(screen, nullptr);
    // The exam kinds come with the filter document, so the form is opened only when they are
    // there.
    ASSERT_TRUE(
        harness.stepUntil([&] { return screen->GetFilterDocument()->getObject("examtypes", false); }));
    click(vqtest::FindNamed(screen, "Button_27"));
    ASSERT_TRUE(screen->IsNewExamMode());
    CLCBase* form = screen->GetNewExamForm();
    tapNode(vqtest::FindNamed(form, "Image_37_1"));
    auto* kinds = dynamic_cast<CLCListView*>(screen->GetOptionPopup());
    ASSERT_NE(kinds, nullptr);
    // Index 1 is the second option, which the form then shows as "Mid-term exam".
    tapNode(kinds->listView->GetNodeAt(1));
    harness.steps(2);
    EXPECT_EQ(text(form, "Label_169_2"), "Mid-term exam");
    click(vqtest::FindNamed(form, "Button_124_0_0"));
    // Waits for the step and for the label's text, because the name checked next is read from that
    // label.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return screen->GetStep() == 1 && !text(screen->GetUploadPage(), "Label_169_0_0").empty(); }));
    const std::string examName = text(screen->GetUploadPage(), "Label_169_0_0");
    EXPECT_NE(examName.find("Mid-term exam"), std::string::npos);
    EXPECT_EQ(text(screen->GetUploadPage(), "Label_169_0_0_3"), "2026-12-28");

    const std::string file = (harness.home().dataRoot() / "Winter scores.xlsx").string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // workbook before the screen gets its path.
    std::ofstream(file, std::ios::binary) << vqtest::XlsxOfRows(
        {{"Name", "Chinese", "Mathematics"}, {"Ada Pupil", "91", "88"}, {"Ben Pupil", "95", "90.5"}});
    ASSERT_TRUE(screen->SetReturnFileName(file.c_str()));
    ASSERT_TRUE(harness.stepUntil([&] {
        // The store's work moves on by a tick at each poll; without it the wait would step the
        // screen but not the transfer.
        vqtest::DemoObjectStore::tick(*stores);
        return screen->GetStep() == 2;
    }));
    // Two pupils were read and the second counter is zero, matching the two rows below the heading
    // row of the workbook.
    EXPECT_EQ(text(screen->GetCounterPanel(), "Label_169_0_0"), "2");
    EXPECT_EQ(text(screen->GetCounterPanel(), "Label_169_0_0_1_2"), "0");
    ASSERT_NE(screen->GetPreviewTable(), nullptr);
    // Three rows were written, but the heading is not a data row.
    EXPECT_EQ(screen->GetPreviewTable()->dataRows().size(), 2u);

    click(vqtest::FindNamed(screen, "Button_150_0"));
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetStep() == 3; }));
    // The id is taken from the document as saved; a missing one would read 0.
    const std::string exam = std::to_string(screen->GetExamDocument()->getInt("eid", 0));
    // The inner query sorts by rank before the scores are joined. Ben has 95 + 90.5 = 185.5 and
    // Ada 91 + 88 = 179.0, so Ben's entry, 2002, comes first.
    EXPECT_EQ(
        platform.db().selectOne(("SELECT group_concat(student_id || ':' || score, ' ') FROM (SELECT * FROM "
                                 "score_results WHERE exam_id = " +
                                 exam + " ORDER BY class_rank)")
                                    .c_str(),
                                {}),
        "2002:185.5 2001:179.0");

    // The save button pressed earlier has the same name, so the search starts at the finish page
    // and not at the screen.
    click(vqtest::FindNamed(screen->GetFinishPage(), "Button_150_0"));
    // Compares scene pointers: the way back must reach the query scene the upload was opened from,
    // not a new one.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return cocos2d::CCDirector::sharedDirector()->getRunningScene() == queryScene; }));
}
