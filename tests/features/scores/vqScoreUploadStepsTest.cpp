#include "tests/features/scores/ScoreUploadFixture.h"

#include "engine/core/extensions/CCScrollView.h"
#include "features/scores/upload/vqScorePreviewTable.h"
#include "runtime/vqTextTables.h"
#include "testing/SpreadsheetFiles.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace scoreupload;

namespace {

class RecordingOwner : public vqScoreQueryDelegate {
public:
    void requestReload() override { ++reloads; }
    vqJson* getGradeClassCache() override { return &cache; }
    vqJson cache;
    int reloads = 0;
};

// A check reply of the job service: the table's rows and the errors as (row, text) pairs.
std::string CheckReply(int percent, const std::vector<std::vector<std::string>>& rows,
                       const std::vector<std::pair<int, std::string>>& errors, int state = 3) {
    auto quoted = [](const std::string& text) {
        vqJson holder;
        holder.setStdString("t", text);
        std::string json;
        holder.toString(&json);
        return json.substr(5, json.size() - 6);
    };
    std::string table = R"({"err_type":1,"Rows":[)";
    for (size_t r = 0; r < rows.size(); ++r) {
        table += r ? ",[" : "[";
        for (size_t c = 0; c < rows[r].size(); ++c)
            table += (c ? "," : "") + quoted(rows[r][c]);
        table += "]";
    }
    table += "]}";
    std::string items = R"({"ex_msg":)" + quoted(table) + "}";
    for (const auto& [row, text] : errors)
        items += R"(,{"ex_msg":)" +
                 quoted(R"({"err_type":2,"row_index":)" + std::to_string(row) +
                        R"(,"col_error":[{"err_level":1,"errinfo":)" + quoted(text) + "}]}") +
                 "}";
    return R"({"result":0,"msg":"","data":{"job_percent":)" + std::to_string(percent) +
           R"(,"rcdid":5,"job_state":)" + std::to_string(state) + R"(,"error":[)" + items + "]}}";
}

const std::vector<std::vector<std::string>> kSheet = {
    {"Name", "Chinese"}, {"Ada", "91"}, {"Ben", "ninety"}, {"Chen", "77"}};

class ScoreUploadSteps : public ScoreUpload {
protected:
    // Step 1 of exam 101 of class 601, its facts shown.
    vqScoreUploadScene* openUpload() {
        start(vqtest::SessionUser::teacher(kTeacherId, "Wang").inClass(601, 501));
        vqScoreUploadScene* screen = open(601, &owner);
        if (!screen || !listed(screen, 3))
            return nullptr;
        tapLater(examRows(screen)[1]->FindByName("Label_169_0_0_1"));
        if (!harness.stepUntil([&] { return text(screen->GetUploadPage(), "Label_169_0_0") == "Mid-term"; }))
            return nullptr;
        return screen;
    }
    // A picked workbook that the upload has stored: the check job starts.
    void pickAndUpload(vqScoreUploadScene* screen) {
        const std::filesystem::path file = harness.home().dataRoot() / "scores.xlsx";
        std::ofstream(file, std::ios::binary) << vqtest::XlsxOfRows(kSheet);
        screen->OnReturnDocument(file.string().c_str(), "scores.xlsx");
        ASSERT_TRUE(uploads.report(3));
    }
    void queuePolls(std::vector<std::string> polls) {
        std::lock_guard<std::mutex> lock(mutex);
        pollReplies = std::move(polls);
    }
    size_t polls() { return server.requestsTo(kPollPath).size(); }
    std::vector<vqtest::RecordedRequest> registered() { return server.requestsTo(kJobPath); }
    // The data rows of the preview list: the rows with an error mark.
    static std::vector<CLCBase*> previewRows(vqScoreUploadScene* screen) {
        return screen->GetPreviewTable() ? screen->GetPreviewTable()->dataRows() : std::vector<CLCBase*>{};
    }

    RecordingOwner owner;
};

}  // namespace

// Step 1 shows the exam's facts from "getclassexamscope" and keeps the template's address with a scheme.
TEST_F(ScoreUploadSteps, TheUploadStepShowsTheExamsFacts) {
    vqScoreUploadScene* screen = openUpload();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetStep(), 1);
    EXPECT_EQ(dynamic_cast<CLCText*>(named("Label_6", screen))->GetDisplayText(), "Upload");
    CLCBase* page = screen->GetUploadPage();
    EXPECT_EQ(text(page, "Label_169_0_0_0"), "Mid-term");
    EXPECT_EQ(text(page, "Label_169_0_0_2"), "Primary 3");
    EXPECT_EQ(text(page, "Label_169_0_0_3"), "2024-03-05");
    EXPECT_EQ(text(page, "Label_169_0_0_4"), "parents pupils");
    EXPECT_EQ(text(page, "Label_169_0_0_1"), "2023-2024, second");
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->GetTemplateUrl().empty(); }));
    EXPECT_EQ(screen->GetTemplateUrl(), "https://files.example.org/t/score.sheet.xlsx?v=2");

    // A scope reply without its record goes back to the list.
    {
        std::lock_guard<std::mutex> lock(mutex);
        replies["getclassexamscope"] = R"({"c":200,"msg":"","v":{}})";
    }
    screen->OnBackClicked(nullptr, 0);
    ASSERT_TRUE(listed(screen, 3));
    tapLater(examRows(screen)[0]->FindByName("Label_169_0_0_1"));
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetStep() == 0; }));
}

// Only a workbook is uploaded: another extension is refused by the document list, a renamed file by its
// bytes, and neither starts a job.
TEST_F(ScoreUploadSteps, OnlyAWorkbookIsUploaded) {
    vqScoreUploadScene* screen = openUpload();
    ASSERT_NE(screen, nullptr);
    const std::filesystem::path csv = harness.home().dataRoot() / "scores.csv";
    std::ofstream(csv) << "Name,Chinese\nAda,91\n";
    screen->OnReturnDocument(csv.string().c_str(), "scores.csv");
    const std::filesystem::path renamed = harness.home().dataRoot() / "photo.xlsx";
    std::ofstream(renamed, std::ios::binary) << "\x89PNG\r\n\x1a\n not a workbook";
    screen->OnReturnDocument(renamed.string().c_str(), "photo.xlsx");
    EXPECT_EQ(dialogs.boxes.back().text,
              GetRscString("@scorequery_not_workbook", "@scorequery_not_workbook"));
    EXPECT_TRUE(screen->GetChosenFile().empty());
    EXPECT_TRUE(uploads.files.empty());
    EXPECT_FALSE(uploads.report(3));
    harness.steps(5);
    EXPECT_TRUE(registered().empty());
}

// The check job polls every 3 seconds behind a progress box and leads to the preview: the sheet's rows
// numbered, the counters, the marked row whose tap tells its errors; saving is refused while errors stand.
TEST_F(ScoreUploadSteps, TheCheckLeadsToThePreviewWithItsErrors) {
    vqScoreUploadScene* screen = openUpload();
    ASSERT_NE(screen, nullptr);
    queuePolls({CheckReply(60, kSheet, {}),
                CheckReply(100, kSheet, {{2, "Ben's Chinese is no number"}, {0, "Two pupils are missing"}})});
    pickAndUpload(screen);
    ASSERT_TRUE(harness.stepUntil([&] { return registered().size() == 1; }));
    vqJson args;
    ASSERT_TRUE(args.parse(registered()[0].formValue("args").c_str()));
    EXPECT_EQ(registered()[0].formValue("job"), "13");
    EXPECT_EQ(args.getInt("examid", 0), 101);
    EXPECT_EQ(args.getInt("classid", 0), 601);
    EXPECT_EQ(args.getInt("editor", 0), kTeacherId);
    EXPECT_EQ(args.getString("file", ""), screen->GetChosenFile());
    ASSERT_TRUE(harness.stepUntil([&] { return polls() == 1; }));
    EXPECT_TRUE(screen->IsProgressShown());
    EXPECT_EQ(server.requestsTo(kPollPath)[0].formValue("job"), "77");
    // Back is ignored while the job runs.
    screen->OnBackClicked(nullptr, 0);
    EXPECT_EQ(screen->GetStep(), 1);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetStep() == 2; }));
    EXPECT_EQ(polls(), 2u);
    EXPECT_EQ(server.requestsTo(kPollPath)[1].formValue("rcdid"), "5");
    EXPECT_FALSE(screen->IsProgressShown());
    EXPECT_NE(std::find(dialogs.progress.begin(), dialogs.progress.end(), 60), dialogs.progress.end());

    EXPECT_EQ(text(screen->GetCounterPanel(), "Label_169_0_0"), "3");
    EXPECT_EQ(text(screen->GetCounterPanel(), "Label_169_0_0_1"), "3");
    EXPECT_EQ(text(screen->GetCounterPanel(), "Label_169_0_0_1_2"), "2");
    EXPECT_EQ(text(screen->GetErrorPanel(), "Label_28_0"), "Two pupils are missing");
    std::vector<CLCBase*> rows = previewRows(screen);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[0]->FindByName("Image_26")->isVisible());
    EXPECT_TRUE(rows[1]->FindByName("Image_26")->isVisible());
    screen->onTableRowTapped(rows[1]);
    EXPECT_EQ(dialogs.boxes.back().text, "Ben's Chinese is no number");
    tapLater(named("Button_150_0", screen));
    EXPECT_EQ(dialogs.boxes.back().text, "fix the errors");
    harness.steps(5);
    EXPECT_EQ(registered().size(), 1u);

    // Upload again goes back to step 1; polling has stopped.
    tapLater(named("Button_150", screen));
    EXPECT_EQ(screen->GetStep(), 1);
    harness.steps(400);
    EXPECT_EQ(polls(), 2u);
}

// A clean check is saved through the save job, naming the check, and the finish page leads back to the
// score query, which reloads; a sheet of an old template stops the check at step 1.
TEST_F(ScoreUploadSteps, ACleanCheckIsSavedAndTheQueryReloads) {
    vqScoreUploadScene* screen = openUpload();
    ASSERT_NE(screen, nullptr);
    queuePolls({CheckReply(100, kSheet, {}, 4)});
    pickAndUpload(screen);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return !dialogs.boxes.empty() && dialogs.boxes.back().text == "old template"; }));
    EXPECT_EQ(screen->GetStep(), 1);
    EXPECT_FALSE(screen->IsProgressShown());

    queuePolls({CheckReply(100, kSheet, {}),
                R"({"result":0,"msg":"","data":{"job_percent":40,"rcdid":6,"error":[]}})",
                R"({"result":0,"msg":"","data":{"job_percent":100,"rcdid":7,"error":[]}})"});
    {
        std::lock_guard<std::mutex> lock(mutex);
        registerReply = R"({"result":0,"msg":"","data":78})";
    }
    pickAndUpload(screen);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetStep() == 2; }));
    EXPECT_EQ(text(screen->GetCounterPanel(), "Label_169_0_0_1_2"), "0");
    {
        std::lock_guard<std::mutex> lock(mutex);
        registerReply = R"({"result":0,"msg":"","data":79})";
    }
    tapLater(named("Button_150_0", screen));
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetStep() == 3; }));
    std::vector<vqtest::RecordedRequest> jobs = registered();
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs[2].formValue("job"), "14");
    vqJson args;
    ASSERT_TRUE(args.parse(jobs[2].formValue("args").c_str()));
    EXPECT_EQ(args.getInt("checkjob", 0), 78);
    EXPECT_EQ(server.requestsTo(kPollPath).back().formValue("job"), "79");
    EXPECT_EQ(dynamic_cast<CLCText*>(named("Label_6", screen))->GetDisplayText(), "Done");

    cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    tapLater(named("Button_150_0", screen->GetFinishPage()));
    harness.steps(3);
    EXPECT_EQ(owner.reloads, 1);
    EXPECT_NE(cocos2d::CCDirector::sharedDirector()->getRunningScene(), running);
}

// Cancel in the progress box stops the polls and leaves the screen at step 1, from which back leads to the
// list.
TEST_F(ScoreUploadSteps, CancelStopsTheJob) {
    vqScoreUploadScene* screen = openUpload();
    ASSERT_NE(screen, nullptr);
    pickAndUpload(screen);
    ASSERT_TRUE(harness.stepUntil([&] { return polls() == 1 && screen->IsProgressShown(); }));
    dialogs.boxes.back().press(vqScoreUploadScene::kProgressCancel);
    harness.steps(400);
    EXPECT_EQ(polls(), 1u);
    EXPECT_EQ(screen->GetStep(), 1);
    EXPECT_FALSE(screen->IsProgressShown());
    screen->OnBackClicked(nullptr, 0);
    EXPECT_EQ(screen->GetStep(), 0);
}

// Replies of a step the teacher has left are not his: a job registered before he went back to the list is
// not followed, and a second tap on Save while the first save is registered sends nothing.
TEST_F(ScoreUploadSteps, OnlyTheCurrentStepsJobIsFollowed) {
    vqScoreUploadScene* screen = openUpload();
    ASSERT_NE(screen, nullptr);
    pickAndUpload(screen);
    // Back while the registration is on its way (its reply is handled on a later frame).
    screen->onBackButton();
    ASSERT_EQ(screen->GetStep(), 0);
    ASSERT_TRUE(harness.stepUntil([&] { return registered().size() == 1; }));
    harness.steps(400);
    EXPECT_EQ(polls(), 0u);
    EXPECT_FALSE(screen->IsProgressShown());

    ASSERT_TRUE(listed(screen, 3));
    tapLater(examRows(screen)[1]->FindByName("Label_169_0_0_1"));
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetStep() == 1; }));
    queuePolls({CheckReply(100, kSheet, {})});
    pickAndUpload(screen);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetStep() == 2; }));
    const size_t before = registered().size();
    tapLater(named("Button_150_0", screen));
    tapLater(named("Button_150_0", screen));
    ASSERT_TRUE(harness.stepUntil([&] { return registered().size() == before + 1; }));
    harness.steps(10);
    EXPECT_EQ(registered().size(), before + 1);
}

// Facts of the wrong shape: a record that is no object sends the teacher back to the list; a date that does
// not parse shows no date or semester.
TEST_F(ScoreUploadSteps, BadFactsAreNotShown) {
    start(vqtest::SessionUser::teacher(kTeacherId, "Wang").inClass(601, 501));
    vqScoreUploadScene* screen = open(601, &owner);
    ASSERT_TRUE(screen && listed(screen, 3));
    struct Case {
        const char* reply;
        int step;
    } cases[] = {
        {R"({"c":200,"msg":"","v":{"record":[1]}})", 0},
        {R"({"c":200,"msg":"","v":"record"})", 0},
        {R"({"c":200,"msg":"","v":{"record":{"exam_name":"X","exam_date":"tomorrow","publish_order":"all"}}})",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        {
            std::lock_guard<std::mutex> lock(mutex);
            replies["getclassexamscope"] = c.reply;
        }
        if (screen->GetStep() != 0)
            screen->onBackButton();
        ASSERT_TRUE(listed(screen, 3));
        const size_t before = calls("getclassexamscope").size();
        tapLater(examRows(screen)[1]->FindByName("Label_169_0_0_1"));
        ASSERT_TRUE(harness.stepUntil([&] { return calls("getclassexamscope").size() == before + 1; }));
        EXPECT_TRUE(harness.stepUntil([&] {
            return c.step == 0 ? screen->GetStep() == 0
                               : text(screen->GetUploadPage(), "Label_169_0_0") == "X";
        }));
    }
    EXPECT_EQ(text(screen->GetUploadPage(), "Label_169_0_0"), "X");
    EXPECT_EQ(text(screen->GetUploadPage(), "Label_169_0_0_3"), "");
    EXPECT_EQ(text(screen->GetUploadPage(), "Label_169_0_0_1"), "");
    EXPECT_EQ(text(screen->GetUploadPage(), "Label_169_0_0_4"), "nobody");
}

// A drag sideways over the table moves every row's cells and the header's together.
TEST_F(ScoreUploadSteps, TheTableScrollsSidewaysTogether) {
    vqScoreUploadScene* screen = openUpload();
    ASSERT_NE(screen, nullptr);
    std::vector<std::vector<std::string>> wide(3);
    for (int c = 0; c < 20; ++c) {
        wide[0].push_back("Subject number " + std::to_string(c));
        wide[1].push_back("91");
        wide[2].push_back("88");
    }
    queuePolls({CheckReply(100, wide, {})});
    pickAndUpload(screen);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetStep() == 2; }));
    ASSERT_TRUE(screen->GetPreviewTable());
    CLCBase* row = screen->GetPreviewTable()->dataRows()[0];
    auto strip = [](CLCBase* r) {
        return static_cast<cocos2d::extension::CCScrollView*>(
            r->getChildByTag(vqScorePreviewTable::kStripTag));
    };
    const cocos2d::CCPoint start = row->convertToWorldSpace(cocos2d::CCPoint(800, 40));
    harness.touchBegin(start);
    harness.step();
    for (int i = 1; i <= 5; ++i) {
        harness.touchMove(cocos2d::CCPoint(start.x - 60 * i, start.y));
        harness.step();
    }
    harness.touchEnd(cocos2d::CCPoint(start.x - 300, start.y));
    harness.steps(3);
    const float moved = strip(row)->getContentOffset().x;
    EXPECT_LT(moved, 0);
    EXPECT_FLOAT_EQ(strip(screen->GetPreviewTable()->headerRow())->getContentOffset().x,
                    strip(row)->getContentOffset().x);
    EXPECT_FLOAT_EQ(strip(screen->GetPreviewTable()->dataRows()[1])->getContentOffset().x,
                    strip(row)->getContentOffset().x);
}

// A sheet of only its header shows no rows under it; a long error of the sheet grows its panel to fit and
// counts as an error that refuses the save.
TEST_F(ScoreUploadSteps, AHeaderOnlySheetAndALongSheetError) {
    vqScoreUploadScene* screen = openUpload();
    ASSERT_NE(screen, nullptr);
    const std::string longError(600, 'x');
    queuePolls({CheckReply(100, {{"Name", "Chinese"}}, {{0, longError}})});
    pickAndUpload(screen);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetStep() == 2; }));
    EXPECT_EQ(text(screen->GetCounterPanel(), "Label_169_0_0"), "0");
    EXPECT_EQ(text(screen->GetCounterPanel(), "Label_169_0_0_1_2"), "1");
    ASSERT_NE(screen->GetPreviewTable(), nullptr);
    EXPECT_NE(screen->GetPreviewTable()->headerRow(), nullptr);
    EXPECT_TRUE(screen->GetPreviewTable()->dataRows().empty());
    CLCBase* panel = screen->GetErrorPanel();
    CLCBase* caption = panel->FindByName("Label_28");
    CLCBase* textLabel = panel->FindByName("Label_28_0");
    EXPECT_GT(panel->getContentSize().height, 130);
    // The caption stays above the grown text.
    EXPECT_GE(caption->getPositionY(), textLabel->getPositionY() + textLabel->getContentSize().height);
    tapLater(named("Button_150_0", screen));
    EXPECT_EQ(dialogs.boxes.back().text, "fix the errors");
}

// An upload that was cancelled or failed names no file to a job; five failed polls in a row end the job with
// one message instead of a box every 3 seconds.
TEST_F(ScoreUploadSteps, FailedUploadsAndPollsEndTheJob) {
    vqScoreUploadScene* screen = openUpload();
    ASSERT_NE(screen, nullptr);
    for (int code : {0, 2}) {
        SCOPED_TRACE(code);
        const std::filesystem::path file = harness.home().dataRoot() / "scores.xlsx";
        std::ofstream(file, std::ios::binary) << vqtest::XlsxOfRows(kSheet);
        screen->OnReturnDocument(file.string().c_str(), "scores.xlsx");
        EXPECT_FALSE(screen->GetChosenFile().empty());
        ASSERT_TRUE(uploads.report(code));
        EXPECT_TRUE(screen->GetChosenFile().empty());
        screen->registerJob(vqScoreJob::kCheck);
        harness.steps(5);
        EXPECT_TRUE(registered().empty());
    }

    queuePolls(
        std::vector<std::string>(vqScoreJob::kMaxFailedPolls, R"({"result":7,"msg":"job service down"})"));
    pickAndUpload(screen);
    ASSERT_TRUE(
        harness.stepUntil([&] { return !dialogs.boxes.empty() && dialogs.boxes.back().text == "gave up"; }));
    EXPECT_EQ(polls(), static_cast<size_t>(vqScoreJob::kMaxFailedPolls));
    EXPECT_FALSE(screen->IsProgressShown());
    harness.steps(400);
    EXPECT_EQ(polls(), static_cast<size_t>(vqScoreJob::kMaxFailedPolls));
    EXPECT_EQ(screen->GetStep(), 1);
}
