/*
 * Drives the survey answering screen by clicking its widgets against a scripted HTTP server, then
 * checks the page, the request sent and the cache file on disk. The fixture hands a survey record,
 * a mode and an update flag to the screen through global parameters, which are taken back as soon
 * as the scene is made. Questions are shown one to a page, so a test has to move to a question
 * before it can reach its option boxes or its text field. The record and the cache file outlive a
 * single screen, which is how tests that open several screens see earlier answers again, or must
 * clear them.
 */
#include "features/surveys/NewResearchFill.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchProblemInfo.h"
#include "features/surveys/NewResearchScreens.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/surveys/SurveyFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace surveytest;

constexpr const char* kSubmit = "/questionnaire/base/submitanswerjson";
constexpr const char* kUserAnswer = "/questionnaire/base/getuseranswer";

// A single choice (required), a multiple choice (optional) and a fill-in of at least 5 characters.
constexpr const char* kThreeQuestions = R"({"questid":"q9","name":"Lunch","questions":[
  {"type":1,"describe":"Soup?","minimum":1,"options":["Yes","No","Maybe"]},
  {"type":2,"describe":"Fruit?","minimum":0,"options":["Apple","Pear"]},
  {"type":3,"describe":"Why?","minimum":5}]})";

std::string TextOf(cocos2d::CCNode* node) {
    auto* text = dynamic_cast<CLCText*>(node);
    return text ? text->text : "<none>";
}

// Keeps one survey record per test, shared by the screens that test opens, so a change to a
// question in the record reaches a screen that is already open.
class SurveyFill : public SurveyFixture {
protected:
    // Success is the default submit reply; a test that needs a refusal registers another reply for
    // the same path before it submits.
    void SetUp() override {
        SurveyFixture::SetUp();
        server.on("POST", kSubmit, vqtest::jsonReply(R"({"result":0})"));
        signInAs(vqtest::SessionUser::pupil(41, "Ann"));
        // The survey view the answering screen is opened from.
        harness.director().pushScene(cocos2d::CCScene::create());
        // In cocos2d a pushed scene becomes the running one on the director's next pass, hence the
        // step before anything is opened on top.
        harness.step();
    }
    // The reference that came with new belongs to the fixture and is given up here. The null check
    // covers a test that ends before it opened a screen.
    void TearDown() override {
        if (record)
            record->release();
        SurveyFixture::TearDown();
    }
    // The survey text counts on the first call only: later calls in the same test ignore it and
    // reuse the record.
    NewResearchFill* open(const char* survey, int mode) {
        if (!record) {
            record = new NewResearchInfo();
            vqJson json;
            EXPECT_TRUE(json.parse(survey));
            record->FromJson(&json, NewResearchInfo::kWhole);
        }
        SetGlobalParam("NewResearchInfo", record);
        // This is the address of a by-value parameter, so the mode has to be read while the scene
        // is being made; the pointer is removed below, before this function returns.
        SetGlobalParam("NewResearchStatus", &mode);
        SetGlobalParam("ForceUpdate", &forceUpdate);
        cocos2d::CCScene* scene = NewResearchFill::scene();
        RemoveGlobalParam("NewResearchInfo");
        RemoveGlobalParam("NewResearchStatus");
        RemoveGlobalParam("ForceUpdate");
        return push<NewResearchFill>(scene);
    }
    // Row 0 holds the number, kind and mark, row 1 the question text. The cast is unchecked, so
    // the index has to name a row that exists.
    CLCBase* row(NewResearchFill* fill, int index) {
        return static_cast<CLCBase*>(fill->GetQuestionList()->listView->GetNodeAt(index));
    }
    // Uses the button itself, so a click at the last question, where nothing may move, takes the
    // same path as a useful one.
    void next(NewResearchFill* fill) { click(static_cast<CLCBase*>(named("xiayiti", fill))); }
    void previous(NewResearchFill* fill) { click(static_cast<CLCBase*>(named("shangyiti", fill))); }
    void action(NewResearchFill* fill) { click(static_cast<CLCBase*>(named("button", fill))); }
    // Answers the three questions: "No", both fruits, then types the text without leaving the field.
    void answerAll(NewResearchFill* fill, const std::string& why) {
        click(fill->GetOptionBoxes()[1]);
        next(fill);
        click(fill->GetOptionBoxes()[0]);
        click(fill->GetOptionBoxes()[1]);
        next(fill);
        // No page change or blur follows, so a caller that submits or leaves next depends on the
        // screen fetching the text from the open field.
        fill->GetBlankEdit()->SetPlainText(why);
    }
    // Takes the latest submit and parses its "json" form field. The result goes out through a
    // pointer because gtest's ASSERT macros need a function that returns void.
    void submittedBody(vqJson* body) {
        const auto sent = server.requestsTo(kSubmit);
        ASSERT_FALSE(sent.empty());
        EXPECT_TRUE(body->parse(sent.back().formValue("json").c_str()));
    }

    NewResearchInfo* record = nullptr;
    // The screen gets the address of this flag and sets it to 1 after a successful submit, well
    // after open() has returned, so it has to be a member and not a local.
    unsigned char forceUpdate = 0;
};

// Checks a choice page first and then the fill-in page, which has a text field and no option
// boxes.
TEST_F(SurveyFill, AQuestionPageShowsNumberKindMarkAndLetteredOptions) {
    NewResearchFill* fill = open(kThreeQuestions, NewResearchFill::kAnswering);
    ASSERT_NE(fill, nullptr);
    CLCBase* header = row(fill, 0);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(TextOf(header->FindByName("Label_63")), "1 .");
    EXPECT_EQ(TextOf(header->FindByName("tixing")), "Single");
    EXPECT_TRUE(header->FindByName("biaoji")->isVisible());
    EXPECT_EQ(TextOf(row(fill, 1)->FindByName("timu")), "Soup?");
    ASSERT_EQ(fill->GetOptionBoxes().size(), 3u);
    // Letters follow the position: index 0 is A, so index 2 is C.
    EXPECT_EQ(TextOf(fill->GetOptionBoxes()[2]->FindByName("Label_50")), "C");
    EXPECT_EQ(TextOf(named("Label", fill)), "1 of 3");
    // The selected look marks a button that leads nowhere: previous on question 1, next on
    // question 3.
    EXPECT_TRUE(static_cast<CLCButton*>(named("shangyiti", fill))->IsSelected()) << "the first question";
    EXPECT_FALSE(static_cast<CLCButton*>(named("xiayiti", fill))->IsSelected());
    next(fill);
    next(fill);
    EXPECT_EQ(fill->GetCurrentNumber(), 3);
    EXPECT_NE(fill->GetBlankEdit(), nullptr);
    EXPECT_TRUE(fill->GetOptionBoxes().empty());
    EXPECT_TRUE(static_cast<CLCButton*>(named("xiayiti", fill))->IsSelected()) << "the last question";
    // One click too many at the end must leave the number at 3.
    next(fill);
    EXPECT_EQ(fill->GetCurrentNumber(), 3);
}

TEST_F(SurveyFill, ALongQuestionTextGrowsItsRow) {
    std::string longText(600, 'w');
    // Spaces at 5, 11, 17 and so on up to 599 make 100 words of five letters, giving the text
    // places to wrap.
    for (size_t i = 5; i < longText.size(); i += 6)
        longText[i] = ' ';
    const std::string survey =
        R"({"questid":"q1","questions":[{"type":1,"describe":"Short","options":["a"]},{"type":1,"describe":")" +
        longText + R"(","options":["a"]}]})";
    NewResearchFill* fill = open(survey.c_str(), NewResearchFill::kAnswering);
    const float shortRow = row(fill, 1)->getContentSize().height;
    next(fill);
    EXPECT_GT(row(fill, 1)->getContentSize().height, shortRow);
}

// Choices are zero-based option indexes. A multiple choice lists them in the order of the clicks,
// so clicking 1 and then 0 gives {1, 0}, and clicking 1 again leaves {0}.
TEST_F(SurveyFill, SingleChoiceKeepsOneOptionAndMultipleChoiceTogglesEach) {
    NewResearchFill* fill = open(kThreeQuestions, NewResearchFill::kAnswering);
    // The reference is used for the first page only; after next() the boxes are asked for again,
    // since they belong to the page shown.
    const auto& boxes = fill->GetOptionBoxes();
    click(boxes[0]);
    click(boxes[2]);
    EXPECT_FALSE(boxes[0]->checked);
    EXPECT_TRUE(boxes[2]->checked);
    EXPECT_EQ(fill->GetAnswers()[0].choice, (std::vector<int>{2}));
    // A second click on the chosen option takes the choice back, so even a single choice can
    // return to unanswered.
    click(boxes[2]);
    EXPECT_TRUE(fill->GetAnswers()[0].choice.empty());
    next(fill);
    click(fill->GetOptionBoxes()[1]);
    click(fill->GetOptionBoxes()[0]);
    EXPECT_EQ(fill->GetAnswers()[1].choice, (std::vector<int>{1, 0}));
    click(fill->GetOptionBoxes()[1]);
    EXPECT_EQ(fill->GetAnswers()[1].choice, (std::vector<int>{0}));
}

// The page buttons let a required question pass unanswered; the check comes with submit, which
// reports one question in one dialog and sends nothing.
TEST_F(SurveyFill, SubmitRefusesAtTheFirstRequiredQuestionNotAnsweredEnough) {
    struct Case {
        const char* name;
        int soup;  // option to choose, -1 none
        std::string why;
        std::string message;
    } cases[] = {
        {"required choice left open", -1, "because", "Answer question 1"},
        {"required fill-in empty", 0, "", "Answer question 3"},
        // Five bytes, four characters.
        {"counted in characters", 0, "\xC3\xA9t\xC3\xA9s", "Question 3 needs 5 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewResearchFill* fill = open(kThreeQuestions, NewResearchFill::kAnswering);
        if (c.soup >= 0)
            click(fill->GetOptionBoxes()[c.soup]);
        next(fill);
        next(fill);
        // The accented letter takes two bytes in UTF-8, so the last text is 2 + 1 + 2 + 1 = 6
        // bytes but 4 characters. Counting bytes would let it pass the minimum of 5.
        fill->GetBlankEdit()->SetPlainText(c.why);
        // Dialog texts pile up over the cases, so the test looks for exactly one more than before.
        const size_t shown = dialogs.boxTexts().size();
        action(fill);
        ASSERT_EQ(dialogs.boxTexts().size(), shown + 1);
        EXPECT_EQ(dialogs.boxTexts().back(), c.message);
        EXPECT_TRUE(server.requestsTo(kSubmit).empty());
        harness.director().popScene();
        harness.step();
        // Leaving the screen stored this case's answers. Without emptying the file the next case
        // would start with them, for example with option 0 already chosen.
        writeUserFile(NewResearchFill::kAnswerFile, "");
    }
}

// The second question is optional and skipped on purpose, to show that it still takes its place in
// the list sent.
TEST_F(SurveyFill, SubmitSendsEveryAnswerAndClosesBothScreens) {
    NewResearchFill* fill = open(kThreeQuestions, NewResearchFill::kAnswering);
    click(fill->GetOptionBoxes()[1]);
    next(fill);
    next(fill);
    fill->GetBlankEdit()->SetPlainText("the soup is cold");
    action(fill);
    ASSERT_TRUE(waitForRequests(kSubmit, 1));
    vqJson body;
    submittedBody(&body);
    EXPECT_STREQ(body.getString("deviceid", ""), app.GetDeviceName().c_str());
    EXPECT_STREQ(body.getString("questid", ""), "q9");
    // Joins the answers in order, so one comparison covers their number, order and form.
    std::string answers;
    for (vqJsonNode* answer : *body.getArray("answers")) {
        std::string text;
        answer->getObject()->toString(&text);
        answers += text;
    }
    EXPECT_EQ(answers, R"({"choice":[1]}{"choice":[-1]}{"blank":"the soup is cold"})")
        << "an optional choice left open is sent as -1";
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxTexts().size() == 1; }));
    EXPECT_EQ(forceUpdate, 1) << "the survey list reloads";
    // Taken before the dialog is pressed, because the press closes two scenes: the answering
    // screen and the survey view pushed in SetUp.
    const int below = harness.director().getSceneStackCount() - 2;
    dialogs.press(1000);
    harness.step();
    EXPECT_EQ(harness.director().getSceneStackCount(), below);
    // Once the server has accepted the answers, the survey's entry must be gone from the cache
    // file.
    EXPECT_EQ(readUserFile(NewResearchFill::kAnswerFile).find("q9"), std::string::npos);
}

TEST_F(SurveyFill, AFailedSubmitKeepsTheAnswers) {
    server.on("POST", kSubmit, vqtest::jsonReply(R"({"result":7,"msg":"closed"})"));
    NewResearchFill* fill = open(kThreeQuestions, NewResearchFill::kAnswering);
    answerAll(fill, "because of the weather");
    action(fill);
    ASSERT_TRUE(waitForRequests(kSubmit, 1));
    // A refused submit should change nothing, so there is no condition to wait for; a few steps
    // give the reply time to be handled.
    for (int i = 0; i < 5; ++i)
        harness.step();
    EXPECT_EQ(forceUpdate, 0);
    EXPECT_EQ(fill->GetAnswers()[1].choice, (std::vector<int>{0, 1}));
    EXPECT_EQ(fill->GetAnswers()[2].blank, "because of the weather");
    // The scene's user object is the screen itself, so this shows that the answering screen is
    // still on top.
    EXPECT_EQ(harness.director().getRunningScene()->getUserObject(), fill);
}

// Covers both ways out, the button and the back key, and the path from the widgets to the file and
// back into a new screen.
TEST_F(SurveyFill, LeavingKeepsTheAnswersAndOpeningAgainRestoresThem) {
    NewResearchFill* fill = open(kThreeQuestions, NewResearchFill::kAnswering);
    answerAll(fill, "typed, never blurred");
    tap("left", fill);
    harness.step();
    vqJson saved;
    ASSERT_TRUE(saved.parse(readUserFile(NewResearchFill::kAnswerFile).c_str()));
    vqJson* entry = (*saved.getArray("list"))[0]->getObject();
    EXPECT_STREQ(entry->getString("questid", ""), "q9");
    EXPECT_STREQ(entry->getString("deviceid", ""), app.GetDeviceName().c_str());

    fill = open(kThreeQuestions, NewResearchFill::kAnswering);
    EXPECT_TRUE(fill->GetOptionBoxes()[1]->checked);
    EXPECT_EQ(fill->GetAnswers()[1].choice, (std::vector<int>{0, 1}));
    EXPECT_EQ(fill->GetAnswers()[2].blank, "typed, never blurred");
    // The back key, then once more: the file keeps one entry per survey.
    fill->keyBackClicked();
    harness.step();
    ASSERT_TRUE(saved.parse(readUserFile(NewResearchFill::kAnswerFile).c_str()));
    EXPECT_EQ(saved.getArray("list")->size(), 1u);
}

// The first file breaks off in the middle; the second parses but holds wrong types and indexes. Of
// 9, -3, "x" and 2, only 2 is an option of a three-option question. The loop accepts an empty
// choice too, and fails only on an index outside 0 to 2.
TEST_F(SurveyFill, BadCacheFilesStartEmpty) {
    const char* files[] = {
        "{\"list\":[{",
        R"({"list":[7,{"questid":"q9","answers":[{"questionid":1,"choice":[9,-3,"x",2]},{"questionid":3,"blank":5}]}]})",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        writeUserFile(NewResearchFill::kAnswerFile, file);
        NewResearchFill* fill = open(kThreeQuestions, NewResearchFill::kAnswering);
        ASSERT_NE(fill, nullptr);
        for (int choice : fill->GetAnswers()[0].choice)
            EXPECT_TRUE(choice >= 0 && choice < 3) << "an option of the question only";
        harness.director().popScene();
        harness.step();
    }
}

// Mode 7 is none of the named modes: it looks and reacts like answering, but leaves no cache file
// behind.
TEST_F(SurveyFill, ModesDecideActionAndWhatMayChange) {
    struct Case {
        int mode;
        const char* actionText;
        bool actionSelected;
        bool optionsChange;
    } cases[] = {
        {NewResearchFill::kPreview, "Edit", false, true},
        {NewResearchFill::kAnswering, "Submit", false, true},
        {NewResearchFill::kReview, "Submitted", true, false},
        {7, "Submit", false, true},
    };
    server.on("POST", kUserAnswer, vqtest::jsonReply(R"({"result":0,"data":{"answers":{"answer":[]}}})"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        NewResearchFill* fill = open(kThreeQuestions, c.mode);
        // In review the page is built after the server's reply, so the boxes may not be there
        // right after open().
        ASSERT_TRUE(harness.stepUntil([&] { return !fill->GetOptionBoxes().empty(); }));
        auto* button = static_cast<CLCButton*>(named("button", fill));
        EXPECT_EQ(button->title, c.actionText);
        EXPECT_EQ(button->IsSelected(), c.actionSelected);
        click(fill->GetOptionBoxes()[0]);
        EXPECT_EQ(fill->GetOptionBoxes()[0]->checked, c.optionsChange);
        harness.director().popScene();
        harness.step();
        // Reads as: the file is empty exactly when the mode is not answering.
        EXPECT_EQ(readUserFile(NewResearchFill::kAnswerFile).empty(), c.mode != NewResearchFill::kAnswering)
            << "only answering keeps a cache";
        writeUserFile(NewResearchFill::kAnswerFile, "");
    }
}

// The reply fits the survey only in part: one index is out of range, one answer is of the wrong
// kind and the third is absent. Whatever does not fit must leave its question unanswered.
TEST_F(SurveyFill, ReviewShowsTheAnswersTheReplyCovers) {
    server.on(
        "POST", kUserAnswer,
        vqtest::jsonReply(R"({"result":0,"data":{"answers":{"answer":[{"choice":[2,8]},{"blank":"x"}]}}})"));
    NewResearchFill* fill = open(kThreeQuestions, NewResearchFill::kReview);
    ASSERT_TRUE(waitForRequests(kUserAnswer, 1));
    const vqtest::RecordedRequest asked = server.requestsTo(kUserAnswer)[0];
    EXPECT_EQ(asked.formValue("questid"), "q9");
    EXPECT_EQ(asked.formValue("userid"), "41");
    ASSERT_TRUE(harness.stepUntil([&] { return !fill->GetOptionBoxes().empty(); }));
    EXPECT_TRUE(fill->GetOptionBoxes()[2]->checked);
    EXPECT_EQ(fill->GetAnswers()[0].choice, (std::vector<int>{2})) << "8 is no option of the question";
    EXPECT_TRUE(fill->GetAnswers()[1].choice.empty()) << "a fill-in answer for a choice question";
    EXPECT_TRUE(fill->GetAnswers()[2].blank.empty()) << "the reply stops before the third";
    EXPECT_EQ(TextOf(named("text", fill)), "My answers");
    next(fill);
    next(fill);
    ASSERT_NE(fill->GetBlankEdit(), nullptr);
    // The field is still shown in review, but takes no input.
    EXPECT_FALSE(fill->GetBlankEdit()->inputEnabled);
}

TEST_F(SurveyFill, PreviewOpensTheQuestionEditorOnTheCurrentQuestion) {
    std::string seenQuestion;
    int seenTag = 0;
    // Replaces the function that makes the editor scene. The parameters are read inside it because
    // they are there for the duration of the call; the tag is checked to be gone afterwards.
    NewResearchScreens::QuestionEditor() = [&]() -> cocos2d::CCScene* {
        seenQuestion =
            static_cast<NewResearchProblemInfo*>(GetGlobalParam("NewResearchProblemInfo"))->describe;
        seenTag = *static_cast<int*>(GetGlobalParam("NewResearchPreviewTag"));
        return cocos2d::CCScene::create();
    };
    NewResearchFill* fill = open(kThreeQuestions, NewResearchFill::kPreview);
    next(fill);
    action(fill);
    // The function captures locals of this test by reference, so it must not stay registered after
    // the test ends.
    NewResearchScreens::QuestionEditor() = nullptr;
    EXPECT_EQ(seenQuestion, "Fruit?");
    // The tag is the zero-based index of the question shown: one click on next leads to the second
    // question, index 1.
    EXPECT_EQ(seenTag, 1);
    EXPECT_EQ(GetGlobalParam("NewResearchPreviewTag"), nullptr);
    // The editor changes the question in place; coming back shows it anew.
    record->questions[1]->describe = "Vegetables?";
    harness.director().popScene();
    harness.step();
    EXPECT_EQ(TextOf(row(fill, 1)->FindByName("timu")), "Vegetables?");
}

TEST_F(SurveyFill, ASurveyWithoutQuestionsSaysSo) {
    // The number 7 is no question object, so the survey ends up without questions. The screen is
    // still made, and the dialog tells the user.
    NewResearchFill* fill = open(R"({"questid":"q0","questions":[7]})", NewResearchFill::kAnswering);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(dialogs.boxTexts(), (std::vector<std::string>{"No questions"}));
}

}  // namespace
