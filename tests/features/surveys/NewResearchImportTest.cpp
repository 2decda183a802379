/*
 * Tests how plain text becomes survey questions, first through the parser alone and then through
 * the import screen. The parser cases compare a one-line rendering of the questions, so a wrong
 * type, minimum, text or option shows up in a single string. The screen test hands a survey over
 * as a global parameter, chooses one file after another and presses the import button. Its files
 * share one survey, so what a failed import leaves behind is still there when a later one
 * succeeds.
 */
#include "features/surveys/NewResearchImport.h"

#include "features/surveys/NewResearchImportParser.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchProblemInfo.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/surveys/SurveyFixture.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using namespace surveytest;

// Each question as "<type>/<minimum>:<text>[<options joined by |>]".
std::string Questions(const NewResearchInfo& survey) {
    std::string shown;
    for (const auto& question : survey.questions) {
        shown += std::to_string(question->type) + "/" + std::to_string(question->minimum) + ":" +
                 question->describe;
        std::string options;
        for (const auto& option : question->options)
            options += (options.empty() ? "" : "|") + option->text;
        // The space follows the last question too, so the expected string of a survey with
        // questions ends in a space.
        shown += "[" + options + "] ";
    }
    return shown;
}

// The number in brackets sets both type and minimum: 1 gives 1/1, 2 gives 2/1, 3 gives 3/0 and 5
// gives 3/2. Option letters must run on from A, so A followed by C keeps just the first. A failure
// stops the reading but keeps the questions before it: Why? stays although Parse returns false.
TEST(SurveyImportParser, ReadsTheFileFormat) {
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        const char* questions;
    } cases[] = {
        {"comments only", "# a\r\n# b", true, ""},
        {"the example", "(1)>Which grade?\r\nA. Grade 1\r\nB. Grade 2\r\n(5)>Your day.\r\n", true,
         "1/1:Which grade?[Grade 1|Grade 2] 3/2:Your day.[] "},
        {"the same with LF", "(1)>Which grade?\nA. Grade 1\nB. Grade 2\n(5)>Your day.\n", true,
         "1/1:Which grade?[Grade 1|Grade 2] 3/2:Your day.[] "},
        {"a last fill-in without line end", "(3)>Name", true, "3/0:Name[] "},
        {"options end at a missing letter", "(2)>Colour?\r\nA. Red\r\nC. Blue\r\n", true,
         "2/1:Colour?[Red] "},
        {"the next question ends the options", "(1)>Tea?\r\n(3)>Why?\r\nA. Not an option\r\n", true,
         "1/1:Tea?[] 3/0:Why?[] "},
        {"a marker inside an option", "(1)>Pick\r\nA. See B. later\r\nB. Two\r\n", true,
         "1/1:Pick[See B. later|Two] "},
        {"no closing bracket", "(1>Tea?\r\n", false, ""},
        {"no arrow", "(1)Tea?", false, ""},
        {"an empty text", "(3)>\r\n", false, ""},
        {"kind 0", "(0)>Tea?\r\n", false, ""},
        {"a kind past the bound", "(99999999999999999999)>Tea?\r\n", false, ""},
        {"a choice on the last line", "(3)>Why?\r\n(1)>Tea?", false, "3/0:Why?[] "},
        {"nested brackets", "((((", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewResearchInfo survey;
        EXPECT_EQ(NewResearchImportParser::Parse(c.text, &survey), c.ok);
        EXPECT_EQ(Questions(survey), c.questions);
    }
}

// Numbering goes on from the numbers in the survey, not from its size: after a single question
// numbered 7 come 8 and 9, where the size would give 2 and 3.
TEST(SurveyImportParser, NewQuestionsTakeNumbersOfTheirOwnAndStopAtTheBound) {
    NewResearchInfo survey;
    survey.questions.push_back(std::make_unique<NewResearchProblemInfo>());
    survey.questions.back()->number = 7;
    ASSERT_TRUE(NewResearchImportParser::Parse("(3)>a\n(3)>b\n", &survey));
    EXPECT_EQ(survey.questions[1]->number, 8);
    EXPECT_EQ(survey.questions[2]->number, 9);
    std::string many;
    // Five questions too many make Parse fail, yet those up to the bound stay in the survey.
    for (size_t i = 0; i < NewResearchImportParser::kMaxQuestions + 5; ++i)
        many += "(3)>q\n";
    NewResearchInfo big;
    EXPECT_FALSE(NewResearchImportParser::Parse(many, &big));
    EXPECT_EQ(big.questions.size(), NewResearchImportParser::kMaxQuestions);
}

class SurveyImport : public SurveyFixture {
protected:
    void SetUp() override {
        SurveyFixture::SetUp();
        startAsTeacher();
        // Starts with one reference, which TearDown gives back through release().
        survey = new NewResearchInfo();
    }
    void TearDown() override {
        survey->release();
        SurveyFixture::TearDown();
    }
    NewResearchImport* open() {
        SetGlobalParam("NewResearchInfo", survey);
        cocos2d::CCScene* scene = NewResearchImport::scene();
        // The parameter lives just for the call, so scene() has to take the survey while it runs.
        RemoveGlobalParam("NewResearchInfo");
        return push<NewResearchImport>(scene);
    }
    NewResearchInfo* survey = nullptr;
};

TEST_F(SurveyImport, AnImportedFileClosesTheScreenAndAFaultyOneKeepsItWithAMessage) {
    EXPECT_EQ(NewResearchImport::scene(), nullptr) << "the survey is needed";
    NewResearchImport* screen = open();
    ASSERT_NE(screen, nullptr);
    // The second question is a choice without a line end, so the import fails after Kept has been
    // added.
    writeUserFile("bad.txt", "(3)>Kept\r\n(1)>Last");
    screen->ChooseFile(userFile("bad.txt"));
    click(CLCBase::AsControl(named("Button_48", screen)));
    EXPECT_EQ(dialogs.boxTexts().back(), "@error_research_import");
    EXPECT_EQ(Questions(*survey), "3/0:Kept[] ");
    EXPECT_EQ(harness.director().getRunningScene()->getUserObject(), screen);

    screen->ChooseFile(userFile("missing.txt"));
    click(CLCBase::AsControl(named("Button_48", screen)));
    EXPECT_EQ(dialogs.boxes.size(), 2u) << "an unreadable file fails too";

    // A run of # is one long comment, which the parser accepts, so the refusal must come from the
    // size.
    std::ofstream(userFile("large.txt"), std::ios::binary)
        << std::string(static_cast<size_t>(NewResearchImport::kMaxBytes) + 1, '#');
    screen->ChooseFile(userFile("large.txt"));
    click(CLCBase::AsControl(named("Button_48", screen)));
    EXPECT_EQ(dialogs.boxes.size(), 3u) << "a file past the bound is not read";

    // The last option may lack a line end. Fruit? is added behind the question left by the failed
    // import.
    writeUserFile("good.txt", "# survey\r\n(2)>Fruit?\r\nA. Apple\r\nB. Pear");
    screen->ChooseFile(userFile("good.txt"));
    click(CLCBase::AsControl(named("Button_48", screen)));
    EXPECT_EQ(Questions(*survey), "3/0:Kept[] 2/1:Fruit?[Apple|Pear] ");
    EXPECT_NE(harness.director().getRunningScene()->getUserObject(), screen) << "the screen closed";
}

}  // namespace
