/*
 * Drives the class and grade statistics screens against a fake HTTP server, checking what they
 * show as well as what they post. The fixture's handler picks a canned reply by the method name
 * inside the "args" form field, and calls() decodes the recorded requests the same way so that a
 * test can count and inspect them. A typical test opens a screen, steps frames until the pie holds
 * the expected total, then works the band panel, tabs or buttons through their widgets. The reply
 * text, the failure switch and the held method are fixture members shared with the handler, so
 * they have to be set before the request they are meant for.
 */
#include "features/scores/stats/vqClassStatisticScene.h"

#include "app/public/CGroupInfo.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/scores/stats/vqBandPie.h"
#include "features/scores/stats/vqClassSubjectScene.h"
#include "features/scores/stats/vqGradeStatisticScene.h"
#include "features/scores/stats/vqPieChartSetting.h"
#include "features/scores/stats/vqStatisticDetail.h"
#include "features/scores/vqScoreQueryDelegate.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/scene/vqSideMenu.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

using cocos2d::CCDirector;

namespace {

constexpr const char* kPath = "/score/score.ashx";
// The texts are short stand-alone words so that a label or dialog can be compared exactly, for
// example "bands overlap" for a refused row and "n/a" for a figure that is not shown.
constexpr const char* kTexts =
    R"j({"RscStrings":{"scorequery_no_statics":"n/a","scorequery_pie_notice":"no pupils",)j"
    R"j("scorequery_section_overlap":"bands overlap","scorequery_delete_confirm":"delete?",)j"
    R"j("scorequery_pie_a":"A","scorequery_pie_b":"B","scorequery_pie_c":"C","scorequery_pie_d":"D"}})j";
constexpr int kTeacherRole = 0x10;
// The grade high of 99 is present on purpose: the tests expect "n/a" in its place, which proves
// that it is hidden and not just absent. The sum_score of 100 is what the default bands end at.
constexpr const char* kRecord =
    R"j({"c":200,"msg":"","v":{"record":{"class_id":601,"exam_id":6,"exam_type_id":8,"exam_name":"Mid-term",)j"
    R"j("class_count":3,"students_count":120,"subject_count":3,"sum_score":100,"class_high_score":98,)j"
    R"j("class_avg_score":76.5,"grade_high_score":99,"grade_avg_score":70,"publish_order":1024,)j"
    R"j("exam_date":"2026-11-06"}}})j";
// The counts add up to 5 + 10 + 20 + 5 = 40, the total that the tests pass to counted() to know
// that this reply has been drawn.
constexpr const char* kCounts =
    R"j({"c":200,"msg":"","v":{"result":[{"period":"(0-60)","count":5},{"period":"(60-75)","count":10},)j"
    R"j({"period":"(75-85)","count":20},{"period":"(85-100)","count":5}]}})j";

// Three cases for the pass ring: 25 of 30 passed, nobody scored, and 6 passed of 5 scored. The
// names also differ in length, because "Math" and "English" land in different labels.
constexpr const char* kSubjects =
    R"j({"c":200,"msg":"","v":{"subject":[{"subject_id":2,"subject_name":"Math","score_count":30,"pass_count":25,)j"
    R"j("class_high_score":98,"class_avg_score":76.5,"grade_high_score":99,"grade_avg_score":70},)j"
    R"j({"subject_id":3,"subject_name":"English","score_count":0,"pass_count":0},)j"
    R"j({"subject_id":4,"subject_name":"Art","score_count":5,"pass_count":6}]}})j";

// One decoded request. It owns a copy of the parameters, since the JSON they were parsed from is a
// local of calls().
struct Call {
    std::string method;
    std::unique_ptr<vqJson> params;
};

// Stands in for the exam list behind the screen and counts the reloads it is asked for. The screen
// gets a plain pointer to it, so it has to live as long as the screen does.
class RecordingDelegate : public vqScoreQueryDelegate {
public:
    void requestReload() override { ++reloads; }
    vqJson* getGradeClassCache() override { return &cache; }
    int reloads = 0;
    vqJson cache;
};

class ClassStatistics : public vqtest::SignedInScreenFixture {
protected:
    // Signing in comes first because the zone of class 601, whose role is set next, is looked up
    // in the signed-in session and used without a null check.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            startSignedIn(app, server, vqtest::SessionUser::teacher(1001, "Wang").inClass(601, 501), kTexts));
        session.findZone(601)->m_nEduRole = kTeacherRole;
        server.on("POST", kPath, [this](const vqtest::RecordedRequest& request) { return answer(request); });
    }
    // Chooses the reply for one request. All score calls share one path, so the method has to be
    // read from "m" in the URL-encoded JSON of the form.
    vqtest::CannedReply answer(const vqtest::RecordedRequest& request) {
        vqJson call;
        call.parse(vq_url_decode(request.formValue("args")).c_str());
        const std::string method = call.getString("m", "");
        // Held until the reply is built, so that reading the counts and clearing holdMethod happen
        // as one step for each request.
        std::lock_guard<std::mutex> lock(mutex);
        // Methods without a branch below get this plain success, among them deleteclassexam, and
        // AddSaveRecord while saveFails is false.
        vqtest::CannedReply reply = vqtest::jsonReply(R"j({"c":200,"msg":"","v":{"result":0}})j");
        if (method == "getclassexamrecord")
            reply = vqtest::jsonReply(kRecord);
        else if (method == "GetSaveRecord")
            reply = vqtest::jsonReply(R"j({"c":200,"msg":"","v":{"record":""}})j");
        else if (method == "getclasssumscorecount")
            reply = vqtest::jsonReply(counts);
        else if (method == "getclassexaminfo")
            reply = vqtest::jsonReply(kSubjects);
        else if (method == "AddSaveRecord" && saveFails)
            reply = vqtest::jsonReply(R"j({"c":500,"msg":"refused"})j");
        // The hold works once: clearing the name lets the next call of the same method through at
        // once. ALateCountOfEarlierBandsIsDropped depends on this, as its second count must
        // overtake the first.
        if (method == holdMethod) {
            reply.holdUntilReleased = true;
            holdMethod.clear();
        }
        return reply;
    }
    // Returns the requests so far in the order the server lists them, limited to one method when a
    // name is given. With no name it returns all, which is how a test shows that nothing was
    // asked.
    std::vector<Call> calls(const std::string& method = "") {
        std::vector<Call> found;
        for (const vqtest::RecordedRequest& request : server.requestsTo(kPath)) {
            vqJson call;
            call.parse(vq_url_decode(request.formValue("args")).c_str());
            if (!method.empty() && method != call.getString("m", ""))
                continue;
            // The object belongs to the local call and would die with it, hence the clone. A
            // request without "v" yields an empty object, so callers can read defaults without a
            // null check.
            vqJson* v = call.getObject("v", false);
            found.push_back(
                {call.getString("m", ""), std::unique_ptr<vqJson>(v ? v->clone() : new vqJson())});
        }
        return found;
    }
    // Creates the screen, hands it the delegate before it is pushed, and steps two frames. It uses
    // EXPECT and returns null on failure because ASSERT cannot be used in a function that returns
    // a value.
    vqClassStatisticScene* open(int classId, int examId) {
        vqClassStatisticScene* screen = vqClassStatisticScene::create(classId, examId);
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return nullptr;
        screen->scoreDelegate = &delegate;
        CCDirector::sharedDirector()->pushScene(vqWrapLayerForTest(screen));
        harness.steps(2, 0);
        return screen;
    }
    static cocos2d::CCScene* vqWrapLayerForTest(vqClassStatisticScene* screen);
    // The screen has drawn the pie of the counts of its current bands.
    bool counted(vqClassStatisticScene* screen, int students) {
        // Settings can still be null in the first frames, so that is tested before the total is
        // read. Each canned count has its own total (40, 30 or 7), so the number tells which reply
        // is on screen.
        return harness.stepUntil([&] {
            return screen->bandPie()->settings() &&
                   screen->bandPie()->settings()->getInt("students", 0) == students;
        });
    }
    // A missing panel or label gives "(none)", not an empty string. A test that expects ""
    // therefore also proves that the label exists.
    static std::string text(CLCBase* panel, const char* name) {
        auto* label = panel ? dynamic_cast<CLCText*>(panel->FindByName(name)) : nullptr;
        return label ? label->GetDisplayText() : "(none)";
    }
    // Flattens the bands into start, stop pairs: 0-50 and 50-100 become {0, 50, 50, 100}. A
    // missing bound shows up as -1, and null settings or settings without sections give an empty
    // list.
    static std::vector<int> bounds(vqJson* settings) {
        std::vector<int> found;
        std::vector<vqJsonNode*>* sections = settings ? settings->getArray("sections") : nullptr;
        for (size_t i = 0; sections && i < sections->size(); ++i) {
            found.push_back((*sections)[i]->getObject()->getInt("start", -1));
            found.push_back((*sections)[i]->getObject()->getInt("stop", -1));
        }
        return found;
    }
    // Opens the band menu and lets a second of harness time pass before looking for the panel
    // inside it. The result can be null, so callers assert on it.
    vqPieChartSetting* openSettings(vqClassStatisticScene* screen) {
        screen->OpenBandSettings();
        harness.advance(1.0f);
        vqSideMenu* menu = screen->bandPie()->settingsMenu();
        EXPECT_NE(menu, nullptr);
        return menu ? findPanel(menu) : nullptr;
    }
    // Searches depth first and returns the first match. A node without children may return a null
    // array, which the loop condition covers.
    static vqPieChartSetting* findPanel(cocos2d::CCNode* node) {
        if (auto* panel = dynamic_cast<vqPieChartSetting*>(node))
            return panel;
        cocos2d::CCArray* children = node->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (vqPieChartSetting* found =
                    findPanel(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i))))
                return found;
        return nullptr;
    }
    // Types the rows' bounds into the panel, one row per pair.
    static void type(vqPieChartSetting* panel, const std::vector<std::pair<std::string, std::string>>& rows) {
        // The ring holds three edits per row: start, stop and one that is left alone here. Four
        // default rows need 12 edits, and row 2 starts at index 6.
        const std::vector<CLCEdit*>& ring = panel->editRing();
        // Keeps the indexes below in range. A mismatch leaves this helper but not the calling
        // test, which carries on after the recorded failure.
        ASSERT_EQ(ring.size(), 3 * rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            ring[3 * i]->SetText(rows[i].first.c_str());
            ring[3 * i + 1]->SetText(rows[i].second.c_str());
        }
    }
    // Fires the click event on the button itself, so the panel's own handler runs without any
    // touch coordinates.
    static void save(vqPieChartSetting* panel) {
        auto* button = dynamic_cast<CLCButton*>(panel->FindByName("Button_124"));
        ASSERT_NE(button, nullptr);
        button->event.Fire(CLCButton::kEventClicked, button, nullptr);
    }

    // Guards the reply settings that the server's handler reads. Members are destroyed in reverse
    // order, so the server goes before this mutex and the values its handler uses.
    std::mutex mutex;
    std::string counts = kCounts;
    // Method whose next reply is kept back until server.release(); empty means that no reply is
    // held.
    std::string holdMethod;
    bool saveFails = false;
    RecordingDelegate delegate;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

cocos2d::CCScene* ClassStatistics::vqWrapLayerForTest(vqClassStatisticScene* screen) {
    return CEasyScene::SceneHolding(screen);
}

}  // namespace

// The header comes from the exam's own record; the default bands of its full mark are counted and drawn.
TEST_F(ClassStatistics, TheRecordFillsTheHeaderAndTheDefaultBandsAreCounted) {
    vqJson entry;
    entry.setString("exam_name", "copied entry");
    vqClassStatisticScene* screen = vqClassStatisticScene::create(601, 6);
    ASSERT_NE(screen, nullptr);
    screen->SetExamSummary(&entry);
    // The summary handed over by the caller must not reach the header, which is still empty before
    // the screen has been pushed and the record has arrived.
    EXPECT_EQ(text(screen->headerPanel(), "Label_48"), "");
    // Pushed directly and not through open(), because the summary has to be set between creation
    // and the first frame.
    CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(screen));
    ASSERT_TRUE(counted(screen, 40));
    CLCBase* header = screen->headerPanel();
    EXPECT_EQ(text(header, "Label_48"), "Mid-term");
    EXPECT_EQ(text(header, "Label_50_1_3_4"), "3/120");
    // The class high of 98 is written with one decimal here, unlike in the subject rows, where the
    // same value reads "98".
    EXPECT_EQ(text(header, "Label_50_2_4"), "98.0/76.5");
    // rfind with position 0 can match at the start alone, so this is a "begins with" test that
    // leaves the rest of the text open.
    EXPECT_EQ(text(header, "Label_50_0_2_4").rfind("n/a", 0), 0u);
    auto* icon = dynamic_cast<CLCImage*>(header->FindByName("Image_49"));
    ASSERT_NE(icon, nullptr);
    std::vector<Call> sent = calls("getclasssumscorecount");
    ASSERT_EQ(sent.size(), 1u);
    std::vector<int> score;
    sent[0].params->getIntVector("score", &score);
    // A full mark of 100 gives the bands 0-60, 60-75, 75-85 and 85-100, sent as one flat list of
    // pairs.
    EXPECT_EQ(score, (std::vector<int>{0, 60, 60, 75, 75, 85, 85, 100}));
    EXPECT_EQ(sent[0].params->getInt("class_id", 0), 601);
    ASSERT_NE(screen->bandPie()->legend(), nullptr);
    EXPECT_TRUE(named("Button_34", screen)->isVisible());
}

// Without a class nothing is asked; the header stays empty.
TEST_F(ClassStatistics, AScreenWithoutAClassAsksNothing) {
    vqClassStatisticScene* screen = open(0, 6);
    ASSERT_NE(screen, nullptr);
    // Gives a stray request ten frames to turn up; checking straight after opening would prove
    // little.
    harness.steps(10);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(text(screen->headerPanel(), "Label_48"), "");
    // Button_34 is the delete button, and without a class there is no exam record to delete.
    EXPECT_FALSE(named("Button_34", screen)->isVisible());
}

// Band settings: saved bands are sent with the whole exam's subject 0, the menu closes and the new bands are
// counted; a refused row sends nothing and leaves the settings exactly as they were.
TEST_F(ClassStatistics, BandSettingsAreCheckedSavedAndCountedAgain) {
    vqClassStatisticScene* screen = open(601, 6);
    ASSERT_TRUE(counted(screen, 40));
    vqPieChartSetting* panel = openSettings(screen);
    ASSERT_NE(panel, nullptr);
    std::string before;
    // The settings are compared as text, so any field changed by the refused save would show and
    // not just the bounds.
    screen->bandPie()->settings()->toString(&before);
    // The third row starts at 70 while the second ends at 75, so scores from 70 to 75 would belong
    // to two bands.
    type(panel, {{"0", "60"}, {"60", "75"}, {"70", "80"}, {"85", "100"}});
    save(panel);
    harness.steps(3);
    EXPECT_TRUE(calls("AddSaveRecord").empty());
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "bands overlap");
    std::string after;
    screen->bandPie()->settings()->toString(&after);
    EXPECT_EQ(after, before);

    // The new reply adds up to 12 + 18 = 30, so counted(screen, 30) cannot be satisfied by the
    // first count of 40.
    counts =
        R"j({"c":200,"msg":"","v":{"result":[{"period":"(0-50)","count":12},{"period":"(50-100)","count":18}]}})j";
    CLCBase* add = panel->rowsList()->FindRow("Panel_67_0_0")->FindByName("Button_75");
    ASSERT_NE(add, nullptr);
    // Another event from the same button must not add a row: the ring stays at 4 x 3 = 12 edits.
    // The real click below brings it to 15.
    add->event.Fire(CLCButton::kEventClicked + 1, add, nullptr);
    ASSERT_EQ(panel->editRing().size(), 12u);
    add->event.Fire(CLCButton::kEventClicked, add, nullptr);
    ASSERT_EQ(panel->editRing().size(), 15u);
    type(panel, {{"0", "50"}, {"50", "100"}, {"", ""}, {"", ""}, {"", ""}});
    // Two empty rows are no bands; delete them through their buttons.
    for (int i = 0; i < 3; ++i) {
        // The last edit's grandparent is its row, so each pass removes the last row and the ring
        // shrinks from 15 to 12, 9 and then 6 edits.
        CLCBase* row = static_cast<CLCBase*>(panel->editRing().back()->getParent()->getParent());
        row->FindByName("Button_75")->event.Fire(CLCButton::kEventClicked, nullptr, nullptr);
    }
    ASSERT_EQ(panel->editRing().size(), 6u);
    save(panel);
    ASSERT_TRUE(counted(screen, 30));
    std::vector<Call> saved = calls("AddSaveRecord");
    ASSERT_EQ(saved.size(), 1u);
    // The default of -1 keeps a missing key from passing as subject 0.
    EXPECT_EQ(saved[0].params->getInt("ExamSubjectID", -1), 0);
    EXPECT_EQ(saved[0].params->getInt("ExamNameID", 0), 6);
    EXPECT_EQ(saved[0].params->getInt("TeacherID", 0), 1001);
    EXPECT_EQ(bounds(saved[0].params->getObject("Detail", false)), (std::vector<int>{0, 50, 50, 100}));
    EXPECT_EQ(screen->bandPie()->settingsMenu(), nullptr);
    // One count from opening and one from the good save; the refused save added none.
    EXPECT_EQ(calls("getclasssumscorecount").size(), 2u);
}

// A second tap while the save is on its way sends nothing; the failed save restores its own backup.
TEST_F(ClassStatistics, OneSaveAtATimeAndAFailedSaveRestoresTheBands) {
    vqClassStatisticScene* screen = open(601, 6);
    ASSERT_TRUE(counted(screen, 40));
    vqPieChartSetting* panel = openSettings(screen);
    ASSERT_NE(panel, nullptr);
    saveFails = true;
    // Holding the reply keeps the first save unanswered while the second tap is made.
    holdMethod = "AddSaveRecord";
    // These bands are valid and differ from the defaults, so the save is really sent and a restore
    // can be told from no change.
    type(panel, {{"0", "10"}, {"10", "20"}, {"20", "30"}, {"30", "40"}});
    save(panel);
    ASSERT_TRUE(server.waitForRequests(4));
    save(panel);
    harness.steps(3);
    // Delivers the refusal with code 500. The menu closes in spite of it, so its closing is no
    // sign that the bands were stored.
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return screen->bandPie()->settingsMenu() == nullptr; }));
    harness.steps(5);
    EXPECT_EQ(calls("AddSaveRecord").size(), 1u);
    EXPECT_EQ(bounds(screen->bandPie()->settings()), (std::vector<int>{0, 60, 60, 75, 75, 85, 85, 100}));
}

// A count reply of the bands before a save is dropped when it arrives after the save's own.
TEST_F(ClassStatistics, ALateCountOfEarlierBandsIsDropped) {
    // Set before the screen opens, so the hold catches the count of the default bands.
    holdMethod = "getclasssumscorecount";
    vqClassStatisticScene* screen = open(601, 6);
    ASSERT_TRUE(harness.stepUntil([&] { return calls("getclasssumscorecount").size() == 1; }));
    // The panel can be opened while the first count is still outstanding, and it already has the
    // four default rows that type() needs.
    vqPieChartSetting* panel = openSettings(screen);
    ASSERT_NE(panel, nullptr);
    {
        // The handler reads counts under this same lock while it builds a reply.
        std::lock_guard<std::mutex> lock(mutex);
        counts = R"j({"c":200,"msg":"","v":{"result":[{"period":"(0-100)","count":7}]}})j";
    }
    type(panel, {{"0", "100"}, {"", ""}, {"", ""}, {"", ""}});
    for (int i = 0; i < 3; ++i) {
        CLCBase* row = static_cast<CLCBase*>(panel->editRing().back()->getParent()->getParent());
        row->FindByName("Button_75")->event.Fire(CLCButton::kEventClicked, nullptr, nullptr);
    }
    save(panel);
    // Total 7 is reached although the first count is still held, because the hold was used up by
    // that first request.
    ASSERT_TRUE(counted(screen, 7));
    server.release();
    // The held reply now arrives with its total of 40 in four bands, and gets twenty frames in
    // which it could wrongly replace the newer one.
    harness.steps(20);
    EXPECT_EQ(screen->bandPie()->settings()->getInt("students", 0), 7);
    EXPECT_EQ(bounds(screen->bandPie()->settings()), (std::vector<int>{0, 100}));
    EXPECT_EQ((*screen->bandPie()->settings()->getArray("sections"))[0]->getObject()->getInt("count", 0), 7);
}

// Delete: Cancel sends nothing; OK deletes, asks the exam list to reload and closes the screen.
TEST_F(ClassStatistics, DeletingTheExamAsksFirst) {
    vqClassStatisticScene* screen = open(601, 6);
    ASSERT_TRUE(counted(screen, 40));
    auto* remove = dynamic_cast<CLCButton*>(named("Button_34", screen));
    ASSERT_NE(remove, nullptr);
    remove->event.Fire(CLCButton::kEventClicked, remove, nullptr);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "delete?");
    // In this dialog 1001 is Cancel and 1000 is OK.
    dialogs.press(1001);
    harness.steps(5);
    EXPECT_TRUE(calls("deleteclassexam").empty());
    // Tapping again after Cancel must bring up a new question, so the cancelled one may not leave
    // the button blocked.
    remove->event.Fire(CLCButton::kEventClicked, remove, nullptr);
    dialogs.press(1000);
    // The reload is the last thing waited for, and a count of exactly 1 also rules out a double
    // reload by this point.
    ASSERT_TRUE(harness.stepUntil([&] { return delegate.reloads == 1; }));
    std::vector<Call> sent = calls("deleteclassexam");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].params->getInt("class_id", 0), 601);
    EXPECT_EQ(sent[0].params->getInt("exam_id", 0), 6);
}

// The subjects under the pie: a four-character name in the second label, the grade high hidden by the
// record's flags, a pass ring only over scored pupils; one request however often the tabs are tapped.
TEST_F(ClassStatistics, SubjectRowsShowTheirFiguresAndPassRings) {
    // With the reply held, both tab taps fall into the time when the subjects have been asked for
    // but are not there yet.
    holdMethod = "getclassexaminfo";
    vqClassStatisticScene* screen = open(601, 6);
    ASSERT_NE(screen->detailPanel(), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return calls("getclassexaminfo").size() == 1; }));
    // The tabs lie below the pie, so the list is scrolled to its end before they are tapped, and
    // again later before a row is.
    screen->scoreList()->listView->ScrollToEnd(false);
    harness.steps(2);
    tap(screen->detailPanel()->tabBar()->FindByName("CheckBox_65"));
    harness.steps(2);
    // Tapping the tab that is already active must neither switch back nor send a second request.
    tap(screen->detailPanel()->tabBar()->FindByName("CheckBox_65"));
    harness.steps(2);
    EXPECT_EQ(screen->detailPanel()->currentTab(), vqStatisticDetail::kSubjects);
    harness.steps(3);
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return screen->detailPanel()->subjectRows().size() == 3; }));
    ASSERT_TRUE(counted(screen, 40));
    EXPECT_EQ(calls("getclassexaminfo").size(), 1u);
    const std::vector<CLCBase*>& rows = screen->detailPanel()->subjectRows();
    EXPECT_EQ(text(rows[0], "Label_50_1"), "Math");
    EXPECT_FALSE(rows[0]->FindByName("Label_50")->isVisible());
    EXPECT_EQ(text(rows[1], "Label_50"), "English");
    EXPECT_EQ(text(rows[0], "Label_50_0"), "98");
    EXPECT_EQ(text(rows[0], "Label_50_0_1"), "76.5");
    // The grade high of 99 is hidden but the grade average of 70 is shown, so the two figures are
    // decided separately.
    EXPECT_EQ(text(rows[0], "Label_50_0_2").rfind("n/a", 0), 0u);
    EXPECT_EQ(text(rows[0], "Label_50_0_2_1"), "70");
    // Math with 25 of 30 gets a ring. English has no scored pupils, and Art has more passes than
    // scores (6 of 5), so both panels stay empty.
    const size_t rings[] = {1, 0, 0};
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->FindByName("Panel_66")->getChildrenCount(), rings[i]) << i;
    // A subject row opens the class subject screen.
    screen->scoreList()->listView->ScrollToEnd(false);
    harness.steps(2);
    tap(rows[0]);
    ASSERT_TRUE(harness.stepUntil([&] {
        // The new screen is the first child of the scene wrapped around it. The running scene and
        // its children are tested first, as either may be missing while scenes change.
        cocos2d::CCScene* running = CCDirector::sharedDirector()->getRunningScene();
        return running && running->getChildren() && running->getChildren()->count() &&
               dynamic_cast<vqClassSubjectScene*>(running->getChildren()->objectAtIndex(0));
    }));
}

// A school's exam opens the common screen titled with the exam's name; it asks nothing.
TEST_F(ClassStatistics, ASchoolExamShowsItsNameAndAsksNothing) {
    vqJson entry;
    entry.setString("exam_name", "Grade mid-term");
    vqGradeStatisticScene* screen = vqGradeStatisticScene::create(501, 6, &entry);
    ASSERT_NE(screen, nullptr);
    CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(screen));
    harness.steps(10);
    std::string title;
    screen->GetTitleText(&title);
    EXPECT_EQ(title, "Grade mid-term");
    EXPECT_TRUE(calls().empty());
}

// Saving with every row deleted sends settings without bands; the pie then shows its notice and nothing is
// counted.
TEST_F(ClassStatistics, AllRowsDeletedSaveNoBands) {
    vqClassStatisticScene* screen = open(601, 6);
    ASSERT_TRUE(counted(screen, 40));
    vqPieChartSetting* panel = openSettings(screen);
    ASSERT_NE(panel, nullptr);
    // Ends only because each click removes a row; the ring has to be read afresh on each pass.
    while (!panel->editRing().empty()) {
        CLCBase* row = static_cast<CLCBase*>(panel->editRing().back()->getParent()->getParent());
        row->FindByName("Button_75")->event.Fire(CLCButton::kEventClicked, nullptr, nullptr);
    }
    save(panel);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->bandPie()->settingsMenu() == nullptr; }));
    harness.steps(5);
    std::vector<Call> saved = calls("AddSaveRecord");
    ASSERT_EQ(saved.size(), 1u);
    // The Detail object is still sent, but the "sections" key is left out altogether instead of
    // being an empty array.
    EXPECT_FALSE(saved[0].params->getObject("Detail", false)->findNode("sections", false));
    // This one is the count made on opening; a save without bands must not start another.
    EXPECT_EQ(calls("getclasssumscorecount").size(), 1u);
    EXPECT_TRUE(screen->bandPie()->settings() && !screen->bandPie()->settings()->findNode("sections", false));
    cocos2d::CCNode* notice = named("Label_26", screen);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
}
