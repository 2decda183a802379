/*
 * Walks a flip class with two sub-items from unanswered to fully answered and checks at each stage
 * whether the page lets it be submitted. The answers are put straight into the homework record,
 * then IsFlipClassReady and Submit are asked, the message boxes are read, and at the end the
 * submit requests at the fake server are counted.
 */
#include "tests/features/homework/answering/AnsweringFixture.h"

#include "features/homework/answer/vqContentEditor.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/record/vqHomeworkFlipClass.h"
#include "features/homework/topics/vqTopicObject.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::AnsweringFixture;

class FlipClassSubmit : public AnsweringFixture {
protected:
    // A flip class of an online item (a notice and a true/false question) and a subjective item.
    vqHomeworkFlipClass* FlipClass() {
        const std::string online = R"({"item_type":5,"subhwid":"s-1","item_name":"Warm-up","hwitem":[)" +
                                   Item(1, 300) + "," + Item(3, 301) + "]}";
        const std::string subjective =
            R"({"item_type":4,"subhwid":"s-2","item_name":"Draw","hwitem":[)" + Item(2, 302) + "]}";
        // The cast gives null if the JSON did not produce a flip class record, so the test asserts
        // the result before using it.
        return dynamic_cast<vqHomeworkFlipClass*>(
            MakeHomework(HomeworkJson(6, "hw-f", R"("hw_submit_type":3)", {online, subjective})));
    }
};

TEST_F(FlipClassSubmit, NothingIsSentUntilEveryItemHasAnAnswer) {
    vqHomeworkFlipClass* flip = FlipClass();
    ASSERT_NE(flip, nullptr);
    ASSERT_EQ(flip->getSubItems().size(), 2u);
    vqHWTopicScene* screen = Open(vqHWTopicScene::kModeHomework, flip);
    auto* submit = dynamic_cast<CLCButton*>(named("Button_37"));
    ASSERT_NE(submit, nullptr);
    EXPECT_TRUE(submit->IsDisabled()) << "greyed while an item has no answer";

    struct Step {
        const char* name;
        bool answerOnline;
        bool answerSubjective;
        bool sent;
    };
    // The steps share one homework and build on each other: the answer given in the second step is
    // still there in the third, where loading it again changes nothing.
    const Step steps[] = {
        {"nothing answered", false, false, false},
        {"only the online item", true, false, false},
        {"both items", true, true, true},
    };
    vqFlipClassItem* online = flip->getSubItems()[0];
    vqFlipClassItem* subjective = flip->getSubItems()[1];
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.answerOnline) {
            // Item 0 is the notice, so the true/false question is item 1.
            online->getItemAt(1)->LoadAnswer("1");
            online->getItemAt(1)->answerState = vqTopicObject::kAnswered;
        }
        if (step.answerSubjective) {
            vqContentEditor* editor = vqContentEditor::create(screen->GetList()->listView, 2000, 16);
            subjective->getFirstItem()->SetAnswerEditor(editor);
            vqJson text;
            ASSERT_TRUE(text.parse(R"({"type":10,"content":"<type=\"text\",size=3>My house"})"));
            // No answerState is set for the subjective item; the content added to its editor is
            // what makes it count as answered.
            editor->AddContent(&text);
        }
        // Boxes from an earlier step would otherwise be compared with this step's expected text.
        dialogs.boxes.clear();
        EXPECT_EQ(screen->IsFlipClassReady(), step.sent);
        EXPECT_EQ(screen->Submit(flip), step.sent);
        // A refused submit shows exactly one box, and an accepted one shows none.
        const std::vector<std::string> told =
            step.sent ? std::vector<std::string>{} : std::vector<std::string>{"@hw_msg_flip_not_ready"};
        EXPECT_EQ(dialogs.boxTexts(), told);
    }
    ASSERT_TRUE(WaitForRequestsTo(vqtest::FakeHomeworkService::kSubmit, 1));
    // The extra steps let a second request arrive, if a refused step or a repeated send had caused
    // one, before the exact count is checked.
    harness.steps(5);
    EXPECT_EQ(RequestsTo(vqtest::FakeHomeworkService::kSubmit).size(), 1u);
}

}  // namespace
