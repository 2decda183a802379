/*
 * Opens the statistics screen of a three-question survey on canned replies and checks its rows,
 * the requests it sends and where a tap on a row leads. The signed-in user decides what is asked
 * and shown, since the survey belongs to user 51. Tests sign in first, then open the screen, which
 * sends its first request and fills the list from the reply. Taps on scopes or conditions send
 * further requests, and these are read back from the server's log by their position. To change a
 * later answer, a test registers a new reply once the screen is filled.
 */
#include "features/surveys/NewResearchStatistics.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchUserList.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/surveys/SurveyFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/vqChart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace surveytest;

constexpr const char* kStatistics = "/questionnaire/stat/getqueststatjson";
constexpr const char* kTexts = R"x({"RscStrings":{"research_submit_count1":"%d answers",
 "research_submit_count2":"%d selections","research_submit_title":"%.2f%% (%d)",
 "research_option_submit_count2":"%d","research_statist_select_option":"Q%d: %s",
 "research_fill_type_single":"Single"}})x";
// A single choice, a multiple choice and a fill-in question by teacher 51.
constexpr const char* kSurvey = R"({"questid":"q 1","name":"Lunch","creator":51,"questions":[
 {"type":1,"describe":"Soup?","options":["Yes","No","Maybe"]},
 {"type":2,"describe":"Fruit?","options":["Apples","Pears","Plums"]},
 {"type":3,"describe":"Wishes?"}]})";

class Statistics : public SurveyFixture {
protected:
    void TearDown() override {
        if (record)
            record->release();
        SurveyFixture::TearDown();
    }
    void start(int userId) {
        startSignedIn(app, server, vqtest::SessionUser::teacher(userId, "Mr Li"), kTexts);
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
    }
    // The statistics of kSurvey, shown once the reply came.
    NewResearchStatistics* open(const std::string& data, NewResearchConditions conditions = {}) {
        // The reply must be in place before the scene is pushed, because the screen asks for its
        // counts without further input.
        server.on("POST", kStatistics, vqtest::jsonReply(R"({"result":0,"data":)" + data + "}"));
        record = new NewResearchInfo();
        vqJson json;
        EXPECT_TRUE(json.parse(kSurvey));
        record->FromJson(&json, NewResearchInfo::kWhole);
        // The view type and the conditions are handed over by the address of locals, so all
        // parameters are removed before this function returns. Removing the conditions when none
        // were set does no harm.
        int viewType = 2;
        SetGlobalParam("NewResearchInfo", record);
        SetGlobalParam("NewResearchViewType", &viewType);
        if (!conditions.empty())
            SetGlobalParam("NewResearchSelectOption", &conditions);
        cocos2d::CCScene* scene = NewResearchStatistics::scene();
        RemoveGlobalParam("NewResearchInfo");
        RemoveGlobalParam("NewResearchViewType");
        RemoveGlobalParam("NewResearchSelectOption");
        auto* stats = push<NewResearchStatistics>(scene);
        // The server's log grows over the whole test, so a test that opens several screens waits
        // for one more request each time. Requests caused by taps are not counted in this number.
        EXPECT_TRUE(stats && waitForRequests(kStatistics, ++asked));
        // The list stays empty until the reply has been worked in, so its first cell marks the end
        // of loading.
        EXPECT_TRUE(stats && harness.stepUntil([&] { return stats->GetList()->GetCellCount() > 0; }));
        return stats;
    }
    // The "json" field of the i-th statistics request.
    void sent(size_t i, vqJson* json) {
        const auto requests = server.requestsTo(kStatistics);
        // A missing request ends this helper only, not the test; the caller's json is then left
        // unparsed.
        ASSERT_LT(i, requests.size());
        EXPECT_TRUE(json->parse(requests[i].formValue("json").c_str()));
    }
    // Collects the texts row by row, in the order of the names below within a row. Labels a row
    // does not have are skipped, and visibility is not looked at.
    static std::vector<std::string> Texts(NewResearchStatistics* stats) {
        std::vector<std::string> shown;
        CLCListView* list = stats->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i)
            for (const char* name : {"txt_tm", "txt_tx", "txt_zj", "txt_a", "txt_bfb", "txt_tj", "txt_bm_0"})
                if (auto* label = FindChildAs<CLCText>(CLCBase::AsControl(list->GetItemAt(i)), name))
                    shown.push_back(label->text);
        return shown;
    }
    // Counts the charts among the direct children of the rows; a chart nested deeper would not be
    // found.
    static int Pies(NewResearchStatistics* stats) {
        int pies = 0;
        CLCListView* list = stats->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* row = list->GetItemAt(i);
            cocos2d::CCArray* children = row ? row->getChildren() : nullptr;
            for (unsigned c = 0; children && c < children->count(); ++c)
                pies += dynamic_cast<vqChart*>(children->objectAtIndex(c)) ? 1 : 0;
        }
        return pies;
    }
    // The paging bar is recognised by its "Button_24".
    static int PageBars(NewResearchStatistics* stats) {
        int bars = 0;
        CLCListView* list = stats->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i)
            if (auto* row = CLCBase::AsControl(list->GetItemAt(i)); row && row->FindByName("Button_24"))
                ++bars;
        return bars;
    }
    static bool Shows(const std::vector<std::string>& shown, const std::string& text) {
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }

    // A member of the fixture, so that the two tests below share one body and still each get a
    // fresh sign-in.
    void checkAudience(int user);

    // The test's own reference. open() overwrites it without releasing the former one, so a test
    // that opens several surveys releases it and sets it to null in between.
    NewResearchInfo* record = nullptr;
    size_t asked = 0;
};

// What each question kind shows for its counts, including counts that are missing, negative or extra.
TEST_F(Statistics, EachQuestionKindShowsItsCounts) {
    start(51);
    struct Case {
        const char* name;
        const char* questionstat;
        std::vector<std::string> shown;
        std::vector<std::string> absent;
        int pies;
    };
    // Counts are matched to the options by position. In the third case -4 counts as 0 and the
    // fourth number has no option, so "Soup?" has 0 + 2 + 0 = 2 answers and "No" has 100%; adding
    // the 9 would give 11. The lone [2] of "Fruit?" leaves its other options at 0. Only the single
    // choice draws a pie, and only when it has answers.
    const Case cases[] = {
        {"thirds",
         "[[1,1,1],[1,1,1],[]]",
         {"1. Soup?", "Single", "3 answers", "33.33% (1)", "A. Yes", "C. Maybe", "3 selections", "( 33.33% )",
          "3. Wishes?"},
         {},
         1},
        {"nobody answered", "[[0,0,0],[0,0,0],[]]", {"0 answers", "0.00% (0)", "( 0.00% )"}, {}, 0},
        {"negative, extra and missing counts",
         "[[-4,2,0,9],[2]]",
         {"2 answers", "100.00% (2)", "0.00% (0)", "2 selections", "( 100.00% )"},
         {"11 answers", "-4"},
         1},
        {"halves", "[[1,1],[1,0,1]]", {"50.00% (1)", "0.00% (0)", "( 50.00% )"}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewResearchStatistics* stats = open(std::string(R"({"questionstat":)") + c.questionstat + "}");
        ASSERT_NE(stats, nullptr);
        const std::vector<std::string> shown = Texts(stats);
        for (const std::string& text : c.shown)
            EXPECT_TRUE(Shows(shown, text)) << text << " in " << testing::PrintToString(shown);
        for (const std::string& text : c.absent)
            EXPECT_FALSE(Shows(shown, text)) << text;
        EXPECT_EQ(Pies(stats), c.pies);
        // The next pass opens its own screen, so this one is popped and its record given up first.
        harness.director().popScene();
        harness.step();
        record->release();
        record = nullptr;
    }
}

// Without "questionstat" no question shows.
TEST_F(Statistics, AReplyWithoutCountsShowsNoQuestion) {
    start(51);
    NewResearchStatistics* stats = open(R"({"scopestat":{"16":{"501":2}}})");
    ASSERT_NE(stats, nullptr);
    EXPECT_FALSE(Shows(Texts(stats), "1. Soup?"));
    // The scope of the same reply is still listed, so the reply was taken and only the questions
    // are left out.
    EXPECT_EQ(stats->GetScopeRows().size(), 1u);
}

// The creator sends the scope and zero-based question numbers; anybody else the whole survey only, and sees
// neither the conditions, the scopes nor the export button.
void Statistics::checkAudience(int user) {
    const bool creator = user == 51;
    start(user);
    // Both users get the same reply and the same condition. The differences checked below are
    // therefore made by the screen and not by the server.
    NewResearchStatistics* stats =
        open(R"({"scopestat":{"16":{"501":2}},"questionstat":[[1,1,0]]})", {{2, 1, "Pears"}});
    ASSERT_NE(stats, nullptr);
    vqJson request;
    sent(0, &request);
    EXPECT_EQ(std::string(request.getString("questid", "")), "q 1");
    std::vector<vqJsonNode*>* condition = request.getArray("condition");
    // For anybody but the creator the field must be missing altogether, not just empty.
    ASSERT_EQ(condition != nullptr, creator);
    if (creator) {
        ASSERT_EQ(condition->size(), 1u);
        // The condition {2, 1} goes out as question 1, since question numbers are one-based on the
        // screen. The option is zero-based in both places and stays 1.
        EXPECT_EQ((*condition)[0]->getObject()->getInt("question", -1), 1);
        EXPECT_EQ((*condition)[0]->getObject()->getInt("option", -1), 1);
    }
    EXPECT_EQ(stats->GetScopeRows().size(), creator ? 1u : 0u);
    EXPECT_EQ(Shows(Texts(stats), "Q2: Pears"), creator);
    EXPECT_EQ(CLCBase::AsControl(stats->FindControl("xiazai"))->isVisible(), creator);
}

TEST_F(Statistics, TheCreatorAsksByScopeAndCondition) {
    checkAudience(51);
}

TEST_F(Statistics, AnotherUserSeesTheWholeSurveyOnly) {
    checkAudience(52);
}

// Gives scope 700 + i the count i, so the last of n scopes shows n - 1. Scopes(2) holds
// {"700":0,"701":1} under type 32. Type 1 is there too, with one scope that must not show.
std::string Scopes(int count) {
    std::string members;
    for (int i = 0; i < count; ++i)
        members += (i ? "," : "") + ("\"" + std::to_string(700 + i) + "\":" + std::to_string(i));
    return R"({"scopestat":{"1":{"11":3},"32":{)" + members + R"(}},"questionstat":[]})";
}

// Ten scopes a page; the last present type is the one shown; the arrows stop at the ends.
TEST_F(Statistics, ScopesArePagedTenAtATime) {
    start(51);
    struct Case {
        int scopes;
        int pages;
        size_t lastPageRows;
    };
    // Ten scopes fit on one page, which counts as 0 pages and shows no bar. One more makes 2 pages
    // with a single row on the last, and 21 scopes make 3.
    for (const Case& c : {Case{10, 0, 10}, Case{11, 2, 1}, Case{20, 2, 10}, Case{21, 3, 1}}) {
        SCOPED_TRACE(c.scopes);
        NewResearchStatistics* stats = open(Scopes(c.scopes));
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(stats->GetPageCount(), c.pages);
        EXPECT_EQ(stats->GetScopeRows().size(), std::min<size_t>(10, c.scopes));
        EXPECT_EQ(PageBars(stats), c.pages > 0 ? 1 : 0);
        // The zero-based page travels in the pointer-sized last argument. Without paging this
        // passes -1, and the page must stay 0.
        stats->OnPageNumberClicked(vqEvents::kClicked, nullptr, nullptr,
                                   reinterpret_cast<void*>(c.pages - 1));
        EXPECT_EQ(stats->GetPage(), std::max(0, c.pages - 1));
        stats->OnPageNumberClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
        EXPECT_EQ(stats->GetPage(), 0);
        // Goes forward more often than there are pages to turn: with 3 pages two steps reach the
        // end, and the other two must change nothing. Argument 2 is the forward arrow, 1 further
        // down is the backward one.
        for (int i = 0; i < c.pages + 1; ++i)
            stats->OnPageArrowClicked(vqEvents::kClicked, nullptr, nullptr, reinterpret_cast<void*>(2));
        EXPECT_EQ(stats->GetPage(), std::max(0, c.pages - 1));
        EXPECT_EQ(stats->GetScopeRows().size(), c.lastPageRows);
        auto* count = FindChildAs<CLCText>(stats->GetScopeRows().back(), "txt_bm_0");
        ASSERT_NE(count, nullptr);
        // The last row of the last page carries the highest count, so 21 scopes end with "20".
        // This shows that the pages keep the scopes in order and leave none out at the end.
        EXPECT_EQ(count->text, std::to_string(c.scopes - 1));
        stats->OnPageArrowClicked(vqEvents::kClicked, nullptr, nullptr, reinterpret_cast<void*>(1));
        // One step back from the last page: 3 pages go from page 2 to page 1, while 0 pages stay
        // at 0.
        EXPECT_EQ(stats->GetPage(), std::max(0, c.pages - 2));
        harness.director().popScene();
        harness.step();
        record->release();
        record = nullptr;
    }
}

// A tapped condition row removes exactly its condition, the rows are rebuilt at once and the counts asked
// again without it; a second tap on the old place does not remove another.
TEST_F(Statistics, TappingAConditionRemovesThatOneAndReloads) {
    start(51);
    NewResearchStatistics* stats =
        open(R"({"questionstat":[[1,0,0],[1,0,0]]})", {{1, 1, "No"}, {2, 1, "Pears"}});
    ASSERT_NE(stats, nullptr);
    ASSERT_TRUE(Shows(Texts(stats), "Q1: No"));
    CListView* rows = stats->GetList()->listView;
    // Looks for the first row with a condition label. The loop has no bound of its own and relies
    // on the check above that a condition is shown.
    int row = 0;
    while (!FindChildAs<CLCText>(CLCBase::AsControl(stats->GetList()->GetItemAt(row)), "txt_tj"))
        ++row;
    // Fires the list's own row event with the tapped item, so the screen has to work out from the
    // row which condition is meant.
    rows->Fire(CListView::kRowTapped, stats->GetList()->GetItemAt(row), nullptr);
    // The total includes the request made when the screen was opened, so 2 means exactly one
    // reload was waited for.
    ASSERT_TRUE(waitForRequests(kStatistics, 2));
    const NewResearchConditions left = {{2, 1, "Pears"}};
    EXPECT_EQ(stats->GetConditions(), left);
    EXPECT_FALSE(Shows(Texts(stats), "Q1: No"));
    EXPECT_TRUE(Shows(Texts(stats), "Q2: Pears"));
    vqJson request;
    sent(1, &request);
    ASSERT_EQ(request.getArray("condition")->size(), 1u);
    // "Pears" belongs to question 2 and goes out as 1. Its number does not move up when the
    // condition before it is removed.
    EXPECT_EQ((*request.getArray("condition"))[0]->getObject()->getInt("question", -1), 1);
}

// A drilling request that fails leaves the screen on its own scope: its next reload rebuilds it.
TEST_F(Statistics, AFailedDrillKeepsTheScreenOnItsScope) {
    start(51);
    NewResearchStatistics* stats = open(R"({"scopestat":{"16":{"501":2}},"questionstat":[]})");
    ASSERT_NE(stats, nullptr);
    // Registered after the screen has loaded, so only the drilling request is refused.
    server.on("POST", kStatistics, vqtest::jsonReply(R"({"result":5,"msg":"no"})"));
    stats->GetList()->listView->Fire(CListView::kRowTapped, stats->GetScopeRows().front(), nullptr);
    ASSERT_TRUE(waitForRequests(kStatistics, 2));
    vqJson request;
    sent(1, &request);
    // The id comes from the tapped row, which is scope 501 of the first reply.
    EXPECT_EQ(request.getInt("scopeid", 0), 501);
    // The arrival of the request says nothing about its reply, so the test waits until the screen
    // has finished with the failure before it looks at the scene.
    ASSERT_TRUE(harness.stepUntil([&] { return !stats->IsDrilling(); }));
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject(), stats);
}

// A question's attachment shows as content rows under its title.
TEST_F(Statistics, AQuestionShowsItsAttachment) {
    start(51);
    // The survey is built here because open() uses the fixed one, which has no attachment. No view
    // type is handed over in this test.
    record = new NewResearchInfo();
    vqJson json;
    ASSERT_TRUE(json.parse(R"({"questid":"q2","creator":51,"questions":[{"type":3,"describe":"Why?",
        "attachment":"{\"list\":[{\"type\":1,\"text\":\"Look at the menu\"}]}"}]})"));
    record->FromJson(&json, NewResearchInfo::kWhole);
    server.on("POST", kStatistics, vqtest::jsonReply(R"({"result":0,"data":{"questionstat":[[]]}})"));
    SetGlobalParam("NewResearchInfo", record);
    auto* stats = push<NewResearchStatistics>(NewResearchStatistics::scene());
    RemoveGlobalParam("NewResearchInfo");
    ASSERT_NE(stats, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return stats->GetList()->GetCellCount() > 0; }));
    bool shown = false;
    for (int i = 0; i < stats->GetList()->GetCellCount(); ++i)
        if (auto* text = dynamic_cast<CLCText*>(CLCBase::AsControl(stats->GetList()->GetItemAt(i))))
            shown = shown || text->text == "Look at the menu";
    EXPECT_TRUE(shown);
}

// A scope whose next level is its respondents opens their list and leaves the screen on its own scope: a
// removed condition then reloads this screen instead of drilling again.
TEST_F(Statistics, ARespondentLevelLeavesTheScreenOnItsScope) {
    start(51);
    NewResearchStatistics* stats =
        open(R"({"scopestat":{"32":{"601":2}},"questionstat":[[1,0,0]]})", {{1, 0, "Yes"}});
    ASSERT_NE(stats, nullptr);
    // The tapped scope 601 is answered with level 128, the respondents. The screen cannot show
    // these as scopes of its own.
    server.on("POST", kStatistics,
              vqtest::jsonReply(R"({"result":0,"data":{"scopestat":{"128":{"7":1}},"questionstat":[]}})"));
    stats->GetList()->listView->Fire(CListView::kRowTapped, stats->GetScopeRows().front(), nullptr);
    ASSERT_TRUE(waitForRequests(kStatistics, 2));
    ASSERT_TRUE(harness.stepUntil([&] { return !stats->IsDrilling(); }));
    // A pushed scene becomes the running one with the next frame.
    harness.step();
    auto* respondents = dynamic_cast<NewResearchUserList*>(
        static_cast<cocos2d::CCObject*>(cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject()));
    ASSERT_NE(respondents, nullptr);
    // The ids are the member names of the respondents' level, so {"7":1} gives the list 7.
    EXPECT_EQ(respondents->GetSubmittedIds(), std::vector<int>{7});
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    int row = 0;
    while (!FindChildAs<CLCText>(CLCBase::AsControl(stats->GetList()->GetItemAt(row)), "txt_tj"))
        ++row;
    stats->GetList()->listView->Fire(CListView::kRowTapped, stats->GetList()->GetItemAt(row), nullptr);
    ASSERT_TRUE(waitForRequests(kStatistics, 3));
    vqJson request;
    sent(2, &request);
    // The reload must ask for scope type 0, with which the screen was opened. Had the drill moved
    // the screen, the request would carry type 32 of the tapped scope.
    EXPECT_EQ(request.getInt("scopetype", -1), 0);
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject(), stats);
}

}  // namespace
