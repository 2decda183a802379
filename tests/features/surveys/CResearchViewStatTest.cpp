/*
 * Checks the statistics screen, which has a page for each question with its chart, the viewer's
 * own answers, a counter and a button leading to the respondents. The fixture keeps one record and
 * gives it a new question document and new send and submit counts at each open. Pages are then
 * built one at a time through the screen's table and inspected directly. Both the screen and its
 * pages take the record from the same global parameter, which the helpers set just around the
 * call.
 */
#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CResearchScreens.h"
#include "features/surveys/first/CResearchViewStat.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/Widget.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/surveys/SurveyFixture.h"
#include "ui/layers/CStatNode.h"
#include "ui/widgets/content/CFrameRichEdit.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace surveytest;

// The delimiter x is needed because the last text holds a bracket followed by a quote, which would
// end a plain raw string early.
constexpr const char* kTexts = R"x({"RscStrings":{"labeltxt_research_singleselect":"One",
 "labeltxt_research_multiselect":"Several","labeltxt_research_fill":"Fill","labeltxt_research_mustdo":"Must",
 "labeltxt_research_cryptonym":"Anon","labeltxt_stat_selecttitle":"Answered %d (%.2f%%)"}})x";

// Makes one question object. The options are JSON objects separated by commas and go in as they
// are; tag carries the flags, and 3 gives both of them.
std::string Question(int type, const std::string& options, int tag = 0) {
    return R"({"question_type":)" + std::to_string(type) + R"(,"tag":)" + std::to_string(tag) +
           R"(,"content":"Why?","options_body":[)" + options + "]}";
}

// Whether a label below the node shows the text.
bool ShowsText(cocos2d::CCNode* node, const std::string& text) {
    // Searches depth first and wants the whole text to match, not a part of it.
    if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(node); label && text == label->getString())
        return true;
    // A node without children may return null here instead of an empty array, hence the test in
    // the loop condition.
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (ShowsText(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), text))
            return true;
    return false;
}

class FirstSurveyStatisticPages : public SurveyFixture {
protected:
    void SetUp() override {
        SurveyFixture::SetUp();
        startSignedIn(app, server, vqtest::SessionUser::teacher(51, "Mr Li"), kTexts);
        // An empty scene at the bottom of the stack: the chart test pops its screen after each
        // case, and popping the last scene would end the director.
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
        record = CResearchOutboxInfo::create();
        record->retain();
    }
    void TearDown() override {
        // The hook is static and outlives the test. A function left in it would still refer to
        // local variables of a finished test.
        CResearchScreens::Respondents() = nullptr;
        record->release();
        SurveyFixture::TearDown();
    }
    // Replaces the document that the record points to, so a screen from an earlier call must be
    // gone first. The counts belong to the record, not to the questions.
    CResearchViewStat* open(const std::string& questions, int sent, int submitted) {
        detail = std::make_unique<vqJson>();
        EXPECT_TRUE(detail->parse((R"({"detail":[)" + questions + "]}").c_str())) << questions;
        record->detail = detail.get();
        record->sendCount = sent;
        record->submitCount = submitted;
        SetGlobalParam("ResearchInfo", record);
        cocos2d::CCScene* scene = CResearchViewStat::scene();
        RemoveGlobalParam("ResearchInfo");
        return push<CResearchViewStat>(scene);
    }
    // Builds a page without scrolling to it. open() has removed the global parameter again, so it
    // is set once more for the time of this call.
    CProblemStatTableCell* page(CResearchViewStat* screen, int index) {
        SetGlobalParam("ResearchInfo", record);
        CProblemStatTableCell* cell = screen->GetTable()->CreatePageCell(index);
        RemoveGlobalParam("ResearchInfo");
        return cell;
    }

    CResearchBaseInfo* record = nullptr;
    std::unique_ptr<vqJson> detail;
};

TEST_F(FirstSurveyStatisticPages, ChartsFollowTheSendAndSubmitCounts) {
    // The percentage in the title is submitted over sent: 2 of 4 gives 50.00, 2 of 3 gives 66.67.
    // The values are the expected counts of options A and B, read only when a title is given.
    struct Case {
        const char* name;
        std::string question;
        int sent;
        int submitted;
        const char* title;  // null: no chart
        std::vector<int> values;
    } cases[] = {
        {"nobody sent", Question(1, R"({"cnt_submit":1},{"cnt_submit":1})"), 0, 2, nullptr, {}},
        {"nobody answered",
         Question(1, R"({"cnt_submit":0},{"cnt_submit":0})"),
         4,
         0,
         "Answered 0 (0.00%)",
         {0, 0}},
        {"single choice",
         Question(1, R"({"cnt_submit":1},{"cnt_submit":1})"),
         4,
         2,
         "Answered 2 (50.00%)",
         {1, 1}},
        {"a negative count counts as none",
         Question(1, R"({"cnt_submit":-3},{"cnt_submit":2})"),
         4,
         2,
         "Answered 2 (50.00%)",
         {0, 2}},
        {"multiple choice within",
         Question(2, R"({"cnt_submit":2},{"cnt_submit":1})"),
         3,
         2,
         "Answered 2 (66.67%)",
         {2, 1}},
        {"multiple choice above the answers",
         Question(2, R"({"cnt_submit":3},{"cnt_submit":1})"),
         4,
         2,
         nullptr,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CResearchViewStat* screen = open(c.question, c.sent, c.submitted);
        ASSERT_NE(screen, nullptr);
        CProblemStatTableCell* cell = page(screen, 0);
        ASSERT_NE(cell, nullptr);
        CStatNode* chart = cell->GetChart();
        // There is no chart when nobody was sent the survey, nor when a multiple choice option
        // counts more than the people who answered, as 3 against 2. Zero answers out of 4 still
        // give a chart.
        EXPECT_EQ(chart != nullptr, c.title != nullptr);
        // The expectation above does not stop the test, so both pointers are checked before use.
        if (chart && c.title) {
            // The chart orders its items itself; each option keeps its letter.
            std::map<std::string, int> values;
            for (const CStatNode::Item& item : chart->GetItems())
                values[item.name] = item.value;
            EXPECT_EQ(values, (std::map<std::string, int>{{"A", c.values.at(0)}, {"B", c.values.at(1)}}));
            EXPECT_TRUE(ShowsText(chart, c.title));
        }
        // Only the submit count decides: the case with nobody sent has 2 submitted and still shows
        // the respondents.
        EXPECT_EQ(screen->IsRespondentsShown(), c.submitted != 0);
        // The director changes scenes on the next frame. The step completes the change before the
        // next open() replaces the document this screen was built from.
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(FirstSurveyStatisticPages, PagesShowTheViewersOwnAnswers) {
    // A single choice with both flags and the second option marked, a fill-in with an answer, and
    // a question of type 7, which has no page.
    const std::string questions =
        Question(1, R"({"option_text":"Rice"},{"option_text":"Noodles","on":1})", 3) + "," +
        Question(3, R"({"option_text":"Say","fill":"More fruit"})") + "," + Question(7, R"({})");
    CResearchViewStat* screen = open(questions, 4, 2);
    ASSERT_NE(screen, nullptr);

    CProblemStatTableCell* choice = page(screen, 0);
    ASSERT_NE(choice, nullptr);
    // An option without "on" counts as not chosen.
    EXPECT_FALSE(choice->IsChecked(0));
    EXPECT_TRUE(choice->IsChecked(1));
    // Tag 3 sets two flags, and the anonymous one comes second.
    ASSERT_EQ(choice->GetFlagLabels().size(), 2u);
    EXPECT_STREQ(choice->GetFlagLabels()[1]->getString(), "Anon");
    EXPECT_STREQ(choice->GetOptionLabels()[1]->getString(), "B.Noodles");

    CProblemStatTableCell* fill = page(screen, 1);
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(fill->GetFillFrame(0), nullptr);
    EXPECT_EQ(fill->GetFillFrame(0)->GetEditor()->GetPlainText(), "More fruit");

    EXPECT_EQ(page(screen, 2), nullptr) << "a question of unknown kind gives an empty page";
    // Index 3 lies past the three questions and gives no page either.
    EXPECT_EQ(page(screen, 3), nullptr);
}

TEST_F(FirstSurveyStatisticPages, TheCounterAndTheRespondentsButton) {
    std::string questions;
    // Ten questions make the counter's total two digits long: "1/10".
    for (int i = 0; i < 10; ++i)
        questions += (i ? "," : "") + Question(1, R"({"cnt_submit":1})");
    CResearchViewStat* screen = open(questions, 4, 1);
    ASSERT_NE(screen, nullptr);
    auto* number = dynamic_cast<cocos2d::ui::Label*>(screen->GetWidget("top", "number"));
    ASSERT_NE(number, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return std::string(number->getStringValue()) == "1/10"; }));

    CResearchBaseInfo* handed = nullptr;
    // Stands in for the respondents' screen and notes what the global parameter holds at the
    // moment the button asks for the scene.
    CResearchScreens::Respondents() = [&] {
        handed = static_cast<CResearchBaseInfo*>(GetGlobalParam("ResearchInfo"));
        return cocos2d::CCScene::create();
    };
    tap(screen->GetWidget("top", "exchange"));
    // The same record object is handed on, and the parameter is gone again once the tap is over.
    EXPECT_EQ(handed, record);
    EXPECT_EQ(GetGlobalParam("ResearchInfo"), nullptr);
}

}  // namespace
