/*
 * Five tests open a survey or a template from the surveys list and follow it into the screens
 * behind it: answering, deleting, exporting, previewing and statistics. openList signs in and
 * returns the list with the wanted tab loaded, tapRow opens a record, and texts gathers what a
 * screen's rows display so that it can be compared with the seeded data. A view's buttons depend
 * on its action, which is known only after the platform has answered, so tests wait for the action
 * before clicking. Going back is done by popping the scene, and a check of the running scene then
 * shows that the earlier screen is still the same object.
 */
#include "features/surveys/NewResearchBlankView.h"
#include "features/surveys/NewResearchEdit.h"
#include "features/surveys/NewResearchFill.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchListScene.h"
#include "features/surveys/NewResearchProblemInfo.h"
#include "features/surveys/NewResearchShowUserResult.h"
#include "features/surveys/NewResearchStatistics.h"
#include "features/surveys/NewResearchTemplateShow.h"
#include "features/surveys/NewResearchUserList.h"
#include "features/surveys/NewResearchView.h"
#include "features/surveys/vqSurveysRegistration.h"

#include "app/shell/vqAppList.h"
#include "app/zones/vqZoneList.h"
#include "engine/core/CCArray.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "runtime/vqEventIds.h"
#include "testing/ScopedService.h"
#include "testing/RecordingPlatform.h"
#include "runtime/CPlatformInterface.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The surveys app with its real registration against the demo platform: the survey view that leads to
// answering and the template view that starts a survey.
class DemoSurveyViews : public vqtest::DemoNoticesShell {
protected:
    // The survey list after signing in, its tab loaded with `count` records; null when it did not come.
    NewResearchListScene* openList(const char* login, const char* password, int tab, int count) {
        // Each stage needs the one before it: the app list comes after signing in, and the classes
        // must be known before the list is opened. A stage that fails or times out gives null, so
        // callers need only one check.
        if (!signIn(login, password) || !harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }))
            return nullptr;
        // A teacher's classes decide whether the list offers publishing and the templates.
        stores->ReadZoneList();
        // Either class ends the wait, so the helper serves accounts of both.
        if (!harness.stepUntil(
                [&] { return stores->Zones().FindZone(601) || stores->Zones().FindZone(602); }) ||
            !openApp(NewResearchListScene::kAppId))
            return nullptr;
        NewResearchListScene* list = running<NewResearchListScene>();
        if (!list)
            return nullptr;
        // The list opens on the received tab, so a switch is needed only for the others.
        if (tab != NewResearchListScene::kReceived)
            list->SwitchTab(tab);
        // The count has to match exactly: a tab with more records than expected also times out and
        // gives null, which catches changed seed data early.
        if (!harness.stepUntil(
                [&] { return list->GetRecords(tab)->count() == static_cast<unsigned>(count); }))
            return nullptr;
        return list;
    }
    void tapRow(NewResearchListScene* list, int tab, int row) {
        ASSERT_TRUE(harness.stepUntil([&] { return !list->IsTabBusy(tab); })) << "a loading tab takes no taps";
        CListView* rows = list->GetList(tab)->listView;
        // The null argument means a tap without a position; a row made of several cells needs the
        // point as well, as the list of respondents shows below.
        rows->Fire(CListView::kRowTapped, rows->GetNodeAt(row), nullptr);
        harness.step();
    }
    void click(CLCBase* control) {
        ASSERT_NE(control, nullptr);
        control->event.Fire(CLCButton::kEventClicked, control, nullptr);
        harness.step();
    }
    // Compares whole texts, so an expected string that is only part of a label does not match.
    static bool Shows(const std::vector<std::string>& shown, const std::string& text) {
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }
    // The texts the list's rows show, in order.
    static std::vector<std::string> texts(CLCListView* list, const std::vector<const char*>& labels) {
        std::vector<std::string> shown;
        // A null list gives an empty result, so the caller's comparison fails with a readable
        // message.
        for (int i = 0; list && i < list->GetCellCount(); ++i) {
            auto* row = CLCBase::AsControl(list->GetItemAt(i));
            // A row can be a text itself, with no labels inside; its own text then comes first.
            if (auto* text = dynamic_cast<CLCText*>(row); text && !text->text.empty())
                shown.push_back(text->text);
            // Within one row the order follows the given names and not the layout, and a label
            // that is missing or empty adds nothing.
            for (const char* name : labels)
                if (auto* label = FindChildAs<CLCText>(row, name); label && !label->text.empty())
                    shown.push_back(label->text);
        }
        return shown;
    }

    vqSurveysRegistration surveys;
};

// pupil01 taps "Canteen lunch": its view shows the survey and its state, and its button opens the answering
// screen on the survey's first question.
TEST_F(DemoSurveyViews, APupilOpensAReceivedSurveyAndStartsAnsweringIt) {
    NewResearchListScene* list = openList("pupil01", "pupil123", NewResearchListScene::kReceived, 2);
    ASSERT_NE(list, nullptr);
    // Taken at the same index that is tapped below. Asserting the name makes a changed order fail
    // here and not later in the wrong survey's view.
    auto* lunch = static_cast<NewResearchInfo*>(list->GetRecords(1)->objectAtIndex(1));
    ASSERT_EQ(lunch->name, "Canteen lunch");
    tapRow(list, NewResearchListScene::kReceived, 1);
    NewResearchView* view = running<NewResearchView>();
    ASSERT_NE(view, nullptr) << testing::PrintToString(dialogs.boxTexts());
    // The action stays kNone until the survey's state has come from the platform, and the action
    // button makes sense only after that.
    ASSERT_TRUE(harness.stepUntil([&] { return view->GetAction() != NewResearchView::kNone; }))
        << testing::PrintToString(dialogs.boxTexts());
    EXPECT_EQ(view->GetAction(), NewResearchView::kAnswer);
    const std::vector<std::string> shown = texts(view->GetList(), {"biaoti", "name", "Label_21"});
    for (const char* expected : {"Canteen lunch", "Li Ming", "Tell us what you think of the lunches."})
        EXPECT_NE(std::find(shown.begin(), shown.end(), expected), shown.end())
            << expected << " in " << testing::PrintToString(shown);
    auto* count = FindChildAs<CLCText>(CLCBase::AsControl(view->FindControl("tiliang")), "shuzi");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text, "3") << "the survey's three questions";
    EXPECT_EQ(view->GetExportButton(), nullptr) << "a receiver neither exports nor deletes";

    click(view->GetActionButton());
    NewResearchFill* fill = running<NewResearchFill>();
    ASSERT_NE(fill, nullptr) << testing::PrintToString(dialogs.boxTexts());
    EXPECT_EQ(fill->GetMode(), NewResearchFill::kAnswering);
    EXPECT_EQ(fill->GetCurrentNumber(), 1);
    // Compares two sources: the option boxes built on the answering screen and the options held by
    // the list's own record.
    EXPECT_EQ(fill->GetOptionBoxes().size(), lunch->questions.front()->options.size());
}

// teacher.li, the author of "Canteen lunch", deletes it from its publisher's view: the platform forgets it
// and the list reloads without it.
TEST_F(DemoSurveyViews, TheAuthorDeletesAPublishedSurveyFromItsView) {
    NewResearchListScene* list = openList("teacher.li", "teach123", NewResearchListScene::kPublished, 2);
    ASSERT_NE(list, nullptr);
    int row = 0;
    // The row is searched by name, so the order of the two surveys does not matter; the walk ends
    // only because the seeded survey is among them.
    while (static_cast<NewResearchInfo*>(list->GetRecords(2)->objectAtIndex(row))->name != "Canteen lunch")
        ++row;
    tapRow(list, NewResearchListScene::kPublished, row);
    NewResearchView* view = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] { return (view = running<NewResearchView>()) != nullptr; }));
    // For the author the view's action is statistics, where the pupil's view offered answering.
    ASSERT_TRUE(harness.stepUntil([&] { return view->GetAction() == NewResearchView::kStatistics; }));
    ASSERT_NE(view->GetExportButton(), nullptr);

    click(CLCBase::AsControl(view->FindControl("Button_51")));
    ASSERT_FALSE(dialogs.boxes.empty());
    // The first box asks for confirmation, and nothing is deleted before it is answered.
    dialogs.press(vqAnswers::kOk);
    // Answered boxes stay in the record, so a size of 2 means that the second box, which reports
    // the outcome, has appeared.
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() >= 2; }))
        << testing::PrintToString(dialogs.boxTexts());
    // q1001 is the id of "Canteen lunch" on the platform.
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM questionnaires WHERE questid = 'q1001'", {}),
              "0");
    // Closing the report leads back to the list, which then reloads and goes from two records to
    // one.
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return running<NewResearchListScene>() == list; }));
    ASSERT_TRUE(harness.stepUntil([&] { return list->GetRecords(2)->count() == 1u; }));
}

// The author exports every answer sheet of "Canteen lunch": one row per respondent, opened afterwards.
TEST_F(DemoSurveyViews, TheAuthorExportsTheAnswerSheetsToAFileThatOpens) {
    // Declared before its registration, so the registration ends first. It records the paths the
    // client asks to open, and nothing is launched on the machine running the test.
    vqtest::RecordingPlatform desktop;
    vqtest::ScopedService<CPlatformInterface> desktopRegistered{desktop};
    const std::filesystem::path folder = harness.home().root() / "exports";
    // The folder has to exist, because the export is told that the user chose it and writes
    // straight into it.
    std::filesystem::create_directories(folder);
    desktop.chosenFolder = folder.string();
    NewResearchListScene* list = openList("teacher.li", "teach123", NewResearchListScene::kPublished, 2);
    ASSERT_NE(list, nullptr);
    int row = 0;
    while (static_cast<NewResearchInfo*>(list->GetRecords(2)->objectAtIndex(row))->name != "Canteen lunch")
        ++row;
    tapRow(list, NewResearchListScene::kPublished, row);
    NewResearchView* view = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] { return (view = running<NewResearchView>()) != nullptr; }));
    ASSERT_TRUE(harness.stepUntil([&] { return view->GetAction() == NewResearchView::kStatistics; }));
    click(view->GetExportButton());
    ASSERT_FALSE(dialogs.boxes.empty());
    dialogs.press(vqAnswers::kOk);
    // Opening the file is the last step of the export, so once a path is recorded the content can
    // be read.
    ASSERT_TRUE(harness.stepUntil([&] { return !desktop.opened.empty(); }))
        << testing::PrintToString(dialogs.boxTexts());
    // The file takes the survey's name with "_detail.csv" added.
    const std::filesystem::path file = folder / "Canteen lunch_detail.csv";
    EXPECT_EQ(desktop.opened, std::vector<std::string>{file.string()});
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string csv = text.str();
    // The pupil wrote "More rice, please", as the respondent's screen shows in a later test. In
    // the table the comma becomes a full stop, so the answer does not split into two cells.
    EXPECT_NE(csv.find("More rice. please"), std::string::npos) << csv;
    EXPECT_NE(csv.find("Warmer soup"), std::string::npos) << csv;
    // Several choices of one respondent share a cell, joined by "--".
    EXPECT_NE(csv.find("A. Apples--C. Oranges"), std::string::npos) << csv;
    // Each line ends with a line break, the last one included: one header and two respondents make
    // 3.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3) << "the header and two respondents";
}

// teacher.wang opens a template: its questions and options show, the boxes do not toggle, and "Use this
// template" opens the survey editor on it.
TEST_F(DemoSurveyViews, ATeacherPreviewsATemplateAndStartsASurveyFromIt) {
    NewResearchListScene* list = openList("teacher.wang", "teach123", NewResearchListScene::kTemplates, 2);
    ASSERT_NE(list, nullptr);
    int row = 0;
    // The same search by name as for the published surveys, here among the templates.
    while (static_cast<NewResearchInfo*>(list->GetRecords(4)->objectAtIndex(row))->name !=
           "Canteen satisfaction")
        ++row;
    tapRow(list, NewResearchListScene::kTemplates, row);
    NewResearchTemplateShow* show = running<NewResearchTemplateShow>();
    ASSERT_NE(show, nullptr) << testing::PrintToString(dialogs.boxTexts());
    // The scene opens before its content; more than two cells means that question rows have been
    // added below the first ones.
    ASSERT_TRUE(harness.stepUntil([&] { return show->GetList()->GetCellCount() > 2; }))
        << testing::PrintToString(dialogs.boxTexts());
    const std::vector<std::string> shown = texts(show->GetList(), {"Label_38", "Label_52", "Label_51"});
    for (const char* expected :
         {"Canteen satisfaction", "A template for canteen surveys.", "1 . How do you like the food?"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), expected), shown.end())
            << expected << " in " << testing::PrintToString(shown);
    CLCCheckButton* box = nullptr;
    // Stops at the first row that holds an option box; any option would do, since none of them may
    // react.
    for (int i = 0; i < show->GetList()->GetCellCount() && !box; ++i)
        box = FindChildAs<CLCCheckButton>(CLCBase::AsControl(show->GetList()->GetItemAt(i)), "CheckBox_48");
    ASSERT_NE(box, nullptr);
    tapNode(box);
    // A preview only displays its options, so the box must still be clear after the tap.
    EXPECT_FALSE(box->checked);

    click(CLCBase::AsControl(show->FindControl("Button_66")));
    NewResearchEdit* editor = running<NewResearchEdit>();
    ASSERT_NE(editor, nullptr) << testing::PrintToString(dialogs.boxTexts());
}

// teacher.li opens the statistics of "Canteen lunch" from its view: the seeded answers of pupil04 and pupil05
// are counted per option and per school, the fill-in question opens their written answers, and a tap on the
// school drills into its classes.
TEST_F(DemoSurveyViews, TheAuthorReadsTheStatisticsAndDrillsIntoASchool) {
    // These counts rest on the two seeded answer sheets, so the percentages below are exact.
    NewResearchListScene* list = openList("teacher.li", "teach123", NewResearchListScene::kPublished, 2);
    ASSERT_NE(list, nullptr);
    int row = 0;
    while (static_cast<NewResearchInfo*>(list->GetRecords(2)->objectAtIndex(row))->name != "Canteen lunch")
        ++row;
    tapRow(list, NewResearchListScene::kPublished, row);
    NewResearchView* view = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] { return (view = running<NewResearchView>()) != nullptr; }));
    ASSERT_TRUE(harness.stepUntil([&] { return view->GetAction() == NewResearchView::kStatistics; }));
    click(view->GetActionButton());
    NewResearchStatistics* stats = running<NewResearchStatistics>();
    ASSERT_NE(stats, nullptr) << testing::PrintToString(dialogs.boxTexts());
    ASSERT_TRUE(harness.stepUntil([&] { return !stats->GetScopeRows().empty(); }))
        << testing::PrintToString(dialogs.boxTexts());
    // The percentages divide by selections and not by respondents: 1 of 3 is 33.33 and 2 of 3 is
    // 66.67, where dividing by the two pupils would give 50 and 100.
    const std::vector<std::string> shown =
        texts(stats->GetList(), {"txt_tm", "txt_a", "txt_bfb", "txt_zj", "txt_bm_0"});
    // The multiple choice counts selections: Apples 1, Pears 0, Oranges 2 of three.
    for (const char* expected : {"1. Is the soup warm enough?", "C. Sometimes", "( 33.33% )", "( 66.67% )",
                                 "( 0.00% )", "3. What should the canteen change?", "2"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), expected), shown.end())
            << expected << " in " << testing::PrintToString(shown);
    ASSERT_EQ(stats->GetScopeRows().size(), 1u) << "the one school of the receivers";

    // The statistics as a table: the school named by the platform, its counts asked on their own.
    {
        // The recording platform is registered for this block only, and its registration ends
        // before the test goes on to the other screens.
        vqtest::RecordingPlatform desktop;
        vqtest::ScopedService<CPlatformInterface> desktopRegistered{desktop};
        desktop.savePath = (harness.home().root() / "rsh_data.csv").string();
        click(CLCBase::AsControl(stats->FindControl("xiazai")));
        ASSERT_NE(running<NewResearchStatistics>(), stats) << "the menu of the two kinds";
        // The menu is a scene on top of the statistics. It is popped here, and the choice is then
        // passed directly to the handler.
        harness.director().popScene();
        harness.step();
        stats->OnExportKindChosen(1, nullptr);
        // The school's counts need a request of their own after the choice, so the document is not
        // there at once.
        ASSERT_TRUE(harness.stepUntil([&] { return !desktop.savedDocuments.empty(); }))
            << testing::PrintToString(dialogs.boxTexts());
        const std::string& csv = desktop.savedDocuments[0];
        // The leading line break ties the name to the start of a row, so a match elsewhere in the
        // table does not count.
        EXPECT_NE(csv.find("\nQuillan Demo School,"), std::string::npos) << csv;
        // The single choice comes first, as counts with their share of the two respondents: 1 of 2
        // is 50.00%. The multiple choice follows as bare counts of selections, 1, 0 and 2.
        EXPECT_NE(csv.find("1 (50.00%),1 (50.00%),0 (0.00%),1,0,2,"), std::string::npos) << csv;
    }

    // The fill-in question's row opens its two written answers.
    CListView* rows = stats->GetList()->listView;
    cocos2d::CCNode* answersRow = nullptr;
    // The fill-in question's row is recognised by its "Label_v" child, so the test does not depend
    // on how many option rows stand above it.
    for (int i = 0; i < stats->GetList()->GetCellCount() && !answersRow; ++i)
        if (auto* row = CLCBase::AsControl(stats->GetList()->GetItemAt(i)); row && row->FindByName("Label_v"))
            answersRow = row;
    ASSERT_NE(answersRow, nullptr);
    rows->Fire(CListView::kRowTapped, answersRow, nullptr);
    harness.step();
    NewResearchBlankView* blanks = running<NewResearchBlankView>();
    ASSERT_NE(blanks, nullptr) << testing::PrintToString(dialogs.boxTexts());
    // One row for each of the two pupils who answered.
    ASSERT_TRUE(harness.stepUntil([&] { return blanks->GetRowsShown() == 2; }))
        << testing::PrintToString(dialogs.boxTexts());
    harness.director().popScene();
    harness.step();
    ASSERT_EQ(running<NewResearchStatistics>(), stats);

    rows->Fire(CListView::kRowTapped, stats->GetScopeRows().front(), nullptr);
    // The school's screen is of the same type as the one it opens from, so the wait compares
    // pointers; asking only for a running statistics scene would succeed at once.
    ASSERT_TRUE(harness.stepUntil([&] { return running<NewResearchStatistics>() != stats; }))
        << testing::PrintToString(dialogs.boxTexts());
    NewResearchStatistics* school = running<NewResearchStatistics>();
    ASSERT_NE(school, nullptr);
    ASSERT_EQ(school->GetScopeRows().size(), 1u) << "the receivers' one class";
    auto* count = FindChildAs<CLCText>(school->GetScopeRows().front(), "txt_bm_0");
    ASSERT_NE(count, nullptr);
    // Both respondents belong to this class, so the count equals the school's.
    EXPECT_EQ(count->text, "2");

    // The class's next level is its receivers: who answered, who did not, and one respondent's answers.
    school->GetList()->listView->Fire(CListView::kRowTapped, school->GetScopeRows().front(), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return running<NewResearchUserList>() != nullptr; }))
        << testing::PrintToString(dialogs.boxTexts());
    NewResearchUserList* people = running<NewResearchUserList>();
    // Ids 2004 and 2005 are pupil04 and pupil05. Their order matters, because the next button on
    // the answers screen follows it.
    EXPECT_EQ(people->GetSubmittedIds(), (std::vector<int>{2004, 2005}));
    EXPECT_FALSE(people->GetPendingIds().empty());
    int submittedRow = 0;
    // Not every row holds people, so the walk looks for the first one with a "tox" cell; the check
    // of the submitted ids has shown that there is one.
    while (!FindChildAs<CLCBase>(CLCBase::AsControl(people->GetList()->GetItemAt(submittedRow)), "tox"))
        ++submittedRow;
    cocos2d::CCNode* cells = people->GetList()->GetItemAt(submittedRow);
    auto* first = FindChildAs<CLCBase>(CLCBase::AsControl(cells), "tox");
    // One row shows several people, and the tap's position decides which of them is meant. The
    // centre of the first cell is turned into world coordinates: a cell of 80 by 40 would be hit
    // at its local point (40, 20).
    cocos2d::CCPoint at = first->convertToWorldSpace(
        cocos2d::CCPoint(first->getContentSize().width / 2, first->getContentSize().height / 2));
    // The point is passed by address and has to stay alive while the event is handled.
    people->GetList()->listView->Fire(CListView::kRowTapped, cells, &at);
    ASSERT_TRUE(harness.stepUntil([&] { return running<NewResearchShowUserResult>() != nullptr; }));
    NewResearchShowUserResult* answers = running<NewResearchShowUserResult>();
    // The scene opens before the answers arrive, so the wait is for a known answer. Here the comma
    // is kept as it was written, unlike in the exported table.
    ASSERT_TRUE(harness.stepUntil([&] {
        return Shows(texts(answers->GetList(), {"daan"}), "More rice, please");
    })) << testing::PrintToString(dialogs.boxTexts());
    EXPECT_TRUE(Shows(texts(answers->GetList(), {"daan"}), "C. Oranges"));
    CLCBase* next = CLCBase::AsControl(answers->FindControl("xiayige"));
    ASSERT_NE(next, nullptr);
    // The next respondent is loaded into the same scene, so the pointer to it remains valid and
    // only its rows and user id change.
    click(next);
    ASSERT_TRUE(harness.stepUntil([&] { return Shows(texts(answers->GetList(), {"daan"}), "Warmer soup"); }))
        << testing::PrintToString(dialogs.boxTexts());
    EXPECT_EQ(answers->GetUserId(), 2005);
}

}  // namespace
