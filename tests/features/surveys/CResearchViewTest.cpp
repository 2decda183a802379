/*
 * Checks the cells that show one survey question each, and the preview screen that stacks them.
 * The cell test feeds single questions straight to a cell and compares its number, side labels,
 * marks and fill text, with and without hiding the answers. The preview test goes through the
 * whole screen with more questions than it may show. Both meet at the same limit: a cell refuses
 * the hundredth question, and the preview ends at the ninety-ninth.
 */
#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CResearchView.h"
#include "features/surveys/first/CResearchViewCell.h"

#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/surveys/SurveyFixture.h"
#include "ui/layers/CFrameLabel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace surveytest;

constexpr const char* kTexts = R"({"RscStrings":{"labeltxt_research_singleselect":"One",
 "labeltxt_research_multiselect":"Several","labeltxt_research_fill":"Fill","labeltxt_research_mustdo":"Must",
 "labeltxt_research_cryptonym":"Anon"}})";

// A parse error is reported with the text but does not stop the test; the caller owns the result.
std::unique_ptr<vqJson> Parse(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

// Copies the label texts into strings, so that a whole row of labels can be compared at once,
// order included.
std::vector<std::string> Texts(const std::vector<cocos2d::CCLabelTTF*>& labels) {
    std::vector<std::string> texts;
    for (cocos2d::CCLabelTTF* label : labels)
        texts.emplace_back(label->getString());
    return texts;
}

class FirstSurveyQuestionCells : public SurveyFixture {
protected:
    void SetUp() override {
        SurveyFixture::SetUp();
        startSignedIn(app, server, vqtest::SessionUser::teacher(51, "Mr Li"), kTexts);
    }
};

TEST_F(FirstSurveyQuestionCells, MarksFlagsAndHiddenAnswers) {
    // The position counts from 0. The side texts are the question's kind followed by its flags:
    // tag 3 gives "Must" and "Anon", tag 2 only "Anon". For a question that is not made, the last
    // three fields are not looked at.
    struct Case {
        const char* name;
        std::string question;
        int position;
        bool hide;
        bool made;
        std::vector<std::string> side;
        std::vector<bool> checked;
        std::string fill;
    } cases[] = {
        {"single choice with both flags",
         R"({"question_type":1,"tag":3,"options_body":[{"option_text":"Rice"},{"option_text":"Soup","on":1}]})",
         0,
         false,
         true,
         {"One", "Must", "Anon"},
         {false, true},
         ""},
        {"multiple choice hidden",
         R"({"question_type":2,"options_body":[{"on":1},{"on":1}]})",
         4,
         true,
         true,
         {"Several"},
         {false, false},
         ""},
        {"fill-in shown",
         R"({"question_type":3,"options_body":[{"fill":"More fruit"}]})",
         98,
         false,
         true,
         {"Fill"},
         {},
         "More fruit"},
        {"fill-in hidden",
         R"({"question_type":3,"tag":2,"options_body":[{"fill":"More fruit"}]})",
         1,
         true,
         true,
         {"Fill", "Anon"},
         {},
         ""},
        {"the hundredth question",
         R"({"question_type":1,"options_body":[{}]})",
         99,
         false,
         false,
         {},
         {},
         ""},
        {"unknown kind", R"({"question_type":9,"options_body":[{}]})", 0, false, false, {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto question = Parse(c.question);
        CResearchViewCell* cell = CResearchViewCell::create();
        ASSERT_NE(cell, nullptr);
        // Position 98 is the last one accepted; 99 would be number 100 and is refused, as is an
        // unknown question type.
        ASSERT_EQ(cell->InitWithQuestion(c.position, question.get(), 1000, c.hide), c.made);
        if (!c.made)
            continue;
        // The number shown is one above the position: 98 gives "99.".
        EXPECT_EQ(cell->GetNumberLabel()->getString(), std::to_string(c.position + 1) + ".");
        EXPECT_EQ(Texts(cell->GetSideLabels()), c.side);
        // Fill-in cases list no marks, so the loop does nothing for them. Hidden choices must read
        // unchecked although the question has "on" set to 1.
        for (size_t i = 0; i < c.checked.size(); ++i)
            EXPECT_EQ(cell->IsChecked(static_cast<int>(i)), c.checked[i]) << i;
        if (CFrameLabel* frame = cell->GetFillFrame(0)) {
            EXPECT_EQ(frame->GetLabel()->getString(), c.fill);
        }
        EXPECT_GT(cell->getContentSize().height, 0);
    }
}

TEST_F(FirstSurveyQuestionCells, ThePreviewShowsAtMost99Questions) {
    std::string questions;
    // 120 questions are 21 more than the preview takes, and their texts count from 1.
    for (int i = 0; i < 120; ++i)
        questions += std::string(i ? "," : "") + R"({"question_type":1,"content":"Q)" +
                     std::to_string(i + 1) + R"(","options_body":[{"option_text":"Yes"}]})";
    auto detail = Parse(R"({"detail":[)" + questions + "]}");
    CResearchBaseInfo* record = CResearchOutboxInfo::create();
    // The frames stepped below may drain the autorelease pool, so the test keeps its own
    // reference.
    record->retain();
    record->detail = detail.get();
    // Leaves a scene for popScene() to return to at the end.
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    SetGlobalParam("ResearchInfo", record);
    cocos2d::CCScene* scene = CResearchView::scene();
    RemoveGlobalParam("ResearchInfo");
    auto* preview = push<CResearchView>(scene);
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->GetCells().size(), 99u);
    // The first 99 are kept and the rest dropped, so the last cell carries number 99.
    EXPECT_STREQ(preview->GetCells().back()->GetNumberLabel()->getString(), "99.");
    // The preview goes first, since it was built from the record and the document; the step
    // carries out the scene change before either is freed.
    harness.director().popScene();
    harness.step();
    record->release();
}

}  // namespace
