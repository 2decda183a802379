/*
 * Opens the question-by-question screen on online homeworks and checks its navigator, arrows and
 * finishing. The tests set answer states on the record, send the screen its actions, and read back
 * the navigator buttons, the current question and any message. The record's item 0 is a notice
 * that the screen does not count, so question n is item n, while its navigator button and the
 * current topic have index n - 1.
 */
#include "tests/features/homework/answering/AnsweringFixture.h"

#include "features/homework/answering/vqHWQuestionPage.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/topics/vqTopicObject.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::AnsweringFixture;

class QuestionPage : public AnsweringFixture {
protected:
    // An online homework of a notice and `count` true/false questions.
    vqHomework* Questions(int count, const std::string& id = "hw-q") {
        std::vector<std::string> items{Item(1, 100)};
        for (int i = 1; i <= count; ++i)
            items.push_back(Item(3, 100 + i));
        return MakeHomework(HomeworkJson(5, id, "", items));
    }
    static std::string Look(vqHWTopicScene* screen, int index) {
        // A button's look is its picture and its title together, as a "not known" question changes
        // both.
        CLCButton* button = screen->GetQuestionPage()->GetNavButtons()[index];
        return button->normalImagePath + " " + button->title;
    }
};

TEST_F(QuestionPage, TheNavigatorShowsEveryQuestionsState) {
    vqHomework* homework = Questions(4);
    homework->getItemAt(2)->answerState = vqTopicObject::kAnswered;
    homework->getItemAt(3)->answerState = vqTopicObject::kAskedByScreen;
    vqHWTopicScene* screen = Open(vqHWTopicScene::kModeQuestions, homework);
    // Question 1 is current, 2 is answered, 3 was marked not known and 4 is untouched. The "?"
    // replaces the number of question 3.
    const std::vector<std::string> looks = {"ui/NewHomeWork/yuan3.png 1", "ui/NewHomeWork/yuan11.png 2",
                                            "ui/NewHomeWork/yuan2.png ?", "ui/NewHomeWork/yuan1.png 4"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Look(screen, i), looks[i]) << "question " << i + 1;
    EXPECT_EQ(LabelText("Label_72"), "Question 1 of 4");

    screen->RunAction(vqHWTopicScene::kActionNext, homework);
    // The question left has no answer, so it gets the picture that question 4 had above. Question
    // 2 changes to the current picture although it is answered: being current wins over the state.
    EXPECT_EQ(Look(screen, 0), "ui/NewHomeWork/yuan1.png 1") << "the question left takes its state's look";
    EXPECT_EQ(Look(screen, 1), "ui/NewHomeWork/yuan3.png 2");
    EXPECT_EQ(LabelText("Label_72"), "Question 2 of 4");
}

TEST_F(QuestionPage, FewQuestionsAreCentredAndManyScroll) {
    struct Case {
        int count;
        bool scrolls;
    };
    // Three buttons fit the navigator and forty do not. The notice gets no button, so the button
    // count equals the question count.
    for (const Case& c : {Case{3, false}, Case{40, true}}) {
        vqHWTopicScene* screen =
            Open(vqHWTopicScene::kModeQuestions, Questions(c.count, "hw-" + std::to_string(c.count)));
        EXPECT_EQ(screen->GetQuestionPage()->NavigatorScrolls(), c.scrolls) << c.count << " questions";
        EXPECT_EQ(screen->GetQuestionPage()->GetNavButtons().size(), static_cast<size_t>(c.count));
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

TEST_F(QuestionPage, OneQuestionGreysBothArrowsAndKeepsShowingIt) {
    vqHomework* homework = Questions(1);
    vqHWTopicScene* screen = Open(vqHWTopicScene::kModeQuestions, homework);
    EXPECT_TRUE(dynamic_cast<CLCButton*>(named("Button_36"))->IsDisabled());
    EXPECT_TRUE(dynamic_cast<CLCButton*>(named("Button_36_0"))->IsDisabled());
    // The arrows are greyed, but the actions can still be run directly; both must leave the index
    // at 0 and not step past either end.
    for (int action : {vqHWTopicScene::kActionNext, vqHWTopicScene::kActionPrevious}) {
        screen->RunAction(action, homework);
        EXPECT_EQ(screen->GetCurrentTopic(), 0);
    }
}

TEST_F(QuestionPage, NotKnownClearsTheAnswerAndMovesOnButTheLastStays) {
    vqHomework* homework = Questions(2);
    vqHWTopicScene* screen = Open(vqHWTopicScene::kModeQuestions, homework);
    // The question gets a real answer first, so that the "-1" checked below shows it was cleared.
    homework->getItemAt(1)->LoadAnswer("1");
    homework->getItemAt(1)->answerState = vqTopicObject::kAnswered;
    screen->RunAction(vqHWTopicScene::kActionNotKnown, homework);
    EXPECT_EQ(homework->getItemAt(1)->answerState, vqTopicObject::kAskedByScreen);
    EXPECT_EQ(homework->getItemAt(1)->GetAnswerText(false), "-1");
    EXPECT_EQ(Look(screen, 0), "ui/NewHomeWork/yuan2.png ?");
    EXPECT_EQ(screen->GetCurrentTopic(), 1);
    screen->RunAction(vqHWTopicScene::kActionNotKnown, homework);
    EXPECT_EQ(screen->GetCurrentTopic(), 1) << "the last question stays";
    // The last question stays current and keeps the current picture, and only its title tells that
    // it was marked not known.
    EXPECT_EQ(Look(screen, 1), "ui/NewHomeWork/yuan3.png ?");
}

TEST_F(QuestionPage, FinishingAFlipClassItemNeedsEveryQuestionAnswered) {
    vqJson item;
    ASSERT_TRUE(item.parse(
        (R"({"item_type":5,"hwitem":[)" + Item(1, 200) + "," + Item(3, 201) + "," + Item(3, 202) + "]}")
            .c_str()));
    vqFlipClassItem* online = vqFlipClassItem::createFromJson(&item);
    ASSERT_NE(online, nullptr);
    // The extra reference keeps the item alive while the harness steps, since cocos2d releases
    // pooled objects in its main loop.
    online->retain();
    held.push_back(online);
    vqHWTopicScene* screen = Open(vqHWTopicScene::kModeQuestions, online);
    online->getItemAt(1)->answerState = vqTopicObject::kAnswered;
    screen->RunAction(vqHWTopicScene::kActionFinishItem, online);
    // Question 1 is answered and 2 is not, so the message names 2. The screen stays open and the
    // opener hears nothing.
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Questions 2 are open."});
    EXPECT_EQ(Running(), screen);
    EXPECT_TRUE(opener.progress.empty());

    // Marking a question as not known is enough to finish; it does not need a real answer.
    online->getItemAt(2)->answerState = vqTopicObject::kAskedByScreen;
    screen->RunAction(vqHWTopicScene::kActionFinishItem, online);
    harness.steps(2);
    // The opener is told once, with the very item that was opened, and the screen then closes.
    EXPECT_EQ(opener.progress, std::vector<vqHomework*>{online});
    EXPECT_NE(Running(), screen);
    EXPECT_EQ(online->getItemAt(1)->answerState, vqTopicObject::kAnswered)
        << "the answers stay with the item";
}

}  // namespace
