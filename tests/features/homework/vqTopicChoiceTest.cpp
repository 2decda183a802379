/*
 * Checks choice and true/false questions from their stored JSON through to the answer line, the
 * buttons and the written answer. Questions are loaded through the shared fixture, and either read
 * directly or placed in a list view and tapped by screen position. Answers are strings of option
 * digits counted from zero, so "02" stands for A and C. For taps, the list has to be laid out and
 * a frame run first, since the buttons' centres are read from the finished layout.
 */
#include "features/homework/topics/vqTopicChoice.h"

#include "features/homework/topics/vqTopicTruefalse.h"
#include "tests/features/homework/TopicFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using topictest::TopicTest;

namespace {

// A missing part, or one that is not a text, gives an empty string, so the comparison in the test
// fails instead of a null pointer being read.
std::string AnswerLine(CLCLayout* view) {
    auto* line = dynamic_cast<CLCText*>(TopicTest::Part(view, vqTopicObject::kAnswerLine));
    return line ? line->text : std::string();
}

std::vector<bool> Checked(const std::vector<CLCCheckButton*>& buttons) {
    std::vector<bool> checked;
    for (CLCCheckButton* button : buttons)
        checked.push_back(button->checked);
    return checked;
}

class ChoiceTopics : public TopicTest {
protected:
    // Shows the question in answer mode in a list and taps its options in turn.
    void TapOptions(vqTopicChoice* question, const std::vector<int>& options) {
        // Takes the list of the previous case off the screen, so that the taps reach the new one.
        // The member is null before the first call.
        if (shown)
            shown->removeFromParent();
        CLCListView* list = shown = List();
        // A failed ASSERT returns from this helper alone. The calling test goes on and then fails
        // on its own checks.
        ASSERT_TRUE(question->AddToListView(list, 1, vqTopicObject::kModeAnswer));
        list->Relayout(0);
        harness.step();
        for (int option : options) {
            harness.tap(Centre(question->optionButtons.at(option)));
            harness.steps(3);
        }
    }

    CLCListView* shown = nullptr;
};

TEST_F(ChoiceTopics, CorrectOptionsAreTheDigitsInTheirOrder) {
    // Characters that are not digits are skipped and the order is kept: "3,0" gives options 3 and
    // 0 and the line "D A". In "27" option 7 stays in correctOptions but has no letter, as the
    // letters end with F at index 5, so the line shows just C.
    struct Case {
        const char* answer;
        std::vector<int> options;
        const char* line;
    } const cases[] = {
        {"03", {0, 3}, "Answer: A D"},
        {"3,0", {3, 0}, "Answer: D A"},
        {"1", {1}, "Answer: B"},
        {"27", {2, 7}, "Answer: C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The raw string ends inside the value's opening quote. The answer and a closing quote are
        // appended, giving for example "correct_answer":"03".
        auto* question = LoadAs<vqTopicChoice>(5, R"("options_count":8,"correct_answer":")" + std::string(c.answer) + "\"");
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->correctOptions, c.options);
        EXPECT_EQ(AnswerLine(question->CreateView(1000, vqTopicObject::kModeFull)), c.line);
        EXPECT_LE(question->optionButtons.size(), 6u) << "letters stop at F";
    }
}

TEST_F(ChoiceTopics, AChoiceWithoutACorrectOptionIsNotShown) {
    // The "x" holds no digit, so correctOptions has nothing to take from it. The question object
    // is still created, but saving and both ways of showing it refuse.
    auto* question = LoadAs<vqTopicChoice>(4, R"("options_count":3,"correct_answer":"x")");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->SaveToJson(), nullptr);
    EXPECT_EQ(question->CreateView(1000, vqTopicObject::kModeFull), nullptr);
    EXPECT_FALSE(question->AddToListView(List(), 1, vqTopicObject::kModeFull));
}

TEST_F(ChoiceTopics, StoredAnswersReadAndWriteBack) {
    // Types 4 and 5 turn digits into letters, so "02" shows as "A C". Type 3 accepts "1" and "0";
    // a stored "2" falls back to -1, which counts as unanswered, shows no text and is still
    // written out as "-1".
    struct Case {
        int type;
        const char* stored;
        const char* answerText;
        const char* shown;
        bool hasAnswer;
    } const cases[] = {
        {4, "2", "2", "C", true},
        {5, "02", "02", "A C", true},
        {5, "", "", "", false},
        {3, "1", "1", "True", true},
        {3, "0", "0", "False", true},
        {3, "2", "-1", "", false},
        {3, "-1", "-1", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " '" + c.stored + "'");
        vqTopicObject* question = Load(c.type, R"("item_id":31,"options_count":4,"correct_answer":"1")");
        question->LoadAnswer(c.stored);
        EXPECT_EQ(question->GetAnswerText(false), c.answerText);
        EXPECT_EQ(question->GetAnswerText(true), c.shown);
        EXPECT_EQ(question->HasAnswer(), c.hasAnswer);
        std::string written;
        question->WriteAnswerJson(&written);
        EXPECT_EQ(written, std::string(R"({"item_id":31,"answer_options":")") + c.answerText + "\"}");
    }
}

TEST_F(ChoiceTopics, AnEmptyStoredAnswerLeavesTheSelection) {
    auto* question = LoadAs<vqTopicChoice>(5, R"("options_count":4,"correct_answer":"1","answer_options":"")");
    EXPECT_TRUE(question->selectedOptions.empty());
    // Options 1 and 3 are selected first. The state loaded next carries an empty answer, which
    // must not be taken as a cleared selection.
    question->LoadAnswer("13");
    std::unique_ptr<vqJson> checked = Item(5, R"("answer_options":"","result_state":1)");
    question->LoadAnswerState(checked.get());
    EXPECT_EQ(question->selectedOptions, (std::vector<int>{1, 3}));
}

TEST_F(ChoiceTopics, TrueFalseReadsOnlyOneAsTrue) {
    // The comparison is with the exact text "1", so "01" and "true" both read as false. Saving
    // writes the result and not the source text: "true" comes back as "0".
    struct Case {
        const char* answer;
        bool isTrue;
        const char* line;
    } const cases[] = {
        {"1", true, "Answer: True"},
        {"0", false, "Answer: False"},
        {"true", false, "Answer: False"},
        {"01", false, "Answer: False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        auto* question = LoadAs<vqTopicTruefalse>(3, R"("correct_answer":")" + std::string(c.answer) + "\"");
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->correctIsTrue, c.isTrue);
        EXPECT_EQ(AnswerLine(question->CreateView(1000, vqTopicObject::kModeFull)), c.line);
        EXPECT_STREQ(question->SaveToJson()->getString("correct_answer", ""), c.isTrue ? "1" : "0");
    }
}

TEST_F(ChoiceTopics, SingleChoiceKeepsOnlyTheLastTappedOption) {
    // A tap on the selected option clears it. From state 0, taps 1 and 1 end with nothing selected
    // and state 0, while clearing a stored "1" from state 2 leaves state 2. Selecting an option
    // from state 2 moves it to state 1.
    struct Case {
        const char* stored;
        int stateBefore;
        std::vector<int> taps;
        std::vector<int> selected;
        int state;
    } const cases[] = {
        {"", 0, {0, 1}, {1}, 1},
        {"", 0, {1, 1}, {}, 0},
        {"1", 2, {1}, {}, 2},
        {"", 2, {2}, {2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.taps) + " from state " + std::to_string(c.stateBefore));
        auto* question = LoadAs<vqTopicChoice>(4, R"("options_count":4,"correct_answer":"1")");
        question->LoadAnswer(c.stored);
        // Set after LoadAnswer, so the taps start from the state of the case whatever loading has
        // done to it.
        question->answerState = c.stateBefore;
        TapOptions(question, c.taps);
        EXPECT_EQ(question->selectedOptions, c.selected);
        EXPECT_EQ(question->answerState, c.state);
    }
}

TEST_F(ChoiceTopics, MultipleChoiceKeepsItsOptionsInAscendingOrder) {
    auto* question = LoadAs<vqTopicChoice>(5, R"("options_count":4,"correct_answer":"13")");
    // The selection goes from 3 to 0 3, then to 0 2 3, and the second tap on 0 leaves 2 3. Tap
    // order would have kept 3 before 2, so the answer text "23" proves the sorting.
    TapOptions(question, {3, 0, 2, 0});
    EXPECT_EQ(question->selectedOptions, (std::vector<int>{2, 3}));
    EXPECT_EQ(Checked(question->optionButtons), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(question->GetAnswerText(false), "23");
    EXPECT_EQ(question->answerState, vqTopicObject::kAnswered);
}

TEST_F(ChoiceTopics, TrueFalseTapsChooseOneButton) {
    auto* question = LoadAs<vqTopicTruefalse>(3, R"("correct_answer":"1")");
    CLCListView* list = List();
    ASSERT_TRUE(question->AddToListView(list, 1, vqTopicObject::kModeAnswer));
    list->Relayout(0);
    harness.step();
    // The second step moves the choice to the other button without clearing the first by hand. The
    // third taps the chosen button again, which leaves -1 for no choice and puts the state back to
    // 0.
    struct Step {
        int tap;
        int selected;
        int state;
    } const steps[] = {{0, 0, 1}, {1, 1, 1}, {1, -1, 0}};
    for (const Step& step : steps) {
        harness.tap(Centre(question->buttons.at(step.tap)));
        harness.steps(3);
        EXPECT_EQ(question->selected, step.selected);
        EXPECT_EQ(question->answerState, step.state);
    }
}

TEST_F(ChoiceTopics, OnlyAnswerModeButtonsReactAndPreviewHidesTheSelection) {
    struct Case {
        int mode;
        std::vector<bool> shown;
    } const cases[] = {
        {vqTopicObject::kModeChecked, {false, true, false, true}},
        {vqTopicObject::kModeFull, {false, true, false, true}},
        {vqTopicObject::kModePreview, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto* question = LoadAs<vqTopicChoice>(5, R"("options_count":4,"correct_answer":"0","answer_options":"13")");
        CLCListView* list = List();
        ASSERT_TRUE(question->AddToListView(list, 1, c.mode));
        list->Relayout(0);
        harness.step();
        EXPECT_EQ(Checked(question->optionButtons), c.shown);
        harness.tap(Centre(question->optionButtons.at(0)));
        // Gives a reaction some frames to appear before the test claims that there was none.
        harness.steps(3);
        EXPECT_EQ(Checked(question->optionButtons), c.shown) << "inert outside answer mode";
        // Holds for the preview too: its buttons are all unchecked, yet the question keeps options
        // 1 and 3. Hiding the marks must not change the answer.
        EXPECT_EQ(question->selectedOptions, (std::vector<int>{1, 3}));
        list->removeFromParent();
    }
}

}  // namespace
