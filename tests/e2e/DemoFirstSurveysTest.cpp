/*
 * Exercises the surveys app's list, detail, answering, editor, statistics, respondent and export
 * screens against the demo platform. Screens open one another through the factories in
 * CResearchScreens, which each test points at a real scene or at a lambda that records the call;
 * the record or condition concerned travels in a global parameter. Most steps follow one pattern:
 * call a button or event handler, step the harness until the expected scene runs and its data is
 * there, then compare the screen with the platform's tables. The fixture clears the factories
 * afterwards, since they are shared by all the tests.
 */
#include "features/surveys/NewResearchListScene.h"
#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CResearchListScene.h"
#include "features/surveys/first/CResearchListView.h"
#include "features/surveys/first/CResearchEdit.h"
#include "features/surveys/first/CResearchFill.h"
#include "features/surveys/first/CResearchScreens.h"
#include "features/surveys/first/CResearchShow.h"
#include "features/surveys/first/CResearchUserList.h"
#include "features/surveys/first/CResearchViewAll.h"
#include "features/surveys/first/CResearchViewCell.h"
#include "features/surveys/first/CResearchViewStat.h"
#include "features/surveys/first/CRSHBase.h"
#include "features/surveys/first/CRshCond.h"
#include "features/surveys/first/CRshOutboxShow.h"
#include "features/surveys/first/CRshShowUser.h"
#include "features/surveys/first/CRshShowUserList.h"
#include "features/surveys/first/CRshViewFill.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqAppFolders.h"
#include "app/public/vqOlderResourceServices.h"
#include "app/shell/vqAppList.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "engine/core/ui/Button.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/layers/CStatNode.h"
#include "ui/widgets/views/CGridView.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSelectRecvObject.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/content/CLCTable.h"
#include "ui/widgets/content/CTableCellInfo.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/CLCTitle.h"
#include "ui/widgets/popups/CNodeSelect.h"
#include "ui/widgets/content/CFrameRichEdit.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The surveys app in its first design (the app entry at version 99) against the demo platform.
class DemoFirstSurveys : public vqtest::DemoNoticesShell {
protected:
    // By default, opening a detail only notes the survey's id and shows an empty scene. Tests that
    // need the real detail replace this factory at their start.
    DemoFirstSurveys() {
        CResearchScreens::Detail() = [this]() -> cocos2d::CCScene* {
            // The id is copied out while the global still points at the tapped record, so detailOf
            // stays valid after the list frees or reloads its records.
            detailOf.push_back(static_cast<CResearchBaseInfo*>(GetGlobalParam("ResearchInfo"))->surveyId);
            return cocos2d::CCScene::create();
        };
    }
    // The factories outlive the fixture, and some of the lambdas capture the fixture or a test's
    // local variables. All nine are cleared, whether or not the test set them, so that no later
    // test calls into something already destroyed.
    ~DemoFirstSurveys() override {
        CResearchScreens::Detail() = nullptr;
        CResearchScreens::Editor() = nullptr;
        CResearchScreens::Statistics() = nullptr;
        CResearchScreens::Respondents() = nullptr;
        CResearchScreens::UserAnswers() = nullptr;
        CResearchScreens::OutboxResult() = nullptr;
        CResearchScreens::ClassList() = nullptr;
        CResearchScreens::FillAnswers() = nullptr;
        CResearchScreens::Browser() = nullptr;
    }

    // The order of the conditions matters: the version is changed before signing in, so that the
    // app list loaded afterwards carries 99, and the app is opened only once that list is there.
    // The first step that fails ends the chain and gives null.
    CResearchListScene* openList(const char* login, const char* password) {
        if (!platform.db().run("UPDATE apps SET version = 99 WHERE id = 1026") || !signIn(login, password) ||
            !harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }) ||
            !openApp(CResearchListScene::kAppId))
            return nullptr;
        return running<CResearchListScene>();
    }
    void installShippedTexts() {
        // The same lookup of the source tree as for other resources: the environment variable if
        // set, else the working directory.
        const char* source = std::getenv("VQ_SOURCE_DIR");
        std::ifstream texts(std::string(source ? source : ".") + "/res/TextTables.json");
        installTextTables(std::string(std::istreambuf_iterator<char>(texts), {}).c_str());
    }
    // Mr Wang's published surveys, and a tap on the lunch survey's row: the list scene, or null.
    CResearchListScene* openLunchResults() {
        installShippedTexts();
        CResearchListScene* scene = openList("teacher.wang", "teach123");
        if (!scene || !scene->SelectPageByType(CResearchListScene::kOutboxPage))
            return nullptr;
        CResearchListView* outbox = scene->GetList(CResearchListScene::kOutboxPage);
        // The rows exist only after both records have arrived; index 1 below relies on that.
        if (!waitForLoad(outbox, 2))
            return nullptr;
        tapNode(rows(outbox)[1]);
        return scene;
    }
    // Waits for a finished request and the exact number of records. A request that ends with
    // another number lets the wait run out and gives false.
    bool waitForLoad(CResearchListView* list, unsigned count) {
        return harness.stepUntil([&] { return !list->IsPending() && list->GetRecords()->count() == count; });
    }
    // Turns records into text that can be compared at once. An inbox record becomes id@zone:state,
    // as in "s-601-lunch@601:1", an outbox record id:state, as in "s-602-books:12".
    static std::vector<std::string> states(CResearchListView* list) {
        std::vector<std::string> shown;
        for (unsigned i = 0; i < list->GetRecords()->count(); ++i) {
            auto* record = static_cast<CResearchBaseInfo*>(list->GetRecords()->objectAtIndex(i));
            // Only inbox records know a receiving zone; for others the cast gives null and the "@"
            // part is left out.
            auto* inbox = dynamic_cast<CResearchInboxInfo*>(record);
            shown.push_back(record->surveyId + (inbox ? "@" + std::to_string(inbox->recvZone) : "") + ":" +
                            std::to_string(record->state));
        }
        return shown;
    }

    // The entry is registered through NewResearchListScene even though these tests want the older
    // list: with version 99 in the apps table, the scene that comes up is CResearchListScene.
    vqAppEntryRegistration surveysEntry{NewResearchListScene::kAppId, NewResearchListScene::sceneForEntry};
    std::vector<std::string> detailOf;
};

// A survey template of the library, as the older resources would give it.
class OneTemplate : public vqOlderResourceServices {
public:
    // Knows its single template by address: any pointer but &record gives false and leaves the
    // output untouched.
    bool ReadSurveyTemplate(void* rscInfo, vqSurveyTemplate* out) override {
        if (rscInfo != &record)
            return false;
        *out = {"Homework time", "How long do you work at home?",
                R"({"list":[{"question_id":1,"question_type":1,"content":"How long?","tag":1,
                   "options_body":[{"option_id":1,"option_text":"An hour"},{"option_id":2,"option_text":"More"}]}]})"};
        return true;
    }
    // Serves as an identity only; its address is compared and its value is not read.
    int record = 0;
};

// The box on the running scene, answered as the user would.
bool AnswerBox(bool ok) {
    cocos2d::CCArray* children = cocos2d::CCDirector::sharedDirector()->getRunningScene()->getChildren();
    CTouchClearMsg* box = nullptr;
    // There is no early exit, so with several boxes on the scene the last one among the children
    // is answered.
    for (unsigned i = 0; children && i < children->count(); ++i) {
        if (auto* shown = dynamic_cast<CTouchClearMsg*>(children->objectAtIndex(i)))
            box = shown;
    }
    // Reporting false instead of failing lets a wait call this again and again until a box
    // appears, and answer it in that same poll.
    if (!box)
        return false;
    box->OnButton(box->GetButton(ok ? CTouchClearMsg::kOk : CTouchClearMsg::kCancel), 2);
    return true;
}

// A pupil gets only his inbox: one record per receiving zone, newest first, with their states, kept in the
// cache file; a tap opens the detail of the record tapped.
TEST_F(DemoFirstSurveys, APupilSeesHisReceivedSurveysAndOpensOne) {
    CResearchListScene* scene = openList("pupil01", "pupil123");
    ASSERT_NE(scene, nullptr) << "version 99 selects the first design";
    EXPECT_EQ(scene->GetPageCount(), 1);
    CResearchListView* inbox = scene->GetList(CResearchListScene::kInboxPage);
    ASSERT_NE(inbox, nullptr);
    ASSERT_TRUE(waitForLoad(inbox, 4));
    // Three surveys make four records, because the sports survey reached the pupil through both
    // zone 501 and zone 601.
    EXPECT_EQ(states(inbox), (std::vector<std::string>{"s-501-sports@501:1", "s-501-sports@601:1",
                                                       "s-601-lunch@601:1", "s-601-trip@601:3"}));
    vqJson cache;
    ASSERT_TRUE(cache.loadFromFile((vqApp::GetUserShareDir() + CResearchListScene::kInboxCache).c_str()));
    ASSERT_NE(cache.getArray("survey_info"), nullptr);
    EXPECT_EQ(cache.getArray("survey_info")->size(), 4u);

    // Row numbers are not record numbers: row 7 belongs to the lunch survey, which is the third
    // record, at index 2.
    tapNode(rows(inbox)[7]);
    EXPECT_EQ(detailOf, (std::vector<std::string>{"s-601-lunch"}));
}

// A pupil who answered a survey whose results are open reads its statistics: the counts of all answers,
// his own marks, and a chart per question.
TEST_F(DemoFirstSurveys, ARespondentReadsTheStatisticsWithHisOwnMarks) {
    CResearchScreens::Detail() = [] { return CResearchShow::scene(); };
    CResearchScreens::Statistics() = [] { return CResearchViewStat::scene(); };
    // Gives a second respondent, user 2017, the single choice of option 3 before anyone signs in,
    // so that the counts checked below differ from the pupil's own marks.
    ASSERT_TRUE(
        platform.db().run("UPDATE older_survey_receivers SET submit_time = 1797060000, answers = "
                          "'[{\"question_id\": 1, \"options_body\": [{\"option_id\": 3}]}]' "
                          "WHERE survey_id = 's-602-books' AND user_id = 2017"));
    CResearchListScene* scene = openList("pupil16", "pupil123");
    ASSERT_NE(scene, nullptr);
    CResearchListView* inbox = scene->GetList(CResearchListScene::kInboxPage);
    ASSERT_TRUE(waitForLoad(inbox, 1));
    tapNode(rows(inbox)[1]);
    CResearchShow* show = nullptr;
    // The scene can run before its content is built, so the wait also asks for the layer; the
    // action is read only after that.
    ASSERT_TRUE(harness.stepUntil([&] {
        show = running<CResearchShow>();
        return show && show->GetLayer() != nullptr;
    }));
    // The one button on the detail changes its meaning with the record: here it leads to the
    // statistics, for an open survey it leads to answering.
    ASSERT_EQ(show->GetAction(), CResearchShow::kViewStatistics);
    show->OnActionButton(nullptr, 2);
    CResearchViewStat* stat = nullptr;
    // The assignment inside the condition keeps the scene found by the last poll for the lines
    // after the wait.
    ASSERT_TRUE(harness.stepUntil([&] { return (stat = running<CResearchViewStat>()) != nullptr; }));
    EXPECT_TRUE(stat->IsRespondentsShown());
    ASSERT_EQ(stat->GetTable()->NumberOfPages(), 1);
    ASSERT_NE(stat->GetTable()->PageNodeAt(0), nullptr);
    auto* page = dynamic_cast<CProblemStatTableCell*>(stat->GetTable()->PageNodeAt(0));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsChecked(0));
    EXPECT_FALSE(page->IsChecked(1));
    EXPECT_TRUE(page->IsChecked(2)) << "his own choices: stories and comics";
    ASSERT_NE(page->GetChart(), nullptr);
    // Option ids start at 1 and positions at 0. The pupil chose options 1 and 3 and user 2017
    // option 3, which gives 1, 0 and 2.
    std::vector<int> counts;
    for (const CStatNode::Item& item : page->GetChart()->GetItems())
        counts.push_back(item.value);
    EXPECT_EQ(counts, (std::vector<int>{1, 0, 2})) << "both respondents' choices are counted";

    // On to who answered, and from there to his own answers.
    CResearchScreens::Respondents() = [] { return CResearchUserList::scene(); };
    CResearchScreens::UserAnswers() = [] { return CResearchViewAll::scene(); };
    // The handler is called directly, as a tap on the button would do it.
    stat->OnRespondentsButton(nullptr, 2);
    CResearchUserList* respondents = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] {
        respondents = running<CResearchUserList>();
        return respondents && respondents->GetGrid()->GetCells()->count() == 2;
    }));
    // The grid wraps each cell's node in an info object, so the node is taken out before it is
    // cast to the user cell. The pupil, user 2016, is expected first.
    auto* own =
        static_cast<CGridViewCellInfo*>(respondents->GetGrid()->GetCells()->objectAtIndex(0))->m_pNode;
    ASSERT_EQ(static_cast<CResearchUserCell*>(own)->GetUserId(), 2016);
    // Fires the grid's own tap event with the cell's node, so the screen's real listener handles
    // it.
    respondents->GetGrid()->Fire(CGridView::kEventCellTapped, own, nullptr);
    CResearchViewAll* answers = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] {
        answers = running<CResearchViewAll>();
        return answers && answers->GetShownIndex() == 0;
    }));
    ASSERT_EQ(answers->GetCells().size(), 1u);
    // Position 2 is option 3, one of the two choices the statistics marked as his.
    EXPECT_TRUE(answers->GetCells()[0]->IsChecked(2));
}

// The publisher reads the lunch survey's results per class, filters them by the first answer, drills
// down to the class and deletes the survey.
TEST_F(DemoFirstSurveys, ThePublisherReadsFiltersAndDeletesHisSurveysResults) {
    CResearchScreens::OutboxResult() = [] { return CRshOutboxShow::scene(); };
    std::vector<int> classListOf;
    // Replaces the class list with a recorder. It reads the zone from the global condition at the
    // moment the screen is asked for, which shows what the real class list would have been given.
    CResearchScreens::ClassList() = [&]() -> cocos2d::CCScene* {
        classListOf.push_back(static_cast<CRshCond*>(GetGlobalParam("RshCond"))->zoneId);
        return cocos2d::CCScene::create();
    };
    CResearchListScene* scene = openLunchResults();
    ASSERT_NE(scene, nullptr);
    CRshOutboxShow* result = nullptr;
    // Waits for the submitted cell's text and not just for a table, because after filtering the
    // old table may still be showing. Two of three pupils answered, 66.67%; with the filter one of
    // three is left, 33.33%. The result pointer is refreshed at each poll.
    auto loaded = [&](const char* submitted) {
        return harness.stepUntil([&] {
            result = running<CRshOutboxShow>();
            CLCTable* table = result ? result->GetAreaTable() : nullptr;
            return table && table->rowCount == 2 && table->GetCell(0, 2)->GetText() == submitted;
        });
    };
    ASSERT_TRUE(loaded("2(66.67%)"));
    EXPECT_EQ(result->GetRecord()->surveyId, "s-601-lunch");
    EXPECT_EQ(result->GetAreaTable()->GetCell(0, 0)->GetText(), "Primary 3, Class 1");
    EXPECT_EQ(result->GetAreaTable()->GetCell(0, 1)->GetText(), "3");
    ASSERT_EQ(result->GetCandidates().size(), 2u) << "the lunch question and the sex question";

    CSelectCond* filter = result->GetCondition()->AddCondition();
    filter->questionIdx = 1;
    filter->questionId = 1;
    // The condition owns its question, so it gets a clone; handing over the candidate itself would
    // give that object two owners.
    filter->question.reset(result->GetCandidates()[0]->clone());
    filter->option = 1;
    // The condition is filled in completely before the request that uses it goes out.
    result->LoadStatistics();
    ASSERT_TRUE(loaded("1(33.33%)"));
    ASSERT_NE(result->GetConditionBar(), nullptr);
    EXPECT_STREQ(result->GetConditionBar()->GetItem(0)->text.c_str(), "Very much");

    // The row index travels in a pointer argument, so nullptr stands for row 0, the class with
    // zone 601.
    result->OnAreaTableEvent(CLCTable::kEventRowTapped, nullptr, nullptr, nullptr);
    EXPECT_EQ(classListOf, (std::vector<int>{601}));
    // The step lets the pushed scene become the running one before it is popped again.
    harness.step();
    harness.director().popScene();
    ASSERT_TRUE(harness.stepUntil([&] { return running<CRshOutboxShow>() == result; }));

    ASSERT_TRUE(result->IsOwner());
    result->OnDeleteButton(nullptr, 2);
    // Deleting asks first, and only the confirmed box sends the request.
    ASSERT_TRUE(AnswerBox(true));
    ASSERT_TRUE(harness.stepUntil([&] { return result->GetRecord()->removed; }));
    // The row stays in the table and is only marked as deleted.
    EXPECT_EQ(platform.db().selectOne("SELECT deleted FROM older_surveys WHERE id = 's-601-lunch'", {}, ""),
              "1");
    // A second box reports the deletion; answering it leads back to the same list scene as before.
    ASSERT_TRUE(AnswerBox(true));
    EXPECT_TRUE(harness.stepUntil([&] { return running<CResearchListScene>() == scene; }));
}

// The publisher drills down to his class, sees who answered, browses them one by one and exports the
// results by area.
TEST_F(DemoFirstSurveys, ThePublisherBrowsesTheRespondentsOfAClassAndExportsTheResults) {
    CResearchScreens::OutboxResult() = [] { return CRshOutboxShow::scene(); };
    CResearchScreens::ClassList() = [] { return CRshShowUserList::scene(); };
    // Takes the place of the platform interface until the end of the test. Exported documents are
    // read from its memory, so the folder in savePath need not exist.
    vqtest::RecordingPlatform saving;
    vqtest::ScopedService<CPlatformInterface> savingRegistered{saving};
    saving.savePath = "/nowhere/rsh_data.csv";
    CResearchListScene* scene = openLunchResults();
    ASSERT_NE(scene, nullptr);
    CRshOutboxShow* result = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] {
        result = running<CRshOutboxShow>();
        return result && result->GetAreaTable() && result->GetAreaTable()->rowCount == 2;
    }));

    result->OnAreaTableEvent(CLCTable::kEventRowTapped, nullptr, nullptr, nullptr);
    CRshShowUserList* members = nullptr;
    // The member list is empty at first, so the wait ends only when members have arrived.
    ASSERT_TRUE(harness.stepUntil([&] {
        members = running<CRshShowUserList>();
        return members && !members->GetMembers().empty();
    }));
    std::vector<int> answered;
    for (CRshZoneUserInfo* member : members->GetMembers())
        if (member->submitted)
            answered.push_back(member->userId);
    // Two of the class's three members answered, which agrees with the 66.67% of the results
    // table.
    EXPECT_EQ(answered, (std::vector<int>{2002, 2003}));
    EXPECT_EQ(members->GetMembers().size(), 3u);

    // The list mixes kinds of cells, so the first click list is found by its type rather than by a
    // fixed position.
    CLCClickList* submitted = nullptr;
    for (int i = 0; i < members->GetList()->GetCellCount() && !submitted; ++i)
        submitted = dynamic_cast<CLCClickList*>(members->GetList()->GetCellAt(i)->GetNode());
    ASSERT_NE(submitted, nullptr);
    // Index 1 is the second of those who answered, user 2003.
    members->OnMemberTapped(CLCClickList::kEventRowTapped, reinterpret_cast<void*>(1), nullptr, submitted);
    CRshShowUser* browser = nullptr;
    // Nobody is shown until the answers have loaded, hence the null check before the id is
    // compared.
    auto shows = [&](int user) {
        return harness.stepUntil([&] {
            browser = running<CRshShowUser>();
            return browser && browser->GetShown() && browser->GetShown()->userId == user;
        });
    };
    ASSERT_TRUE(shows(2003));
    ASSERT_NE(browser->GetAnswers(), nullptr);
    std::string answers;
    browser->GetAnswers()->toString(&answers);
    EXPECT_NE(answers.find("\"option_text\":\"Warmer soup\""), std::string::npos) << answers;
    // Moves from the second respondent to the one before, user 2002.
    browser->OnPrevButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(shows(2002));
    // Two screens lie above the results, the browser and the class list. Each is popped on its own
    // with a step between them, and the results scene must be the same object as before.
    harness.director().popScene();
    harness.step();
    harness.director().popScene();
    ASSERT_TRUE(harness.stepUntil([&] { return running<CRshOutboxShow>() == result; }));

    ASSERT_TRUE(result->ExportCsv());
    // The call returns before the document exists, so the file is waited for.
    ASSERT_TRUE(harness.stepUntil([&] { return !saving.savedDocuments.empty(); }));
    const std::string& csv = saving.savedDocuments[0];
    // A question's title stands over its first column and empty fields follow for the rest. The
    // first question has three columns, so two empty fields come before the next title; the second
    // has four and the third two. The line begins with the UTF-8 byte order mark.
    EXPECT_EQ(csv.substr(0, csv.find('\n') + 1),
              "\xEF\xBB\xBF"
              "Area,How do you like the school lunch?,,,Which dishes should come more often?,,,,"
              "Are you a boy or a girl?,,\n");
    // The leading line break ties the match to the start of a row. Percentages count the two who
    // answered, so one choice is 50.00%; the second question's four columns hold plain counts.
    EXPECT_NE(
        csv.find("\n\"Primary 3, Class 1\",1 (50.00%),1 (50.00%),0 (0.00%),2,0,0,1,1 (50.00%),1 (50.00%),\n"),
        std::string::npos)
        << csv;
    ASSERT_TRUE(result->ExportHtml());
    // Unlike the CSV export, this one is expected to have saved its document by the time the call
    // returns.
    EXPECT_EQ(saving.saveNames.back(), "rsh_stat.html");
    EXPECT_NE(saving.savedDocuments.back().find("<h1>School lunch</h1>"), std::string::npos);

    CResearchScreens::FillAnswers() = [] { return CRshViewFill::scene(); };
    // Index 2 is the third question; the assertion on its type makes sure it is the fill-in before
    // its answers are opened.
    vqJson* fillIn = (*result->GetStatistics()->getArray("detail"))[2]->getObject();
    ASSERT_EQ(fillIn->getInt("question_type", 0), 3);
    result->OnFillLinkTapped(CLCText::kEventPairTapped, nullptr, nullptr, fillIn);
    CRshViewFill* fills = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] {
        fills = running<CRshViewFill>();
        return fills && fills->GetList()->GetCellCount() == 4 && !fills->IsBusy();
    })) << "two answers, each with its band";
    fills->OnExportPicked(CNodeSelect::kChosen, nullptr, nullptr, nullptr);
    // Earlier exports are in the same record, so the wait looks at the newest name and not at
    // whether anything was saved.
    ASSERT_TRUE(harness.stepUntil([&] { return saving.saveNames.back() == "rsh_fill3.txt"; }));
    const std::string& text = saving.savedDocuments.back();
    EXPECT_NE(text.find(":\r\nMore fruit\r\n\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(":\r\nWarmer soup\r\n"), std::string::npos) << text;
}

// A survey sent to one school shows its classes at once with their scores; a class narrows the results,
// and its totals row browses the class's respondents, whose anonymous score stays out of their mean.
TEST_F(DemoFirstSurveys, ASurveySentToASchoolDrillsDownToAClassAndItsRespondents) {
    CResearchScreens::OutboxResult() = [] { return CRshOutboxShow::scene(); };
    CResearchScreens::Browser() = [] { return CRshShowUser::scene(); };
    installShippedTexts();
    CResearchListScene* scene = openList("teacher.zhao", "teach123");
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->SelectPageByType(CResearchListScene::kOutboxPage));
    CResearchListView* outbox = scene->GetList(CResearchListScene::kOutboxPage);
    ASSERT_TRUE(waitForLoad(outbox, 2));
    tapNode(rows(outbox)[1]);
    CRshOutboxShow* school = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] {
        school = running<CRshOutboxShow>();
        // Two classes and the totals make three rows.
        return school && school->GetAreaTable() && school->GetAreaTable()->rowCount == 3;
    }));
    std::vector<std::string> cells;
    // Reads the area, submitted and score columns. The totals row's score cell is not read; an
    // empty string keeps its place so that nine values line up. One of two and two of two
    // answered, together three of four, 75.00%.
    for (int row = 0; row < 3; ++row)
        for (int column : {0, 2, 3})
            cells.push_back(row < 2 || column < 3 ? school->GetAreaTable()->GetCell(row, column)->GetText()
                                                  : "");
    EXPECT_EQ(cells,
              (std::vector<std::string>{"Junior 1, Class 2", "1(50.00%)", "12.00", "Primary 3, Class 1",
                                        "2(100.00%)", "8.00", "All", "3(75.00%)", ""}));

    vqtest::RecordingPlatform saving;
    vqtest::ScopedService<CPlatformInterface> savingRegistered{saving};
    saving.savePath = "/nowhere/rsh_data.csv";
    ASSERT_TRUE(school->ExportCsv());
    ASSERT_TRUE(harness.stepUntil([&] { return !saving.savedDocuments.empty(); }));
    const std::string& csv = saving.savedDocuments[0];
    // Each class's percentages are taken from its own respondents: the one from Junior 1 makes
    // 100.00%, while the two from Primary 3 gave different answers and make 50.00% each.
    EXPECT_NE(
        csv.find("\n\"Junior 1, Class 2\",0 (0.00%),0 (0.00%),0 (0.00%),0 (0.00%),0 (0.00%),1 (100.00%),"),
        std::string::npos)
        << csv;
    EXPECT_NE(
        csv.find("\n\"Primary 3, Class 1\",0 (0.00%),0 (0.00%),1 (50.00%),0 (0.00%),1 (50.00%),0 (0.00%),"),
        std::string::npos)
        << csv;
    ASSERT_TRUE(school->ExportHtml());
    EXPECT_NE(
        saving.savedDocuments.back().find("<td>Primary 3, Class 1</td><td>2</td><td>2</td><td>100.00%</td>"),
        std::string::npos);

    // Index 1 is the second row of the table above, Primary 3, Class 1, whose zone is 601.
    school->OnAreaTableEvent(CLCTable::kEventRowTapped, reinterpret_cast<void*>(1), nullptr, nullptr);
    CRshOutboxShow* primary = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] {
        // The class's results open in another scene of the same class, so the pointer must differ
        // from the school's; otherwise the wait could end on the old screen.
        primary = running<CRshOutboxShow>();
        return primary && primary != school && primary->GetStatistics() && !primary->GetCounts() &&
               primary->GetAreaTable();
    }));
    // The school had three respondents in all, and two of them are in this class.
    EXPECT_EQ(primary->GetStatistics()->getInt("cnt_submit", 0), 2) << "the class's respondents only";
    EXPECT_EQ(primary->GetCondition()->classId, 601);

    primary->OnAreaTableEvent(CLCTable::kEventRowTapped, reinterpret_cast<void*>(0), nullptr, nullptr);
    CRshShowUser* browser = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] {
        browser = running<CRshShowUser>();
        return browser && browser->GetShown() && browser->GetShown()->userId == 2004;
    }));
    // The title's place in the list is not assumed; the first cell of that type is taken.
    CLCTitle* title = nullptr;
    for (int i = 0; i < browser->GetList()->GetCellCount() && !title; ++i)
        title = dynamic_cast<CLCTitle*>(browser->GetList()->GetCellAt(i)->GetNode());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text.find("10.00"), std::string::npos) << "one open score question gives no mean";
    browser->OnNextButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    EXPECT_TRUE(harness.stepUntil([&] { return browser->GetShown()->userId == 2005; }));
}

// A teacher also has his published surveys; the area tab is only for a national administrator.
TEST_F(DemoFirstSurveys, ATeacherSeesHisPublishedSurveys) {
    CResearchListScene* scene = openList("teacher.li", "teach123");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetPageCount(), 2);
    ASSERT_TRUE(scene->SelectPageByType(CResearchListScene::kOutboxPage));
    CResearchListView* outbox = scene->GetList(CResearchListScene::kOutboxPage);
    ASSERT_NE(outbox, nullptr);
    ASSERT_TRUE(waitForLoad(outbox, 2));
    // The records carry no "@zone" part, which shows that they are outbox records.
    EXPECT_EQ(states(outbox), (std::vector<std::string>{"s-501-sports:12", "s-602-books:12"}));
    auto* sports = static_cast<CResearchOutboxInfo*>(outbox->GetRecords()->objectAtIndex(0));
    // The publisher has one record that names both receiving classes, where a pupil in both gets a
    // record for each.
    EXPECT_EQ(sports->receivers, (std::vector<int>{501, 601}));
}

// The pupil opens the lunch survey, answers the first question, leaves, comes back to find it answered,
// answers the fill-in and submits; the list reloads and shows the survey answered.
TEST_F(DemoFirstSurveys, APupilAnswersHalfLeavesResumesAndSubmits) {
    CResearchScreens::Detail() = [] { return CResearchShow::scene(); };
    CResearchListScene* scene = openList("pupil01", "pupil123");
    ASSERT_NE(scene, nullptr);
    CResearchListView* inbox = scene->GetList(CResearchListScene::kInboxPage);
    ASSERT_TRUE(waitForLoad(inbox, 4));
    auto* lunch = static_cast<CResearchBaseInfo*>(inbox->GetRecords()->objectAtIndex(2));
    ASSERT_EQ(lunch->surveyId, "s-601-lunch");
    bool tapped = false;
    // Goes from the list through the detail to the answering screen, and gives null if the detail
    // never gets its layer or another scene runs at the end. Used twice, it also checks that a
    // half-answered survey still offers answering and not the statistics.
    auto openFill = [&]() -> CResearchFill* {
        // The first time as the user taps; then by the list's own row event.
        if (!tapped)
            tapNode(rows(inbox)[7]);
        else
            inbox->OnListEvent(CListView::kRowTapped, inbox->GetNodeAt(7), nullptr, nullptr);
        tapped = true;
        harness.steps(2);
        auto* show = running<CResearchShow>();
        if (!show || !harness.stepUntil([&] { return show->GetLayer() != nullptr; }))
            return nullptr;
        EXPECT_EQ(show->GetAction(), CResearchShow::kAnswer);
        show->OnActionButton(nullptr, 2);
        harness.steps(2);
        return running<CResearchFill>();
    };
    CResearchFill* fill = openFill();
    ASSERT_NE(fill, nullptr);
    // One page for each question; pages are numbered from 0.
    ASSERT_EQ(fill->GetTable()->NumberOfPages(), 4);
    ASSERT_NE(fill->GetLiveCell(0), nullptr);
    // Position 1 is the second option, which is stored as option_id 2 in the answers checked
    // below.
    fill->GetLiveCell(0)->ToggleOption(1);
    // Back leaves the answering screen and the pop leaves the detail, so the list runs again
    // before the second visit.
    fill->OnBackButton(nullptr, 2);
    harness.steps(2);
    harness.director().popScene();
    harness.steps(2);

    fill = openFill();
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(fill->GetLiveCell(0), nullptr);
    EXPECT_TRUE(fill->GetLiveCell(0)->IsChecked(1)) << "the answer was kept";
    // Question 3 is still open, so this attempt must end in a box and leave submit_time at 0.
    fill->OnSubmitButton(nullptr, 2);
    EXPECT_TRUE(AnswerBox(true)) << "question 3 must be answered";
    EXPECT_EQ(platform.db().selectOne("SELECT submit_time FROM older_survey_receivers WHERE survey_id = "
                                      "'s-601-lunch' AND user_id = 2001",
                                      {}, ""),
              "0");
    // The third question's page is scrolled to before its cell is asked for, since the edit box
    // belongs to that cell.
    ASSERT_TRUE(fill->GetTable()->ScrollToPage(2, false));
    harness.steps(2);
    ASSERT_NE(fill->GetLiveCell(2), nullptr);
    fill->GetLiveCell(2)->GetFillEdit(0)->GetEditor()->SetText("More fruit");
    fill->OnSubmitButton(nullptr, 2);
    // This time the box asks for confirmation, and answering it sends the answers.
    ASSERT_TRUE(AnswerBox(true)) << "questions 2 and 4 may stay open";
    ASSERT_TRUE(harness.stepUntil([&] {
        return platform.db().selectOne(
                   "SELECT submit_time > 0 FROM older_survey_receivers WHERE survey_id = "
                   "'s-601-lunch' AND user_id = 2001",
                   {}, "0") == "1";
    }));
    // Both answers are looked for in the stored text: the option chosen before leaving and the
    // text typed after coming back.
    const std::string answers = platform.db().selectOne(
        "SELECT answers FROM older_survey_receivers WHERE survey_id = 's-601-lunch' AND user_id = 2001", {},
        "");
    EXPECT_NE(answers.find(R"({"question_id":1,"options_body":[{"option_id":2}]})"), std::string::npos)
        << answers;
    EXPECT_NE(answers.find("More fruit"), std::string::npos) << answers;
    // The thanks, when the texts are there to show it, closes as it is tapped.
    ASSERT_TRUE(harness.stepUntil([&] { return AnswerBox(true) || running<CResearchListScene>() == scene; }));
    harness.steps(3);
    ASSERT_EQ(running<CResearchListScene>(), scene) << "back past the detail to the list";
    // The reload is seen in the data: the record at index 2, the lunch survey, must now be in the
    // filled state.
    ASSERT_TRUE(harness.stepUntil([&] {
        return !inbox->IsPending() && inbox->GetRecords()->count() == 4 &&
               static_cast<CResearchBaseInfo*>(inbox->GetRecords()->objectAtIndex(2))->state ==
                   CResearchBaseInfo::kFilled;
    })) << "the list reloaded";
}

// A teacher starts from a library template, picks his class and publishes; his outbox shows the survey.
TEST_F(DemoFirstSurveys, ATeacherPublishesFromATemplate) {
    OneTemplate templates;
    // Registered for this test alone, and after the template object, so it is removed before that
    // object is destroyed.
    vqtest::ScopedService<vqOlderResourceServices> templatesSlot{templates};
    CResearchScreens::Editor() = [] { return CResearchEdit::scene(); };
    CResearchListScene* scene = openList("teacher.wang", "teach123");
    ASSERT_NE(scene, nullptr);
    // The global is set just around the call and taken away before the next step, so the template
    // must be picked up while OnSendButton runs.
    SetGlobalParam("RscInfo", &templates.record);
    scene->OnSendButton(nullptr, 2);
    RemoveGlobalParam("RscInfo");
    harness.steps(2);
    auto* editor = running<CResearchEdit>();
    ASSERT_NE(editor, nullptr);
    EXPECT_STREQ(editor->GetTitleEdit()->GetText(), "Homework time");
    ASSERT_EQ(editor->GetQuestions().size(), 1u);
    // The receivers are set on the control directly instead of through its picker: zones as the
    // range, and class 601 as the only one.
    editor->GetReceivers()->range = CLCSelectRecvObject::kZones;
    editor->GetReceivers()->selectedIds = {601};
    editor->OnSendButton(nullptr, 2);
    ASSERT_TRUE(harness.stepUntil([&] {
        return platform.db().selectOne("SELECT COUNT(*) FROM older_surveys WHERE title = 'Homework time'", {},
                                       "0") == "1";
    }));
    // Publishing must also have created the pupils' receiver rows; pupil 2001 stands for the
    // class, with the zone he received it through.
    EXPECT_EQ(platform.db().selectOne(
                  "SELECT r.zone_id FROM older_survey_receivers r JOIN older_surveys s ON s.id = "
                  "r.survey_id WHERE s.title = 'Homework time' AND r.user_id = 2001",
                  {}, "0"),
              "601")
        << "the class's pupils receive it";
    // Either a box is there and gets answered in this poll, or the list is already back; both
    // count as done.
    ASSERT_TRUE(harness.stepUntil([&] { return AnswerBox(true) || running<CResearchListScene>() == scene; }));
    harness.steps(3);
    ASSERT_EQ(running<CResearchListScene>(), scene);
    ASSERT_TRUE(scene->SelectPageByType(CResearchListScene::kOutboxPage));
    CResearchListView* outbox = scene->GetList(CResearchListScene::kOutboxPage);
    // The new survey comes first in the outbox. The count is tested before index 0 is read,
    // because the list may still be empty.
    ASSERT_TRUE(harness.stepUntil([&] {
        return !outbox->IsPending() && outbox->GetRecords()->count() > 0 &&
               static_cast<CResearchBaseInfo*>(outbox->GetRecords()->objectAtIndex(0))->title ==
                   "Homework time";
    }));
}

}  // namespace
