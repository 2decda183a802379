/*
 * Opens homeworks of several kinds and states and checks what the page shows and does: its rows,
 * the bottom bar, the answer picker, the counts and the kept answer after submitting, and the
 * progress reports of a video. Each test builds a record from JSON, opens a screen on it, and then
 * either reads widgets by their layout names or drives the screen through its actions and
 * callbacks. The picker and the reports work across scene changes and requests, so those tests
 * step the harness until the expected scene runs or the expected request has arrived.
 */
#include "tests/features/homework/answering/AnsweringFixture.h"

#include "features/homework/answer/vqContentEditor.h"
#include "features/homework/answering/vqHWAnswerKinds.h"
#include "features/homework/answering/vqHWHomeworkPage.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/scene/vqSideMenu.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using vqtest::AnsweringFixture;

class HomeworkPage : public AnsweringFixture {
protected:
    bool Shown(const char* name) {
        cocos2d::CCNode* node = named(name);
        // A widget that does not exist counts as not shown, so a false result does not tell a
        // hidden widget from a missing one.
        return node && node->isVisible();
    }
    // A homework of the kind with one open question, taking the answer kinds of the mask.
    vqHomework* KindHomework(int kind, const std::string& more) {
        // The extra text goes into the JSON as bare members without outer braces. Item 1 is a
        // notice and asks nothing, which leaves one question to answer.
        return MakeHomework(
            HomeworkJson(kind, "hw-" + std::to_string(kind), more, {Item(1, 30), Item(2, 31)}));
    }
};

TEST_F(HomeworkPage, RowsSortByTheirOrdersUnderTheKindsTitle) {
    vqHWTopicScene* screen = Open(1, KindHomework(4, R"("hw_submit_type":3,"submitstate":1,"cnt_submit":4)"));
    EXPECT_EQ(LabelText("Label_6"), "Pictures and words");
    const std::vector<int> orders = RowOrders(screen);
    // Equal neighbours also count as sorted, so several rows may share an order. The loop below
    // asks for the listed orders to be present and allows others beside them.
    EXPECT_TRUE(std::is_sorted(orders.begin(), orders.end())) << testing::PrintToString(orders);
    for (int order : {1, 2, 1000, 1010, 1011, 3000})
        EXPECT_NE(std::find(orders.begin(), orders.end(), order), orders.end()) << "order " << order;
    EXPECT_EQ(LabelText("Label_37"), "Sums");
    EXPECT_EQ(LabelText("Label_15"), "Homework");
    EXPECT_EQ(LabelText("Label_119"), "4 handed in");
}

TEST_F(HomeworkPage, TheBottomBarFollowsTheKindTheStateAndTheDeadline) {
    struct Case {
        const char* name;
        int kind;
        const char* more;
        bool bar;
        const char* answerText;
        bool hint;
    };
    // An expire_time of 1000 is long past, which changes the button from "Answer" to "Make up" but
    // keeps the bar. A submitted homework and a notice have no bar, so their empty texts are not
    // compared.
    const Case cases[] = {
        {"pictures and words", 4, R"("hw_submit_type":2)", true, "Answer", true},
        {"past its deadline", 3, R"("hw_submit_type":2,"expire_time":1000)", true, "Make up", true},
        {"submitted", 4, R"("hw_submit_type":2,"submitstate":1)", false, "", false},
        {"a notice", 1, "", false, "", false},
        {"online questions", 5, "", true, "Answer", true},
        {"no answerable question", 4, R"("hw_submit_type":2)", true, "Answer", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the last case has a bar without a hint, so it alone gets a homework made of just a
        // notice. The others get the notice with an open question.
        Open(1, c.hint || c.kind == 1 || !c.bar
                    ? KindHomework(c.kind, c.more)
                    : MakeHomework(HomeworkJson(c.kind, "hw-0", c.more, {Item(1, 30)})));
        EXPECT_EQ(Shown("Panel_36"), c.bar);
        if (c.bar) {
            EXPECT_TRUE(Shown("Button_37_0"));
            EXPECT_FALSE(Shown("Button_37_0_0"));
            EXPECT_FALSE(Shown("Button_37"));
            auto* answer = dynamic_cast<CLCButton*>(named("Button_37_0"));
            ASSERT_NE(answer, nullptr);
            // The title is a key into the text table, so it is resolved before it is compared with
            // the words the user reads.
            EXPECT_STREQ(GetRscString(answer->title.c_str()), c.answerText);
            EXPECT_EQ(Shown("Label_127"), c.hint);
        }
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
    Open(1, KindHomework(5, ""));
    // The homework holds a notice and an open question, and the hint counts the question alone.
    EXPECT_EQ(LabelText("Label_127"), "1 questions");
}

// A lone button stands in the middle of its panel, as the user sees it, whatever the layout's anchor.
TEST_F(HomeworkPage, ALoneButtonStandsInTheMiddleOfItsPanel) {
    struct Case {
        const char* name;
        std::string homework;
        const char* button;
    };
    const std::string flipItem =
        R"({"item_type":4,"subhwid":"s-2","item_name":"Draw","hwitem":[)" + Item(2, 302) + "]}";
    const Case cases[] = {
        {"the classmates' works of a submitted homework",
         HomeworkJson(4, "hw-4", R"("hw_submit_type":1,"submitstate":1)", {Item(2, 30)}), "Button_94"},
        {"the submit of a flip class", HomeworkJson(6, "hw-f", R"("hw_submit_type":1)", {flipItem}),
         "Button_37"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(1, MakeHomework(c.homework));
        cocos2d::CCNode* button = named(c.button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        // The bounding box is in the parent's coordinates and already takes the anchor into
        // account. A button's position would be its middle only with a centred anchor, so the
        // box's middle is compared with half the panel's width, with one unit allowed for
        // rounding.
        const cocos2d::CCRect box = button->boundingBox();
        EXPECT_NEAR(box.getMidX(), button->getParent()->getContentSize().width / 2, 1);
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

TEST_F(HomeworkPage, AcceptedKindsAreListedInTheTablesOrder) {
    struct Case {
        int mask;
        const char* captions;
    };
    // The mask adds up bits: 1 text, 2 picture, 4 voice, 8 video, 16 document. The captions do not
    // follow the bits, as 3 = 1 + 2 gives "Picture/Text" with the picture first. An empty mask
    // gives an empty string.
    const Case cases[] = {
        {1, "Text"},
        {2, "Picture"},
        {3, "Picture/Text"},
        {31, "Picture/Text/Voice/Video/Document"},
        {24, "Video/Document"},
        {0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqHWAnswerKinds::Captions(c.mask), c.captions) << "mask " << c.mask;
    // The mask 5 = 1 + 4 shows that the page's label uses the same captions.
    Open(1, KindHomework(3, R"("hw_submit_type":5)"));
    EXPECT_EQ(LabelText("Label_260"), "Text/Voice");
}

TEST_F(HomeworkPage, OneAcceptedKindStartsAtOnceAndSeveralOpenThePicker) {
    vqHomework* textOnly = KindHomework(4, R"("hw_submit_type":1)");
    vqHWTopicScene* screen = Open(1, textOnly);
    screen->RunAction(vqHWTopicScene::kActionAnswer, textOnly);
    EXPECT_EQ(screen->GetKindPicker(), nullptr) << "no picker for one kind";
    auto* editor = dynamic_cast<vqContentEditor*>(textOnly->getFirstItem()->GetAnswerEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->kinds, vqContentEditor::kText);
    harness.steps(2);
    // Going back to the root scene clears whatever the started answer has put on top of the page,
    // however many scenes that is.
    cocos2d::CCDirector::sharedDirector()->popToRootScene();
    harness.steps(2);

    // The mask 6 = 2 + 4 accepts pictures and voice, and with two kinds the page has to ask.
    vqHomework* two = KindHomework(4, R"("hw_submit_type":6)");
    screen = Open(1, two);
    screen->RunAction(vqHWTopicScene::kActionAnswer, two);
    ASSERT_NE(screen->GetKindPicker(), nullptr);
    EXPECT_EQ(vqHWAnswerKinds::Accepted(6), (std::vector<int>{2, 4})) << "the picture first";
    harness.steps(2);
    // It rises from the bottom by the height of its rows, its one-line question on top; the page stays
    // visible above it.
    cocos2d::CCNode* panel = screen->GetKindPicker()->GetMenu()->GetContent();
    // The limits are loose on purpose of size: they tell a panel as high as its rows from one that
    // fills the screen, and a one-line caption from a stretched one.
    EXPECT_LT(panel->getContentSize().height, 800);
    auto* caption = dynamic_cast<CLCText*>(panel->getChildren()->objectAtIndex(0));
    ASSERT_NE(caption, nullptr);
    EXPECT_LT(caption->getContentSize().height, 200);
    // The choice travels as an integer inside the pointer argument: 0 is cancel, and another value
    // is the bit of the chosen kind.
    screen->GetKindPicker()->OnPick(vqEvents::kClicked, nullptr, reinterpret_cast<void*>(intptr_t{0}),
                                    nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return Running() == screen; }));
    EXPECT_EQ(screen->GetChosenAnswerType(), -1) << "cancel starts nothing";
    // Text is not among the kinds of mask 6, so kText here is the value the editor had before and
    // not the result of a choice.
    EXPECT_EQ(dynamic_cast<vqContentEditor*>(two->getFirstItem()->GetAnswerEditor())->kinds,
              vqContentEditor::kText)
        << "the editor was not started";
}

TEST_F(HomeworkPage, AChosenKindStartsWhenThePageShowsAgain) {
    vqHomework* two = KindHomework(4, R"("hw_submit_type":6)");
    vqHWTopicScene* screen = Open(1, two);
    screen->RunAction(vqHWTopicScene::kActionAnswer, two);
    ASSERT_NE(screen->GetKindPicker(), nullptr);
    // The picker's scene needs these steps to take over. Without them the wait below could find
    // the page still running and end at once.
    harness.steps(2);
    // The value 4 is the voice bit, which the editor turns into picking or recording audio.
    screen->GetKindPicker()->OnPick(vqEvents::kClicked, nullptr, reinterpret_cast<void*>(intptr_t{4}),
                                    nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return Running() == screen; }));
    auto* editor = dynamic_cast<vqContentEditor*>(two->getFirstItem()->GetAnswerEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->kinds, vqContentEditor::kPickAudio | vqContentEditor::kRecordAudio);
    // The choice is cleared once it has been used, so showing the page another time does not start
    // it again.
    EXPECT_EQ(screen->GetChosenAnswerType(), -1);
}

TEST_F(HomeworkPage, TheAnswerEditorsChangesSwitchTheBar) {
    vqHomework* homework = KindHomework(4, R"("hw_submit_type":1)");
    vqHWTopicScene* screen = Open(1, homework);
    // The argument tells whether the answer is empty: false replaces the lone answer button with
    // the other two, and true brings it back.
    screen->GetHomeworkPage()->OnAnswerEditorChanged(false);
    EXPECT_FALSE(Shown("Button_37_0"));
    EXPECT_TRUE(Shown("Button_37_0_0"));
    EXPECT_TRUE(Shown("Button_37"));
    screen->GetHomeworkPage()->OnAnswerEditorChanged(true);
    EXPECT_TRUE(Shown("Button_37_0"));
    EXPECT_FALSE(Shown("Button_37_0_0"));
    EXPECT_FALSE(Shown("Button_37"));
}

TEST_F(HomeworkPage, ASubmittedOnlineHomeworkShowsItsCounts) {
    struct Case {
        const char* name;
        std::vector<std::string> items;
        const char* right;
        const char* wrong;
        bool subjectiveShown;
    };
    // An unanswered question counts as wrong, while the notice and the open question are left out
    // of the counts. The first case thus has 1 wrong from item 21, the second 2 wrong from items
    // 21 and 22, and the share right is 0.0% in both.
    const Case cases[] = {
        {"with an open question", {Item(1, 20), Item(3, 21), Item(2, 22)}, "0 right", "1 wrong", true},
        {"without one", {Item(1, 20), Item(3, 21), Item(4, 22)}, "0 right", "2 wrong", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(1, MakeHomework(HomeworkJson(5, "hw-5", R"("submitstate":1)", c.items)));
        EXPECT_EQ(LabelText("Label_109_1"), c.right);
        EXPECT_EQ(LabelText("Label_109"), c.wrong);
        EXPECT_EQ(Shown("Label_10"), c.subjectiveShown);
        EXPECT_EQ(LabelText("Label_19_0_0_1_2"), "0.0%");
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

// Opened again after submitting, the page shows the answer the server kept, with or without an editor.
TEST_F(HomeworkPage, ASubmittedAnswerShowsWhenTheHomeworkOpensAgain) {
    vqHomework* submitted = MakeHomework(HomeworkJson(4, "hw-4", R"("hw_submit_type":1,"submitstate":1)", {Item(2, 30)}));
    vqHWTopicScene* screen = Open(1, submitted);
    EXPECT_EQ(screen->GetHomeworkPage()->GetAnswerRow(), nullptr) << "nothing kept yet";
    submitted->getFirstItem()->LoadAnswer(
        R"({"list":[{"type":10,"content":"We live here."}]})");
    // The answer is loaded into the record first, and this call then makes the page build the row
    // from it.
    screen->OnItemResults(submitted);
    CLCBase* row = screen->GetHomeworkPage()->GetAnswerRow();
    ASSERT_NE(row, nullptr);
    // A row without children would also pass the height check below, so the content is checked
    // separately.
    EXPECT_NE(row->getChildrenCount(), 0u);
    EXPECT_LT(row->getContentSize().height, 400) << "one line of text, not a screen";
}

// A micro-lesson's video reports the share watched at each of its events and once more when the pupil
// leaves the page, which then hears the video no more; the same video in another kind reports nothing.
TEST_F(HomeworkPage, AMicroLessonsVideoReportsTheShareWatchedOnItsEventsAndOnLeaving) {
    // The context is a JSON text inside a JSON string, hence the escaped quotes. The length d of
    // 100000 stands for 100 seconds, so each second watched adds one percent.
    const std::string lesson =
        R"({"item_type":1,"item_id":40,"item_context":"{\"list\":[{\"type\":10,\"content\":\"Watch\"},)"
        R"({\"type\":30,\"rsc\":\"video:clocks.mp4\",\"w\":640,\"h\":360,\"d\":100000}]}"})";
    struct Case {
        const char* name;
        int kind;
        bool watched;
    };
    const Case cases[] = {{"a micro-lesson", 2, true}, {"pictures and words", 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqHomework* homework = MakeHomework(HomeworkJson(c.kind, "hw-" + std::to_string(c.kind), "", {lesson}));
        Open(1, homework);
        CLCVideo* video = homework->GetProgressVideo();
        // The homework has a progress video only as a micro-lesson. The other kind holds the same
        // video but gets null here, and its case ends after leaving the page.
        ASSERT_EQ(video != nullptr, c.watched);
        if (!video) {
            cocos2d::CCDirector::sharedDirector()->popScene();
            harness.steps(2);
            continue;
        }
        // Seconds 0 to 24 are 25 of 100, which the first report gives as "25.00". Marking alone is
        // not expected to send anything; the event fired next does.
        for (int second = 0; second < 25; ++second)
            video->MarkWatched(static_cast<float>(second));
        video->event.Fire(CLCVideo::kEventEnd, video, nullptr);
        ASSERT_TRUE(WaitForRequestsTo(vqtest::FakeHomeworkService::kReadingProgress, 1));
        // Seconds 25 to 39 bring the total to 40. No event follows them, so the second report can
        // come only from leaving the page.
        for (int second = 25; second < 40; ++second)
            video->MarkWatched(static_cast<float>(second));
        cocos2d::CCDirector::sharedDirector()->popScene();
        ASSERT_TRUE(WaitForRequestsTo(vqtest::FakeHomeworkService::kReadingProgress, 2));
        const std::vector<vqtest::RecordedRequest> sent =
            RequestsTo(vqtest::FakeHomeworkService::kReadingProgress);
        EXPECT_EQ(sent[0].queryValue("process"), "25.00");
        EXPECT_EQ(sent[1].queryValue("process"), "40.00") << "the share watched when leaving";
        for (const vqtest::RecordedRequest& report : sent) {
            EXPECT_EQ(report.queryValue("hwid"), "hw-2");
            EXPECT_EQ(report.queryValue("classid"), std::to_string(kClass));
            EXPECT_EQ(report.queryValue("uid"), std::to_string(kPupil));
        }
        // The listener's entry is still linked to the video's event after the page has gone, but
        // its target is null.
        ASSERT_NE(video->event.GetNext(), nullptr);
        EXPECT_EQ(video->event.GetNext()->GetTarget(), nullptr) << "the page that went hears no more";
    }
}

}  // namespace
