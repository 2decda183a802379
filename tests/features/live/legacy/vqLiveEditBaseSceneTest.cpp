/*
 * Checks the editor for a lesson's basic data: which rows it shows for a course or a meeting, how
 * stored values fill them, and when typed values go back into the record. Each test changes one
 * shared record, opens the editor on it and works the controls by their layout names. The list
 * creates its last rows only when they come into view, so it must be scrolled before those are
 * read or clicked. Completing writes the typed fields after its checks, while a picked start
 * reaches the record at once.
 */
#include "features/live/legacy/vqLiveEditBaseScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "features/live/legacy/vqLiveNewScene.h"
#include "features/live/legacy/vqLiveStartChooser.h"
#include "features/live/legacy/vqTimePicker.h"
#include "runtime/vqTextTables.h"
#include "testing/PinnedLocalTime.h"
#include "tests/features/live/legacy/LegacyLiveFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCCalendarNode.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Kept in the order expected on the screen. shownRows() walks this array, so its result follows
// this order and shows which rows exist, not where they stand.
constexpr const char* kRows[] = {
    "Panel_cover",      "Panel_course_name", "Panel_live_time",  "Panel_teacher_name",
    "Panel_teacher_tx", "Panel_live_fare",   "Panel_live_scope", "Panel_age",
    "Panel_subject",    "Panel_target",      "Panel_0"};

class LegacyLiveEditBase : public live_test::LegacyLiveFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LegacyLiveFixture::SetUp());
        runScene();
        hub = new vqLiveData();
        record = vqLiveItemInfo::create();
        // The object from create() is kept alive by this reference across the harness steps;
        // TearDown releases it after the screens that use it are gone.
        record->retain();
        record->isDraft = true;
        record->name = "Tides";
        record->livePrice = 1250;
    }
    void TearDown() override {
        // An editor can lie on top of a new-lesson screen, so scenes are popped one at a time
        // until neither kind is running. Each pop needs a step before the running scene can be
        // asked again.
        while (editorShown() || newLessonShown()) {
            cocos2d::CCDirector::sharedDirector()->popScene();
            harness.step();
        }
        harness.steps(2);
        record->release();
        hub->release();
        LegacyLiveFixture::TearDown();
    }
    vqLiveEditBaseScene* open() {
        cocos2d::CCScene* scene = vqLiveEditBaseScene::scene(hub, record);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        // Returns the controller of the scene that is really running, so the result is null when
        // the editor did not come to the front.
        return running();
    }
    vqLiveEditBaseScene* running() {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return scene ? dynamic_cast<vqLiveEditBaseScene*>(scene->getUserObject()) : nullptr;
    }
    bool editorShown() { return running() != nullptr; }
    bool newLessonShown() {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return scene && dynamic_cast<vqLiveNewScene*>(scene->getUserObject()) != nullptr;
    }
    // The row's field; the name's row is itself the field, made on the first entry.
    CLCEdit* edit(const char* row) {
        cocos2d::CCNode* node = named(row);
        if (auto* own = dynamic_cast<CLCEdit*>(node))
            return own;
        return dynamic_cast<CLCEdit*>(named("TextField_13", node));
    }
    CLCCheckButton* box(const char* name, const char* row) {
        return dynamic_cast<CLCCheckButton*>(named(name, named(row)));
    }
    // The list scrolled to its last rows, which it makes only once they come into view.
    void showEnd() {
        auto* list = dynamic_cast<CLCListView*>(named("ListView_71"));
        ASSERT_NE(nullptr, list);
        list->listView->ScrollToEnd(false);
        harness.step();
    }
    // Rows made earlier stay in the tree after scrolling, so one scroll to the end is enough to
    // find the first rows along with the last.
    std::vector<std::string> shownRows() {
        showEnd();
        std::vector<std::string> shown;
        for (const char* name : kRows)
            if (named(name))
                shown.push_back(name);
        return shown;
    }
    void type(const char* row, const char* text) { edit(row)->SetPlainText(text); }

    vqLiveData* hub = nullptr;
    vqLiveItemInfo* record = nullptr;
};

TEST_F(LegacyLiveEditBase, AMeetingKeepsOnlyTheCoverNameStartAndRange) {
    ASSERT_NE(nullptr, open());
    EXPECT_EQ((std::vector<std::string>(std::begin(kRows), std::end(kRows))), shownRows());
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(2);

    record->liveType = vqLiveItemInfo::kMeeting;
    ASSERT_NE(nullptr, open());
    EXPECT_EQ(
        (std::vector<std::string>{"Panel_cover", "Panel_course_name", "Panel_live_time", "Panel_live_scope"}),
        shownRows());
}

// Prices are stored in hundredths and shown with one decimal: 1250 gives "12.5" and 1200 gives
// "12.0". Zero is a real price, "0.0", while -1 leaves the field empty.
TEST_F(LegacyLiveEditBase, StoredValuesAreShownWithOneDecimalAndTheChannelAsStored) {
    struct Case {
        int32_t price;
        const char* shown;
    };
    for (const Case& c : {Case{1250, "12.5"}, Case{1200, "12.0"}, Case{0, "0.0"}, Case{-1, ""}}) {
        record->livePrice = c.price;
        record->appId = 1133;
        record->subTag = 2;
        record->recRole = {2};
        ASSERT_NE(nullptr, open());
        EXPECT_EQ(std::string(c.shown), edit("Panel_live_fare")->GetText()) << c.price;
        EXPECT_EQ(std::string("Tides"), edit("Panel_course_name")->GetText());
        ASSERT_NO_FATAL_FAILURE(showEnd());
        EXPECT_TRUE(box("CheckBox_g_1", "Panel_0")->checked) << "the reading club's channel";
        EXPECT_FALSE(box("CheckBox_g_3", "Panel_0")->checked);
        EXPECT_TRUE(box("CheckBox_g_2", "Panel_0")->checked);
        EXPECT_TRUE(box("CheckBox_g_2", "Panel_target")->checked) << "role 2";
        EXPECT_FALSE(box("CheckBox_g_3", "Panel_target")->checked);
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

// The record fills the rows on the first entry only: coming back from a pick keeps what the user typed. The
// name is an edit of the list's own in place of the layout's field, which it takes the look of.
TEST_F(LegacyLiveEditBase, TheRecordFillsTheRowsOnTheFirstEntryOnly) {
    record->img = "https://cdn.example/cover.jpg";
    record->recRole = {2};
    cocos2d::CCScene* scene = vqLiveEditBaseScene::scene(hub, record);
    ASSERT_NE(nullptr, scene);
    auto* editor = static_cast<vqLiveEditBaseScene*>(scene->getUserObject());
    ASSERT_NE(nullptr, editor->nameEdit());
    // The scene is built but not yet pushed. The empty name and the missing cover show that the
    // record is read on entering and not on creation.
    EXPECT_EQ(std::string(), editor->nameEdit()->GetText()) << "nothing is shown before the editor enters";
    // Size and hint are noted before the entry, so they can be compared with the edit that stands
    // in the list afterwards.
    const float layoutFontSize = editor->nameEdit()->fontSize;
    const std::string hint = editor->nameEdit()->placeholder;
    auto* cover = dynamic_cast<CLCImage*>(named("Image_64", scene));
    ASSERT_NE(nullptr, cover);
    EXPECT_EQ(std::string::npos, cover->path.find("cover.jpg"));

    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    harness.step();
    CLCEdit* name = edit("Panel_course_name");
    ASSERT_NE(nullptr, name);
    EXPECT_EQ(name, editor->nameEdit());
    EXPECT_EQ(nullptr, named("TextField_13", name)) << "the layout's name field is gone";
    EXPECT_EQ(std::string("Tides"), name->GetText());
    EXPECT_EQ(layoutFontSize, name->fontSize);
    EXPECT_EQ(hint, name->placeholder);
    EXPECT_EQ(30, name->maxLength);
    EXPECT_EQ((cocos2d::ccColor3B{33, 33, 33}), name->textColor);
    EXPECT_NE(std::string::npos, cover->path.find("cover.jpg"));
    EXPECT_EQ(std::string("12.5"), edit("Panel_live_fare")->GetText());

    type("Panel_course_name", "Moon");
    type("Panel_live_fare", "3");
    // The record now differs from what is shown. Covering the editor with an empty scene and
    // coming back makes it enter again; a second fill would bring this name back and move the tick
    // from role 2 to role 1.
    record->name = "Changed meanwhile";
    record->recRole = {1};
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    harness.step();
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(2);
    ASSERT_EQ(editor, running());
    EXPECT_EQ(std::string("Moon"), edit("Panel_course_name")->GetText());
    EXPECT_EQ(std::string("3"), edit("Panel_live_fare")->GetText());
    ASSERT_NO_FATAL_FAILURE(showEnd());
    EXPECT_TRUE(box("CheckBox_g_2", "Panel_target")->checked) << "role 2 as first shown";
    EXPECT_FALSE(box("CheckBox_g_3", "Panel_target")->checked);
}

// A refused completion writes nothing, not even the name typed before the price.
TEST_F(LegacyLiveEditBase, CompletionWritesTheRecordOnlyWhenPriceAndChannelPass) {
    struct Case {
        const char* price;
        bool channel;
        const char* refusal;  // empty: written
        int32_t written;
    };
    // The limit of 1000 is itself allowed and stored as 100000, whereas 1000.1 is refused. For
    // refused rows the last column is the 1250 stored beforehand, which must survive. The last
    // case has a valid price and fails because a channel is ticked without any of its tags.
    const Case cases[] = {
        {"1000", false, "", 100000},
        {"12.5", false, "", 1250},
        {"1000.1", false, "@msg_livevideo_price_toobig", 1250},
        {"0.0", false, "", 0},
        {"8", true, "@msg_livevideo_reader_tag_empty", 1250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        record->name = "Tides";
        record->livePrice = 1250;
        record->appId = 1068;
        record->subTag = 0;
        record->scope.clear();
        // With no roles stored the editor starts with all of them ticked, so switching one off
        // further down leaves 1 and 2 to be written.
        record->recRole.clear();
        ASSERT_NE(nullptr, open());
        // The blanks around the name have to be trimmed on writing: the record is expected to hold
        // "Moon".
        type("Panel_course_name", "  Moon  ");
        type("Panel_live_fare", c.price);
        ASSERT_NO_FATAL_FAILURE(showEnd());
        if (c.channel)
            click(box("CheckBox_g_1", "Panel_0"));
        click(box("CheckBox_g_1", "Panel_target"));  // role 3 off
        dialogs.boxes.clear();
        tap("Button_complete");
        // An empty refusal means that the editor accepts and closes itself. After a refusal it
        // stays open, so the test has to pop it before the next case.
        if (*c.refusal) {
            ASSERT_EQ(1u, dialogs.boxes.size());
            EXPECT_EQ(c.refusal, dialogs.boxes.back().text);
            EXPECT_TRUE(editorShown());
            EXPECT_EQ("Tides", record->name);
            EXPECT_EQ(1068, record->appId);
            cocos2d::CCDirector::sharedDirector()->popScene();
        } else {
            EXPECT_TRUE(dialogs.boxes.empty());
            EXPECT_FALSE(editorShown());
            EXPECT_EQ("Moon", record->name);
            EXPECT_EQ((std::vector<int32_t>{1, 2}), record->recRole);
        }
        EXPECT_EQ(c.written, record->livePrice);
        harness.steps(2);
    }
}

// Scrolled to its end the list has its first rows under the title bar, where they must not take its taps.
TEST_F(LegacyLiveEditBase, RowsScrolledUnderTheTitleBarLeaveItsButtonsTheirTaps) {
    record->headImg = "up/li.png";  // the picture's row makes the list longer
    ASSERT_NE(nullptr, open());
    ASSERT_NO_FATAL_FAILURE(showEnd());
    tap("Button_complete");
    EXPECT_FALSE(editorShown()) << "the tap went to a row out of view";
}

TEST_F(LegacyLiveEditBase, APickedStartIsShownAndKeptWhenTheEditorIsLeftByReturn) {
    // The clock stands at ten in the morning of 28 March 2023. The picker is confirmed without a
    // change and gives 10:00, so choosing day 30 results in two days plus ten hours from the start
    // of today, or 208800 s.
    vqtest::PinnedLocalTime pinned([] { return vqtest::PinnedLocalTime::kTodayStart + 10 * 3600; });
    vqLiveEditBaseScene* screen = open();
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(std::string(), edit("Panel_live_time")->GetText());
    tap("Panel_live_time");
    CLCCalendarNode* calendar = screen->startChooser()->calendar();
    ASSERT_NE(nullptr, calendar) << "a tap on the start opens the calendar";
    for (int weekday = 0; weekday < 7; ++weekday)
        EXPECT_EQ((cocos2d::ccColor3B{0, 0, 0}), calendar->GetWeekdayLabel(weekday)->getColor())
            << "readable on the white calendar: " << weekday;
    tap(calendar->GetDayLabel(30));
    vqTimePicker* picker = screen->startChooser()->picker();
    ASSERT_NE(nullptr, picker);
    tap("Button_6", picker);  // over the price field, which must not take the tap
    EXPECT_EQ(nullptr, screen->startChooser()->picker()) << "OK closes the picker";
    const int64_t start = vqtest::PinnedLocalTime::kTodayStart + 2 * 86400 + 10 * 3600;
    EXPECT_EQ(start, record->beginT);
    std::string shown;
    EXPECT_EQ(FormatRscString(&shown, "@livevideo_time_format", 2023, 3, 30, 10, 0),
              std::string(edit("Panel_live_time")->GetText()));

    // Leaving by return drops the typed name but not the start, which was written to the record
    // when the picker was confirmed.
    type("Panel_course_name", "Not kept");
    tap("return");
    EXPECT_FALSE(editorShown());
    EXPECT_EQ(start, record->beginT);
    EXPECT_EQ("Tides", record->name);
}

TEST_F(LegacyLiveEditBase, TheBasicInformationRowsOfTheNewLessonScreenOpenTheEditor) {
    // Each kind has its own row constant for the same editor. No box may appear, and completing
    // has to lead back to the new-lesson screen beneath, which is then popped before the other
    // kind is tried.
    for (int type : {vqLiveItemInfo::kCourse, vqLiveItemInfo::kMeeting}) {
        record->liveType = type;
        cocos2d::CCScene* scene = vqLiveNewScene::scene(hub, record);
        ASSERT_NE(nullptr, scene);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        auto* screen = static_cast<vqLiveNewScene*>(scene->getUserObject());
        const int row = type == vqLiveItemInfo::kCourse ? vqLiveNewScene::kBasicInformation
                                                        : vqLiveNewScene::kMeetingInformation;
        dialogs.boxes.clear();
        screen->onRowClicked(row);
        harness.step();
        EXPECT_TRUE(editorShown()) << type;
        EXPECT_TRUE(dialogs.boxes.empty());
        tap("Button_complete");
        EXPECT_TRUE(newLessonShown());
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

}  // namespace
