/*
 * Drives the hand-in of a homework from the opened page down to the fake homework service. A test
 * builds a homework from JSON, opens a page on it through the fixture, sets the answers directly
 * on the topics or on an editor, and then calls Submit, the submit check or the back handler. What
 * came of it is read from the recorded dialog boxes, the requests at the service, the opener's
 * notifications and the homework's state. Replies and scene changes take effect over later frames,
 * so the tests wait or step the harness before they look.
 */
#include "tests/features/homework/answering/AnsweringFixture.h"

#include "features/homework/answer/vqContentEditor.h"
#include "features/homework/answering/vqHWHomeworkPage.h"
#include "features/homework/answering/vqHWSubmitCheck.h"
#include "features/homework/answering/vqTopicProgressFile.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using vqtest::AnsweringFixture;

class Submit : public AnsweringFixture {
protected:
    // Marks the answerable questions of the homework answered (1) or not (0), in order.
    static void SetStates(vqHWTopicScene* screen, const std::vector<int>& states) {
        // The index runs over the page's topics, which leave out notices, and not over the
        // homework's items. It is not checked against the topics, so states must not be longer
        // than GetTopics().
        for (size_t i = 0; i < states.size(); ++i)
            screen->GetTopics()[i]->answerState = states[i];
    }
    // Answers every question of the fixture's online homework.
    static void AnswerAll(vqHWTopicScene* screen, vqHomework* homework) {
        // The answers go to items 1 to 4 while the states go to topics 0 to 3: item 0 gets no
        // answer here, so the two counts are one apart.
        homework->getItemAt(1)->LoadAnswer("1");
        homework->getItemAt(2)->LoadAnswer("2");
        homework->getItemAt(3)->LoadAnswer("x");
        homework->getItemAt(4)->LoadAnswer("Because");
        SetStates(screen, {1, 1, 1, 1});
    }
    // An answer editor for a media homework holding the content items (JSON objects).
    static void GiveAnswer(vqHWTopicScene* screen, vqHomework* homework,
                           const std::vector<std::string>& items, float videoSeconds = 0) {
        vqContentEditor* editor = vqContentEditor::create(screen->GetList()->listView, 2000, 0);
        // The editor sits in the page's own list but belongs to the homework's first item, so this
        // helper suits homeworks whose first item is the one to answer.
        homework->getFirstItem()->SetAnswerEditor(editor);
        for (const std::string& text : items) {
            vqJson item;
            // A failed ASSERT leaves this helper but not the test that called it; the item's text
            // is printed to show which one did not parse.
            ASSERT_TRUE(item.parse(text.c_str())) << text;
            editor->AddContent(&item);
        }
        // The length is set after the items are added, because the controls exist only from then
        // on. It comes from the test case and not from the clip the item names.
        for (CLCBase* control : editor->GetControls()) {
            if (control->typeCode == 30)
                control->duration = videoSeconds;
        }
    }
};

TEST_F(Submit, UnansweredQuestionsAreListedAndNothingIsSent) {
    struct Case {
        std::vector<int> states;
        const char* text;
    };
    // Questions are counted from 1. In the first case the states at 1, 4 and 6 are 0, so questions
    // 2, 5 and 7 are open: the text names the first two and gives the total of 3. With one or two
    // open, all are named and no total is given.
    const Case cases[] = {
        {{1, 0, 1, 1, 0, 1, 0}, "Questions 2, 5 and more, in all 3 are open."},
        {{1, 0, 1, 1, 1, 1, 1}, "Questions 2 are open."},
        {{0, 1, 1, 0, 1, 1, 1}, "Questions 1, 4 are open."},
    };
    // Item 50 is a notice and takes no number, so the eight items make seven questions, matching
    // the seven states of a case.
    std::vector<std::string> items{Item(1, 50)};
    for (int id = 51; id <= 57; ++id)
        items.push_back(Item(3, id));
    for (const Case& c : cases) {
        vqHomework* homework = MakeHomework(HomeworkJson(5, "hw-5", "", items));
        vqHWTopicScene* screen = Open(vqHWTopicScene::kModeHomework, homework);
        SetStates(screen, c.states);
        // Cleared after the page is open, so that the boxes compared below come from Submit alone.
        dialogs.boxes.clear();
        EXPECT_FALSE(screen->Submit(homework));
        ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{c.text});
        // The director changes scenes on a following frame, so the steps are needed before the
        // next case opens its page.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
    // The extra frames give a request sent by mistake time to arrive; without them the empty list
    // would prove little. One look covers all three cases.
    harness.steps(5);
    EXPECT_TRUE(RequestsTo(vqtest::FakeHomeworkService::kSubmit).empty());
}

TEST_F(Submit, AMediaAnswerIsCheckedBeforeItIsSent) {
    struct Case {
        const char* name;
        std::vector<std::string> items;  // none: the editor was never opened
        // Kept apart from the items because the outcomes differ: no editor at all gives
        // NotStarted, an editor with an empty text gives TextTooShort.
        bool opened;
        float videoSeconds;
        vqHWSubmitCheck::Outcome outcome;
        // Null where no box may appear, which holds for NotStarted as well as for Pass.
        const char* message;
    };
    // The backslashes stay in the raw string and are resolved by the JSON parser. The length
    // counts just the letters after the tag, so text(0) is a text item without words.
    const auto text = [](size_t length) {
        return R"({"type":10,"content":"<type=\"text\",size=3>)" + std::string(length, 'a') + R"("})";
    };
    const std::string tooLong = text(3001);
    const std::string video = R"({"type":30,"video":"/tmp/clip.mp4"})";
    // The two video cases fix the limit: 4.5 s is refused and exactly 5 s passes. They hold no
    // text, so the least length of a text does not apply to an answer made of a video alone.
    const Case cases[] = {
        {"never opened", {}, false, 0, vqHWSubmitCheck::Outcome::NotStarted, nullptr},
        {"an empty text",
         {text(0)},
         true,
         0,
         vqHWSubmitCheck::Outcome::TextTooShort,
         "At least 1 characters."},
        // The answer editor takes at most 2,000 characters of a text, below the longest allowed.
        {"a text the editor cut", {tooLong}, true, 0, vqHWSubmitCheck::Outcome::Pass, nullptr},
        {"a short video",
         {video},
         true,
         4.5f,
         vqHWSubmitCheck::Outcome::VideoTooShort,
         "Videos last 5 s at least."},
        {"a video of 5 s without text", {video}, true, 5, vqHWSubmitCheck::Outcome::Pass, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqHomework* homework = MakeHomework(HomeworkJson(4, "hw-4", R"("hw_submit_type":9)", {Item(1, 60)}));
        vqHWTopicScene* screen = Open(vqHWTopicScene::kModeHomework, homework);
        if (c.opened)
            GiveAnswer(screen, homework, c.items, c.videoSeconds);
        dialogs.boxes.clear();
        // Check gives back an outcome and ShowFailure turns it into a message. The boxes are
        // compared after both calls, so a message shown by each of them would fail the case.
        EXPECT_EQ(vqHWSubmitCheck::Check(homework, screen->GetTopics()), c.outcome);
        vqHWSubmitCheck::ShowFailure(c.outcome, screen->GetTopics());
        EXPECT_EQ(dialogs.boxTexts(),
                  c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

TEST_F(Submit, ASubmittedOnlineHomeworkTellsItsOpenersAndLeavesTheQuestionPage) {
    // An output stream creates the file but not its folders, so the folder has to be there first.
    std::filesystem::create_directories(
        std::filesystem::path(vqTopicProgressFile::PathForUser()).parent_path());
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // the page opens. The second entry is there to show that submitting hw-1 removes no other
    // homework's progress.
    std::ofstream(vqTopicProgressFile::PathForUser())
        << R"({"hw-1":{"index":0,"topics":[]},"hw-2":{"index":0,"topics":[]}})";
    vqHomework* homework = OnlineHomework("hw-1", R"("cnt_submit":2)");
    vqHWTopicScene* screen = Open(vqHWTopicScene::kModeQuestions, homework);
    AnswerAll(screen, homework);
    EXPECT_TRUE(screen->Submit(homework));
    // The request's arrival and the handling of its reply are separate moments, so the opener's
    // notification is waited for on its own.
    ASSERT_TRUE(WaitForRequestsTo(vqtest::FakeHomeworkService::kSubmit, 1));
    ASSERT_TRUE(harness.stepUntil([&] { return !opener.submitted.empty(); }));
    EXPECT_EQ(opener.submitted, std::vector<bool>{true});
    EXPECT_EQ(opener.changed, std::vector<vqHomework*>{homework});
    // The count starts at the 2 given in the JSON and grows by one without the homework being
    // loaded again.
    EXPECT_EQ(homework->cntSubmit, 3);
    EXPECT_TRUE(homework->hasState(vqHomework::kSubmitted));
    harness.steps(2);
    EXPECT_NE(Running(), screen) << "the question page closed without asking";
    EXPECT_TRUE(dialogs.boxTexts().empty());
    std::ifstream in(vqTopicProgressFile::PathForUser());
    const std::string left((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(left.find("hw-1"), std::string::npos) << "the saved answers are done with";
    // Needed beside the check above: a deleted or emptied file would not contain hw-1 either.
    EXPECT_NE(left.find("hw-2"), std::string::npos);
}

// What the list shows of the text: each control whose plain text holds it, read-only or not.
int ShownCopies(CListView* list, const std::string& text) {
    int copies = 0;
    // Nodes still to be visited, beginning with the cells, since an edit control can sit at any
    // depth below its cell. The order of visits does not matter for a count.
    std::vector<cocos2d::CCNode*> open;
    for (int i = 0; i < list->GetCellCount(); ++i)
        open.push_back(list->GetNodeAt(i));
    while (!open.empty()) {
        cocos2d::CCNode* node = open.back();
        open.pop_back();
        if (!node)
            continue;
        // The text pointer is tested before it is made a string, because building a std::string
        // from null is undefined.
        if (auto* edit = dynamic_cast<CLCEdit*>(node);
            edit && edit->GetText() && std::string(edit->GetText()).find(text) != std::string::npos)
            ++copies;
        cocos2d::CCArray* children = node->getChildren();
        // A cocos2d node without children can return a null array, so the pointer is tested in the
        // loop condition.
        for (unsigned int c = 0; children && c < children->count(); ++c)
            open.push_back(static_cast<cocos2d::CCNode*>(children->objectAtIndex(c)));
    }
    return copies;
}

TEST_F(Submit, ASentMediaAnswerShowsOnceReadOnlyInPlaceOfTheEditor) {
    vqHomework* homework = MakeHomework(HomeworkJson(4, "hw-4", R"("hw_submit_type":1)", {Item(2, 60)}));
    vqHWTopicScene* screen = Open(vqHWTopicScene::kModeHomework, homework);
    GiveAnswer(screen, homework, {R"({"type":10,"content":"<type=\"text\",size=4>Mine"})"});
    CListView* list = screen->GetList()->listView;
    // The starting point for the count after the submit: if the read-only answer were added while
    // the editor kept its text, that count would be 2.
    ASSERT_EQ(ShownCopies(list, "Mine"), 1) << "the editor shows the answer";
    EXPECT_TRUE(screen->Submit(homework));
    ASSERT_TRUE(WaitForRequestsTo(vqtest::FakeHomeworkService::kSubmit, 1));
    ASSERT_TRUE(harness.stepUntil([&] { return homework->hasState(vqHomework::kSubmitted); }));
    harness.steps(2);
    // The editor object stays with the item after the submit and just loses its controls, so it
    // can still be fetched here.
    auto* editor = dynamic_cast<vqContentEditor*>(homework->getFirstItem()->GetAnswerEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->GetControls().empty()) << "nothing left to edit";
    ASSERT_NE(screen->GetHomeworkPage()->GetAnswerRow(), nullptr);
    EXPECT_EQ(ShownCopies(list, "Mine"), 1) << "the sent answer, once";
    EXPECT_NE(homework->getFirstItem()->GetAnswerText(false).find("Mine"), std::string::npos)
        << "the own-answer view still has it";
}

TEST_F(Submit, ARefusedSubmitChangesNothing) {
    // The request itself succeeds; the nonzero result in the body is what refuses it. The reply
    // must be set before Submit sends anything.
    homeworkService.setReply(vqtest::FakeHomeworkService::kSubmit,
                             vqtest::jsonReply(R"({"result":9,"msg":"Closed"})"));
    vqHomework* homework = OnlineHomework();
    vqHWTopicScene* screen = Open(vqHWTopicScene::kModeQuestions, homework);
    AnswerAll(screen, homework);
    // True means that the answers were sent, not that they were accepted, so it is expected here
    // too.
    EXPECT_TRUE(screen->Submit(homework));
    ASSERT_TRUE(WaitForRequestsTo(vqtest::FakeHomeworkService::kSubmit, 1));
    // The box marks the moment the refusal was handled. Looking earlier, the checks below would
    // pass merely because no reply was in yet.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    harness.steps(2);
    EXPECT_FALSE(homework->hasState(vqHomework::kSubmitted));
    EXPECT_TRUE(opener.submitted.empty());
    EXPECT_EQ(Running(), screen);
}

}  // namespace

namespace {

TEST_F(Submit, LeavingTheHomeworkPageWithAnUnsentAnswerAsksFirst) {
    struct Case {
        const char* name;
        bool answered;
        int button;  // 0: no question
        bool stays;
    };
    // The question depends on the answer: with none, the page closes at once. With one, Cancel
    // keeps both page and answer, and OK leaves.
    const Case cases[] = {
        {"no answer", false, 0, false},
        {"an answer, cancel", true, vqAnswers::kCancel, true},
        {"an answer, OK", true, vqAnswers::kOk, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqHomework* homework = MakeHomework(HomeworkJson(4, "hw-4", R"("hw_submit_type":1)", {Item(1, 60)}));
        vqHWTopicScene* screen = Open(vqHWTopicScene::kModeHomework, homework);
        if (c.answered)
            GiveAnswer(screen, homework, {R"({"type":10,"content":"<type=\"text\",size=3>Mine"})"});
        dialogs.boxes.clear();
        screen->OnBackClicked(nullptr, 0);
        // Zero stands for no question, which relies on the codes of both buttons being nonzero.
        if (c.button) {
            ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@hw_msg_leave_unsent"});
            dialogs.press(c.button);
        } else {
            EXPECT_TRUE(dialogs.boxTexts().empty());
        }
        harness.steps(2);
        EXPECT_EQ(Running() == screen, c.stays);
        if (c.stays) {
            EXPECT_FALSE(homework->getFirstItem()->GetAnswerEditor()->IsEmpty()) << "the answer is kept";
            // Only the cancelled case still has its page on the stack, so it is taken off by hand;
            // in the others the back handler already did that.
            cocos2d::CCDirector::sharedDirector()->popScene();
            harness.steps(2);
        }
    }
}

}  // namespace
