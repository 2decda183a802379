/*
 * Runs the homework editor from opening to leaving: defaults and rows for each kind, the checks
 * before an action, publishing, drafts and cancelling. Tests open an editor for a kind, or for a
 * stored record, then click controls or call RunAction and step the harness until requests and
 * scene changes have happened. Outcomes are read from the record, the fake service's requests, the
 * recorded dialog boxes and the director's scene stack, where two scenes mean the editor is open
 * and one means it has gone. The clock is pinned, so dates can be compared exactly.
 */
#include "tests/features/homework/editor/EditorFixture.h"

#include "features/homework/editor/vqHWEditorOptions.h"
#include "features/homework/editor/vqHWEditorReceivers.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/vqEventIds.h"
#include "ui/common/vqDateObject.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace hweditor {
namespace {

using vqtest::DialogAnswer;
using Rows = std::vector<std::pair<std::string, int>>;

class HomeworkEditor : public EditorFixture {
protected:
    // Counts what was sent to the publish path since the test began. Changes to a stored homework
    // go to the edit path and are not counted here.
    size_t publishes() const { return homework.requestsTo(vqtest::FakeHomeworkService::kPublish).size(); }
    // Steps until the record's publish ended (its waiting box is gone) after count requests.
    bool waitForPublishes(size_t count) {
        return harness.stepUntil([&] { return publishes() >= count && !dialogs.waitingShown; });
    }
    // The index is the button's place in the editor's list, which need not match the numbering in
    // the control names; at() throws if there is no such button.
    void clickAnswerForm(vqHWEditorScene* editor, size_t index) {
        click(editor->GetAnswerFormButtons().at(index));
    }
};

// Each kind is opened as a new homework and its untouched record is checked. A submitType of -1 in
// the table means that the value is not checked for that kind.
TEST_F(HomeworkEditor, ANewHomeworkStartsWithTheDefaultsOfItsKind) {
    struct Case {
        int kind;
        int behaviour;
        int submitType;
    } cases[] = {
        {vqHomework::kNotice, 0x20, -1},
        {vqHomework::kRecord, 0x28, 4},
        {vqHomework::kMultiMedia, 0x28, 2},
        {vqHomework::kOnline, 0x28, -1},
    };
    size_t asked = 0;
    for (const Case& c : cases) {
        vqHWEditorScene* editor = open(c.kind);
        ASSERT_NE(editor, nullptr) << c.kind;
        vqHomework* record = editor->GetHomework();
        EXPECT_EQ(record->tagBehf, c.behaviour) << c.kind;
        if (c.submitType >= 0) {
            EXPECT_EQ(record->submitType, c.submitType) << c.kind;
        }
        EXPECT_EQ(record->tagShare, 2) << c.kind;
        EXPECT_EQ(record->tagComment, 4) << "comments are off by default";
        // The default title is the pinned day followed by the kind's name, so a notice becomes
        // "3/28 Notice".
        EXPECT_EQ(record->getName(), "3/28 " + GetHomeworkKindName(c.kind));
        EXPECT_EQ(record->expireDate->getTime(), vqtest::PinnedLocalTime::kTodayStart + 86400 + 8 * 3600)
            << "Tuesday 10:00 is due Wednesday 08:00";
        // The server keeps the requests of earlier rounds, so the expected number is a running
        // total: one after the first kind, four after the last. Waiting for it before the pop
        // makes sure that this editor's request was recorded.
        ++asked;
        EXPECT_TRUE(server.waitForRequests(asked));
        EXPECT_EQ(server.requestsTo(kSmsPath).size(), asked) << "the allowance is asked once per homework";
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

// Each row is a pair of control name and order number. The numbers are fixed per row and may leave
// gaps: only the two kinds with Panel_14_0_0 use 5, and the others go from 4 straight to 6.
TEST_F(HomeworkEditor, TheFormHoldsTheRowsOfItsKindInOrder) {
    const Rows top = {{"Panel_170", 1}, {"Panel_171", 2}, {"Panel_172", 3}, {"Panel_44_0_0_0", 4}};
    const Rows requirement = {{"Panel_64_0", 6}, {"Panel_14_0", 7}, {"Panel_18_0_1_2", 8}, {"Panel_64", 9}};
    // Puts a kind's own rows between the common top and requirement blocks, and its closing rows
    // at the end. For kRecord that gives 1 to 4, then 5, then 6 to 9, then 10.
    auto join = [&](Rows middle, Rows tail) {
        Rows all = top;
        all.insert(all.end(), middle.begin(), middle.end());
        all.insert(all.end(), requirement.begin(), requirement.end());
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    struct Case {
        int kind;
        Rows rows;
    } cases[] = {
        {vqHomework::kNotice, join({}, {{"Panel_65", 10}})},
        {vqHomework::kWeike, join({}, {{"Panel_117_1", 100000}})},
        {vqHomework::kRecord, join({{"Panel_14_0_0", 5}}, {{"Panel_65", 10}})},
        {vqHomework::kMultiMedia, join({{"Panel_14_0_0", 5}}, {{"Panel_65", 10}})},
        {vqHomework::kOnline, join({}, {{"Panel_65", 10}, {"", 11}, {"Panel_117", 100000}})},
    };
    for (const Case& c : cases) {
        vqHWEditorScene* editor = open(c.kind);
        ASSERT_NE(editor, nullptr) << c.kind;
        Rows shown = rows(editor);
        // The content editor's own rows follow from 100000 on; they are the content control's business.
        std::erase_if(shown, [](const auto& row) {
            // The two named panels share the high number range but belong to the form, so they are
            // kept by name.
            return row.second >= 100000 && row.first != "Panel_117" && row.first != "Panel_117_1";
        });
        EXPECT_EQ(shown, c.rows) << "kind " << c.kind;
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

// The answer forms are bits that can be combined. Voice, 0x04, is set at first; clicking the
// second button adds 0x08, and clicking the first again clears 0x04, which leaves 0x08.
TEST_F(HomeworkEditor, ReadingAloudOffersVoiceAndVideoInTheFirstPlaces) {
    vqHWEditorScene* editor = open(vqHomework::kRecord);
    ASSERT_NE(editor, nullptr);
    const std::vector<CLCCheckButton*>& forms = editor->GetAnswerFormButtons();
    ASSERT_EQ(forms.size(), 2u);
    auto* row = dynamic_cast<CLCBase*>(forms[0]->getParent());
    ASSERT_NE(row, nullptr);
    // The control's name may carry a suffix after an ampersand. Without one, find gives npos and
    // substr returns the whole name.
    EXPECT_EQ(forms[0]->name.substr(0, forms[0]->name.find('&')), "CheckBox_50_0_0_1");
    // Buttons are compared with the x of other check boxes in the row, because the offered forms
    // move up into the first places and do not stay where the layout put them.
    EXPECT_EQ(forms[0]->getPositionX(), row->FindByName("CheckBox_50_2")->getPositionX());
    EXPECT_EQ(forms[1]->getPositionX(), row->FindByName("CheckBox_50_0_0")->getPositionX());
    EXPECT_TRUE(forms[0]->checked);
    clickAnswerForm(editor, 1);
    EXPECT_EQ(editor->GetHomework()->submitType, 0x04 | 0x08);
    clickAnswerForm(editor, 0);
    EXPECT_EQ(editor->GetHomework()->submitType, 0x08);
}

// Twelve lines are entered twice, once through SetText and once by typing, as each way has to make
// the row grow.
TEST_F(HomeworkEditor, ALongRequirementGrowsItsRowSoEveryLineStaysInView) {
    vqHWEditorScene* editor = open(vqHomework::kNotice);
    ASSERT_NE(editor, nullptr);
    CLCEdit* edit = editor->GetRequirementEdit();
    auto* row = dynamic_cast<CLCBase*>(edit->getParent());
    ASSERT_NE(row, nullptr);
    // Taken before any text is set, as the measure for both rounds.
    const float emptyHeight = row->getContentSize().height;
    std::string text;
    for (int line = 1; line <= 12; ++line)
        text += "Line " + std::to_string(line) + "\n";
    for (const bool typed : {false, true}) {
        // Emptied between rounds, with a step for the layout, so that the typed text has to grow
        // the row again and does not profit from the first round's height.
        edit->SetText("");
        harness.steps(1);
        if (typed) {
            // The tap gives the edit the focus; typed text would not reach it otherwise.
            tap(edit->GetEditor());
            harness.typeText(text.c_str());
        } else {
            edit->SetText(text.c_str());
        }
        harness.steps(2);
        SCOPED_TRACE(typed ? "typed" : "set");
        // A view at least as high as its text has no line scrolled out of sight. The row in turn
        // must be high enough to contain the edit.
        EXPECT_GE(edit->GetEditor()->getViewSize().height, edit->GetEditor()->GetTextHeight());
        EXPECT_GT(row->getContentSize().height, emptyHeight);
        EXPECT_GE(row->getContentSize().height, edit->getPositionY() + edit->getContentSize().height);
        // The rows below move down with it.
        CLCListView* list = editor->GetList();
        // Looks up the row's place in the list, so that the cell after it can be compared on
        // screen.
        int index = 0;
        while (index < list->GetCellCount() && list->GetItemAt(index) != row)
            ++index;
        cocos2d::CCNode* next = list->GetItemAt(index + 1);
        ASSERT_NE(next, nullptr);
        // World y grows upwards, so a node's top is at its height and its bottom at 0. The next
        // row's top may not lie above this row's bottom; half a unit is allowed for rounding.
        const float nextTop = next->convertToWorldSpace(cocos2d::CCPoint(0, next->getContentSize().height)).y;
        EXPECT_LE(nextTop, row->convertToWorldSpace(cocos2d::CCPointZero).y + 0.5f);
    }
}

// Three bad pairs of times are tried with draft, publish and preview, nine runs in all. The first
// pair has a valid deadline, so just the start can be refused. In the second both times are now,
// and an equal deadline counts as expired. In the third the deadline is an hour ahead, yet an hour
// before the start.
TEST_F(HomeworkEditor, ActionsStopAtAStartTimeLongPastOrADeadlineNotAhead) {
    vqHWEditorScene* editor = open(vqHomework::kNotice);
    ASSERT_NE(editor, nullptr);
    // Filled in so that the blank requirement check has nothing to object to.
    editor->GetRequirementEdit()->SetText("Read page 5");
    struct Case {
        const char* what;
        int64_t start;
        int64_t deadline;
        const char* message;
    } cases[] = {
        {"start 31 minutes ago", Now() - 31 * 60, Now() + 3600, "hw_starttime_expire"},
        {"deadline now", Now(), Now(), "hw_endtime_expire"},
        {"deadline before the start", Now() + 7200, Now() + 3600, "hw_endtime_expire"},
    };
    for (const Case& c : cases) {
        for (int action : {vqHWEditorScene::kDraft, vqHWEditorScene::kPublish, vqHWEditorScene::kPreview}) {
            // Both times are set anew for each action, so no run depends on what the one before
            // did to them.
            editor->GetStartDate()->setTime(c.start);
            editor->GetDeadline()->setTime(c.deadline);
            editor->RunAction(action);
            ASSERT_FALSE(dialogs.boxes.empty());
            EXPECT_EQ(dialogs.boxes.back().text, c.message) << c.what;
        }
    }
    // Gives a publish that got through time to show up before the count is taken.
    harness.steps(5);
    EXPECT_EQ(publishes(), 0u);
}

// Spaces and line breaks alone count as blank, and with no attachment there is nothing to publish.
TEST_F(HomeworkEditor, ABlankRequirementWithoutAttachmentIsRefused) {
    vqHWEditorScene* editor = open(vqHomework::kNotice);
    ASSERT_NE(editor, nullptr);
    editor->GetRequirementEdit()->SetText(" \n  \n ");
    editor->RunAction(vqHWEditorScene::kPublish);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@hw_txt_homework_require_body");
    harness.steps(5);
    EXPECT_EQ(publishes(), 0u);
}

// The requirement is not filled in either, yet the message is the one about missing questions.
TEST_F(HomeworkEditor, AnOnlineExerciseWithoutQuestionsIsRefused) {
    vqHWEditorScene* editor = open(vqHomework::kOnline);
    ASSERT_NE(editor, nullptr);
    editor->RunAction(vqHWEditorScene::kPublish);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "hw_msg_topics_empty");
}

TEST_F(HomeworkEditor, PublishingANoticeShowsTheSharePageAndTellsTheOpener) {
    vqHWEditorScene* editor = open(vqHomework::kNotice);
    ASSERT_NE(editor, nullptr);
    editor->GetTitleEdit()->SetText("   ");
    editor->GetRequirementEdit()->SetText("Read page 5");
    editor->RunAction(vqHWEditorScene::kPublish);
    ASSERT_TRUE(waitForPublishes(1));
    // Copied out, so the checks below do not hang on the list that requestsTo returned.
    const vqtest::RecordedRequest sent = homework.requestsTo(vqtest::FakeHomeworkService::kPublish).front();
    EXPECT_EQ(sent.formValue("hw_name"), "3/28 Notice") << "a title of spaces is the default title";
    EXPECT_EQ(sent.formValue("hwstate"), "0") << "a start time of now publishes at once";
    // Decimal form of 0x20, the default behaviour of a notice.
    EXPECT_EQ(sent.formValue("tag_behf"), "32");
    // The share page may come some frames after the waiting box closes, hence the second wait.
    ASSERT_TRUE(harness.stepUntil([&] { return editor->IsSharePageShown(); }));
    // The opener is told once, with one code.
    EXPECT_EQ(notifier.codes, std::vector<int>{2});
    EXPECT_FALSE(editor->FindControl("Panel_81")->isVisible());
    EXPECT_FALSE(editor->FindControl("Button_45")->isVisible());
    // The form's rows are gone altogether, replaced by the share page's single row.
    EXPECT_EQ(rows(editor), (Rows{{"Panel_20", 1}}));
    // Nothing is left to lose: the share page's close leaves without asking.
    const size_t boxes = dialogs.boxes.size();
    editor->RunAction(vqHWEditorScene::kShareClose);
    harness.steps(2);
    // An unchanged number of boxes shows that no question was asked, and one scene on the stack
    // shows that the editor left.
    EXPECT_EQ(dialogs.boxes.size(), boxes);
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneStackCount(), 1u);
}

TEST_F(HomeworkEditor, AFailedPublishLeavesTheFormAsItWas) {
    // Replaces the reply before the publish is sent; the result other than 0 makes it a failure.
    homework.setReply(vqtest::FakeHomeworkService::kPublish,
                      vqtest::jsonReply(R"({"result":5,"msg":"busy"})"));
    vqHWEditorScene* editor = open(vqHomework::kNotice);
    ASSERT_NE(editor, nullptr);
    editor->GetRequirementEdit()->SetText("Read page 5");
    const size_t rowCount = rows(editor).size();
    editor->RunAction(vqHWEditorScene::kPublish);
    ASSERT_TRUE(waitForPublishes(1));
    // Extra steps, so that a share page opened by mistake would have time to appear.
    harness.steps(3);
    EXPECT_FALSE(editor->IsSharePageShown());
    EXPECT_EQ(rows(editor).size(), rowCount);
    // The opener hears nothing of a failed publish, and the panel that a successful one hides is
    // still visible.
    EXPECT_TRUE(notifier.codes.empty());
    EXPECT_TRUE(editor->FindControl("Panel_81")->isVisible());
}

TEST_F(HomeworkEditor, APublishWithAStartTimeAheadIsScheduled) {
    vqHWEditorScene* editor = open(vqHomework::kNotice);
    ASSERT_NE(editor, nullptr);
    editor->GetRequirementEdit()->SetText("Read page 5");
    const int64_t later = Now() + 3600;
    // The time is passed as a pointer to seconds and the last argument carries a number in a
    // pointer: 11 sets the start, as the next line shows, while 12 in the cancel test goes with
    // the deadline.
    editor->OnDatePicked(1000, const_cast<int64_t*>(&later), nullptr, reinterpret_cast<void*>(intptr_t{11}));
    EXPECT_EQ(editor->GetHomework()->startDate->getTime(), later);
    // Moves the clock 600 seconds, so the start picked 3600 seconds ahead is still 3000 seconds
    // away.
    Clock() += 10 * 60;  // the teacher took ten minutes more; the start is still ahead
    editor->RunAction(vqHWEditorScene::kPublish);
    ASSERT_TRUE(waitForPublishes(1));
    EXPECT_EQ(homework.requestsTo(vqtest::FakeHomeworkService::kPublish).front().formValue("hwstate"), "0");
}

// The start lies a day back and the deadline an hour back. Opening moves the start to now and
// gives the deadline the same default as a new homework: the next day at 08:00.
TEST_F(HomeworkEditor, AStoredHomeworkStartsNoEarlierThanNowAndGetsAFreshDeadline) {
    vqHomework* record = vqHomework::create(vqHomework::kNotice);
    record->editing = true;
    record->receivers = {601};
    record->startDate->setTime(Now() - 86400);
    record->expireDate->setTime(Now() - 3600);
    vqHWEditorScene* editor = open(vqHomework::kNotice, record);
    ASSERT_NE(editor, nullptr);
    // The checks read the record passed in, as the editor writes the new times into that same
    // object.
    EXPECT_EQ(record->startDate->getTime(), Now());
    EXPECT_EQ(record->expireDate->getTime(), vqtest::PinnedLocalTime::kTodayStart + 86400 + 8 * 3600);
    EXPECT_EQ(editor->GetDeadlineLabel()->GetDisplayText(), "Tomorrow Wed 08:00");
}

// The editor changes the stored record while it is being edited, so dropping the changes has to
// put the old values back into that very object.
TEST_F(HomeworkEditor, CancellingAReEditAfterChangesRestoresTheRecord) {
    vqHomework* record = vqHomework::create(vqHomework::kMultiMedia);
    record->editing = true;
    record->SetName("Week 12");
    record->submitType = 0x02;
    record->receivers = {602};
    record->getFirstItem()->SetQuestionText("Draw a map");
    record->expireDate->setTime(Now() + 2 * 86400);
    // The record is read after the editor has been popped, so the test needs a reference of its
    // own.
    record->retain();
    vqHWEditorScene* editor = open(vqHomework::kMultiMedia, record);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(std::string(editor->GetTitleEdit()->GetText()), "Week 12");
    clickAnswerForm(editor, 1);
    const int64_t later = Now() + 5 * 86400;
    editor->OnDatePicked(1000, const_cast<int64_t*>(&later), nullptr, reinterpret_cast<void*>(intptr_t{12}));
    // The second button added 0x01 to the stored 0x02. Checked here because restoring would prove
    // nothing if the record had never changed.
    ASSERT_EQ(record->submitType, 0x03);

    editor->OnBackClicked(nullptr, 0);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "hw_msg_new_drop");
    dialogs.press(DialogAnswer::Cancel);
    harness.steps(2);
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneStackCount(), 2u) << "cancel keeps editing";

    // Refusing to drop closed just the question, so leaving takes a second back click and a new
    // answer.
    editor->OnBackClicked(nullptr, 0);
    dialogs.press(DialogAnswer::Ok);
    harness.steps(2);
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneStackCount(), 1u);
    EXPECT_EQ(record->submitType, 0x02);
    // Comparable with the value set at the start because the pinned clock does not run on with the
    // steps.
    EXPECT_EQ(record->expireDate->getTime(), Now() + 2 * 86400);
    EXPECT_EQ(record->getName(), "Week 12");
    EXPECT_EQ(record->receivers, std::vector<int>{602});
    record->release();
}

// A new draft is sent through the publish path and a stored one through the edit path. Each path
// is used in one round, so waiting for exactly one request works in both.
TEST_F(HomeworkEditor, ANewDraftFliesIntoTheCornerAndAStoredOneLeavesAtOnce) {
    for (bool stored : {false, true}) {
        // A null record makes open() start a new homework.
        vqHomework* record = nullptr;
        if (stored) {
            record = vqHomework::create(vqHomework::kNotice);
            record->editing = true;
            record->receivers = {601};
            record->expireDate->setTime(Now() + 86400);
        }
        vqHWEditorScene* editor = open(vqHomework::kNotice, record);
        ASSERT_NE(editor, nullptr);
        editor->GetRequirementEdit()->SetText("Bring a ruler");
        editor->RunAction(vqHWEditorScene::kDraft);
        const char* path =
            stored ? vqtest::FakeHomeworkService::kEdit : vqtest::FakeHomeworkService::kPublish;
        ASSERT_TRUE(harness.stepUntil(
            [&] { return homework.requestsTo(path).size() == 1 && !dialogs.waitingShown; }));
        // A stored draft is done when the record's own success box closes.
        harness.steps(2);
        if (stored) {
            ASSERT_FALSE(dialogs.boxes.empty());
            // Closes the success box, which is what lets the stored draft's editor leave.
            dialogs.press(DialogAnswer::Cancel);
        }
        harness.steps(2);
        if (!stored) {
            // The request has ended but the editor stays on the stack while its animation runs;
            // moving time on by a second lets it finish.
            EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneStackCount(), 2u) << "still flying";
            harness.advance(1.0f);
        }
        harness.steps(2);
        EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneStackCount(), 1u)
            << (stored ? "stored" : "new");
    }
}

}  // namespace
}  // namespace hweditor
