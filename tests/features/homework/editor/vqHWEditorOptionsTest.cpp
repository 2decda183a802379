/*
 * Exercises the options panel of a new notice: what it shows, what a tap changes, and when a
 * choice reaches the record and the saved settings. The panel reads the record when it opens, taps
 * stay within the panel, and the confirm button writes them to the record and to disk, from where
 * the next homework takes its defaults. The allowance reply arrives separately and also changes
 * the record, so the tests wait for it before they open the panel. A last test in a smaller window
 * checks that the date picker keeps its scale after the panel was used.
 */
#include "tests/features/homework/editor/EditorFixture.h"

#include "features/homework/editor/vqHWEditorOptions.h"
#include "ui/scene/vqDatePicker.h"
#include "ui/scene/vqSideMenu.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <memory>
#include <set>
#include <string>

namespace hweditor {
namespace {

using Option = vqHWEditorOptions::Option;

class EditorOptions : public EditorFixture {
protected:
    explicit EditorOptions(cocos2d::CCSize frame = cocos2d::CCSize(1080, 1920)) : EditorFixture(frame) {}
    // The options of a new notice, once its allowance reply was taken (the client lets go of the panel
    // then), the panel open.
    vqHWEditorOptions* openOptions(vqHWEditorScene** shown = nullptr) {
        vqHWEditorScene* editor = open(vqHomework::kNotice);
        if (!editor)
            return nullptr;
        if (shown)
            *shown = editor;
        vqHWEditorOptions* options = editor->GetOptions();
        // The reference count is the sign that the reply was handled; if it does not drop in time,
        // the helper returns null and the caller's assertion fails.
        if (!harness.stepUntil([&] { return options->retainCount() == 1; }) || !options->Open())
            return nullptr;
        harness.steps(2);
        return options;
    }
    // Collects the ids of the marked buttons and skips ids without a button. From the cases below,
    // 0 to 2 are the SMS choices on, off and urgent, 3 is comments, 4 and 5 their range, 6 is red
    // flowers, and 7 to 10 stand for one to four flowers.
    static std::set<int> checked(vqHWEditorOptions* options) {
        std::set<int> ids;
        for (int id = 0; id < vqHWEditorOptions::kOptionCount; ++id)
            if (options->GetButton(id) && options->GetButton(id)->checked)
                ids.insert(id);
        return ids;
    }
    void press(vqHWEditorOptions* options, const char* name) {
        // Searches below the panel's menu, so a button of the same name in the editor underneath
        // is not hit.
        auto* button = dynamic_cast<CLCBase*>(named(name, options->GetMenu()));
        ASSERT_NE(button, nullptr) << name;
        click(button);
    }
    // Lets a test open a fresh editor for its next case instead of piling scenes up until
    // TearDown.
    void closeAll() {
        while (cocos2d::CCDirector::sharedDirector()->getSceneStackCount() > 1)
            cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
};

// The record's bits choose the buttons: 0x20 marks 0, 0x08 marks 1, 0x40 marks 2, and 0x02 adds 3.
// A comment value of 8 marks 4, and 4 marks 5. Three flowers mark 6 and 9, so 0x42 with 8 and 3
// gives {2, 3, 4, 6, 9}. With no flowers 8 is still marked, though its row is hidden.
TEST_F(EditorOptions, ThePanelShowsTheRecordsChoices) {
    struct Case {
        const char* what;
        int behaviour;
        int comment;
        int flowers;
        std::set<int> checked;
        bool flowerRow;
        const char* smsText;
    } cases[] = {
        {"sms, comments on own work, no flowers", 0x20, 4, 0, {0, 5, 8}, false, "sms on"},
        {"urgent sms, comments on all, three", 0x40 | 0x02, 8, 3, {2, 3, 4, 6, 9}, true, "urgent 5 left"},
        {"no sms, one flower", 0x08, 4, 1, {1, 5, 6, 7}, true, "sms off"},
        {"four flowers", 0x20, 8, 4, {0, 4, 6, 10}, true, "sms on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vqHWEditorScene* editor = open(vqHomework::kNotice);
        ASSERT_NE(editor, nullptr);
        vqHWEditorOptions* options = editor->GetOptions();
        // Opening the panel before the reply would show the default allowance, and the urgent
        // label would not read 5.
        ASSERT_TRUE(harness.stepUntil([&] { return editor->GetHomework()->smsTimes == 5; }));
        vqHomework* record = editor->GetHomework();
        // The fields are written before Open() because the panel takes its marks from the record
        // at that point.
        record->tagBehf = c.behaviour;
        record->tagComment = c.comment;
        record->redflowerTag = c.flowers;
        ASSERT_TRUE(options->Open());
        harness.steps(2);
        EXPECT_EQ(checked(options), c.checked);
        EXPECT_EQ(options->GetRedFlowerRow()->isVisible(), c.flowerRow);
        EXPECT_EQ(options->GetSmsLabel()->text, c.smsText);
        closeAll();
    }
}

// Numbers are clamped to 0..255, so 300 becomes 255 and -4 becomes 0. A zero "code" is accepted in
// place of "result", but a reply with neither, with a non-zero result, with values that are not
// numbers, with an array as data or with text that is not JSON leaves both at 1.
TEST_F(EditorOptions, TheAllowanceIsReadAsOneByteValuesAndBadRepliesKeepTheDefaults) {
    struct Case {
        const char* reply;
        int times;
        int remaining;
    } cases[] = {
        {R"({"result":0,"data":{"Times":5,"Current":3}})", 5, 3},
        {R"({"result":0,"data":{"Times":300,"Current":-4}})", 255, 0},
        {R"({"code":0,"data":{"Times":7,"Current":2}})", 7, 2},
        {R"({"data":{"Times":7,"Current":2}})", 1, 1},
        {R"({"result":3,"data":{"Times":7,"Current":2}})", 1, 1},
        {R"({"result":0,"data":{"Times":"5","Current":null}})", 1, 1},
        {R"({"result":0,"data":[5,3]})", 1, 1},
        {R"(not json)", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Has to come before the editor opens, since the editor asks for the allowance then.
        setSms(c.reply);
        vqHWEditorScene* editor = nullptr;
        ASSERT_NE(openOptions(&editor), nullptr);
        EXPECT_EQ(editor->GetHomework()->smsTimes, c.times);
        EXPECT_EQ(editor->GetHomework()->smsRemaining, c.remaining);
        closeAll();
    }
}

// Current decides whether urgent SMS can be chosen, while the label shows Times: with 5 and 0 the
// tap is refused, with 5 and 2 it is taken and the label still says 5.
TEST_F(EditorOptions, UrgentMessagesNeedSomeLeft) {
    setSms(R"({"result":0,"data":{"Times":5,"Current":0}})");
    vqHWEditorOptions* options = openOptions();
    ASSERT_NE(options, nullptr);
    click(options->GetButton(Option::kSmsUrgent));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "hw_txt_sms_dead");
    EXPECT_EQ(checked(options).count(Option::kSmsOn), 1u) << "the choice stays";
    EXPECT_EQ(checked(options).count(Option::kSmsUrgent), 0u);
    EXPECT_EQ(options->GetSmsLabel()->text, "sms on");
    closeAll();

    setSms(R"({"result":0,"data":{"Times":5,"Current":2}})");
    options = openOptions();
    ASSERT_NE(options, nullptr);
    // The box from the refused tap is still in the list, so the second half compares counts
    // instead of expecting an empty list.
    const size_t boxes = dialogs.boxes.size();
    click(options->GetButton(Option::kSmsUrgent));
    EXPECT_EQ(dialogs.boxes.size(), boxes);
    EXPECT_EQ(checked(options).count(Option::kSmsUrgent), 1u);
    EXPECT_EQ(checked(options).count(Option::kSmsOn), 0u);
    EXPECT_EQ(options->GetSmsLabel()->text, "urgent 5 left");
}

// Three taps move the panel away from its start so that the reset has something to undo. Reset
// changes the panel's marks, and confirm then stores them.
TEST_F(EditorOptions, ResetThenConfirmGivesTheFirstChoicesAndRemembersThem) {
    vqHWEditorScene* editor = nullptr;
    vqHWEditorOptions* options = openOptions(&editor);
    ASSERT_NE(options, nullptr);
    click(options->GetButton(Option::kSmsOff));
    click(options->GetButton(Option::kComments));
    click(options->GetButton(Option::kRedFlowers));
    press(options, "Button_163");
    // Not the marks the panel opened with: reset picks comment range 4 and flower button 7, while
    // a new notice starts with 5 and 8.
    EXPECT_EQ(checked(options), (std::set<int>{0, 4, 7}));
    EXPECT_FALSE(options->GetRedFlowerRow()->isVisible());
    EXPECT_FALSE(options->GetCommentRangeRow()->isVisible());
    press(options, "Button_163_0");
    vqHomework* record = editor->GetHomework();
    // The mask 0x62 joins 0x40, 0x20 and 0x02, so one comparison shows that the SMS bit is set and
    // the other two are clear.
    EXPECT_EQ(record->tagBehf & 0x62, 0x20) << "SMS notice on, no urgent SMS, comments off";
    EXPECT_EQ(record->tagComment, 8);
    EXPECT_EQ(record->redflowerTag, 0);
    std::unique_ptr<vqJson> saved = settingsOnDisk();
    ASSERT_NE(saved, nullptr);
    // With -1 as the fallback, a key missing from the file is told apart from a stored 0.
    EXPECT_EQ(saved->getInt("hwnotice.comment", -1), 0);
    EXPECT_EQ(saved->getInt("hwnotice.comment.range", -1), 8);
    EXPECT_EQ(saved->getInt("hwnotice.redflower", -1), 0);
}

TEST_F(EditorOptions, ChosenFlowersAndCommentsBecomeTheNextHomeworksDefaults) {
    vqHWEditorScene* editor = nullptr;
    vqHWEditorOptions* options = openOptions(&editor);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(editor->GetHomework()->redflowerTag, 0);
    click(options->GetButton(Option::kRedFlowers));
    EXPECT_TRUE(options->GetRedFlowerRow()->isVisible());
    // Button 9 stands for three flowers, and its row has to be visible before it can be tapped, so
    // the red flower switch comes first.
    click(options->GetButton(9));
    click(options->GetButton(Option::kComments));
    press(options, "Button_163_0");
    EXPECT_EQ(editor->GetHomework()->redflowerTag, 3);
    EXPECT_EQ(editor->GetHomework()->tagBehf & 0x02, 0x02);
    std::unique_ptr<vqJson> saved = settingsOnDisk();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->getInt("hwnotice.redflower", -1), 3);
    EXPECT_EQ(saved->getInt("hwnotice.comment", -1), 1);
    closeAll();

    // A new editor without a record, so its values can come from nowhere but the saved choices.
    vqHWEditorScene* next = open(vqHomework::kNotice);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetHomework()->redflowerTag, 3);
    EXPECT_EQ(next->GetHomework()->tagBehf & 0x02, 0x02);
    EXPECT_EQ(next->GetHomework()->tagComment, 4) << "the range the first homework had";
}

// The panel is closed through its menu without confirm, and the record must be as before. Opening
// it again reads the record anew, so the dropped taps are gone from the marks too.
TEST_F(EditorOptions, TapsReachTheRecordOnlyThroughConfirm) {
    vqHWEditorScene* editor = nullptr;
    vqHWEditorOptions* options = openOptions(&editor);
    ASSERT_NE(options, nullptr);
    const int behaviour = editor->GetHomework()->tagBehf;
    click(options->GetButton(Option::kSmsOff));
    click(options->GetButton(Option::kRedFlowers));
    options->GetMenu()->close(false);
    harness.steps(2);
    EXPECT_EQ(editor->GetHomework()->tagBehf, behaviour);
    EXPECT_EQ(editor->GetHomework()->redflowerTag, 0);
    ASSERT_TRUE(options->Open());
    harness.steps(2);
    EXPECT_EQ(checked(options), (std::set<int>{0, 5, 8})) << "the record's choices again";
}

// A window half the design's size.
class EditorOptionsInASmallWindow : public EditorOptions {
protected:
    EditorOptionsInASmallWindow() : EditorOptions(cocos2d::CCSize(540, 960)) {}
    // Searches depth first and returns the first match. A null node ends the search, and a node
    // without children may have a null array, which the loop condition checks before it asks for
    // the count.
    static vqDatePicker* FindPicker(cocos2d::CCNode* node) {
        if (auto* picker = dynamic_cast<vqDatePicker*>(node))
            return picker;
        cocos2d::CCArray* children = node ? node->getChildren() : nullptr;
        for (unsigned i = 0; children && i < children->count(); ++i) {
            if (vqDatePicker* found = FindPicker(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i))))
                return found;
        }
        return nullptr;
    }
    // The width of the date picker the deadline row opens.
    float deadlinePickerWidth(vqHWEditorScene* editor) {
        editor->OpenDatePicker(12);
        vqDatePicker* picker = nullptr;
        // The assignment inside the condition keeps the picker once it turns up; if it does not,
        // the pointer stays null and the width of -1 fails the caller's check.
        harness.stepUntil(
            [&] { return (picker = FindPicker(cocos2d::CCDirector::sharedDirector()->getRunningScene())); });
        const float width = picker ? picker->getContentSize().width : -1;
        // The width is read before this, because the picker belongs to the scene being popped and
        // may be freed with it.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
        return width;
    }
};

TEST_F(EditorOptionsInASmallWindow, TheDatePickerFitsTheWindowAlsoAfterTheOptionsPanel) {
    vqHWEditorScene* editor = nullptr;
    vqHWEditorOptions* options = openOptions(&editor);
    ASSERT_NE(options, nullptr);
    press(options, "Button_163_0");
    // Confirm closes the panel over some frames, and the picker must be opened from the editor
    // itself, so the test waits until the editor is on top again.
    ASSERT_TRUE(harness.stepUntil([&] { return isTopScene(editor); }));
    // The window is 540 wide against a design width of 1080, a scale of 0.5, so 900 becomes 450;
    // the tolerance of 1 allows for rounding.
    EXPECT_NEAR(deadlinePickerWidth(editor), 450, 1) << "the picker's 900 design units at half size";
}

}  // namespace
}  // namespace hweditor
