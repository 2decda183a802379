/*
 * Drives the lesson editor through its named rows and checks what it shows and what it writes
 * back. A test fills the fixture's record, calls open() to push the editor built on that record's
 * address, changes fields, and then either leaves or taps Button_complete. Edits stay in the
 * screen until a completion is accepted, so the record tells a discarded change from a saved one.
 * Completion needs a start time, and a second click on the same control needs the test clock moved
 * on first. One test at the level of plain functions reads receiver ranges from strings without
 * opening a screen.
 */
#include "features/live/vqLiveEditBaseScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCDrawNode.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLiveVisitFlags.h"
#include "app/public/vqAppSettings.h"
#include "base/vqEdition.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/live/vqLiveScope.h"
#include "features/live/vqLiveTimeRows.h"
#include "testing/RecordingClassTools.h"
#include "testing/ScopedService.h"
#include "testing/ScriptedVideoPlayers.h"
#include "tests/features/live/LiveFixture.h"
#include "ui/scene/vqBottomPopupLayer.h"
#include "ui/scene/vqPickerNode.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "tests/ui/UiTestClock.h"
#include "ui/widgets/content/CLCBeginEndTime.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using vqLiveVideoV2::vqLiveEditBaseScene;
using vqLiveVideoV2::vqLiveItemInfo;

namespace {

// Starts each test with a draft course priced at 12.5, and owns the record and the shared data
// that the editor is built on. Tests change the record before open(), because the rows are filled
// from it at that point.
class LiveEditBase : public live_test::LiveFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LiveFixture::SetUp());
        runScene();
        hub = new vqLiveVideoV2::vqLiveData();
        // Prices are held in hundredths, so 1250 is shown as 12.5, and -1 means that no price is
        // stored. Type 1 is a course, 2 a meeting and 4 a series.
        record.liveType = 1;
        record.isDraft = true;
        record.name = "Fractions";
        record.livePrice = 1250;
        record.livePriceOne = -1;
        record.reviewPrice = -1;
        record.reviewPriceOne = -1;
    }
    void TearDown() override {
        // The editor was built with hub and the address of record, so it leaves the scene stack
        // before the fixture gives up its reference to hub.
        close();
        hub->release();
        LiveFixture::TearDown();
    }
    // Returns the screen behind the pushed scene, found as the scene's user object. The pointer is
    // borrowed: it is of use only while that scene is on the stack. A scene that could not be made
    // fails the test here and gives null, which callers check with ASSERT_NE.
    vqLiveEditBaseScene* open() {
        cocos2d::CCScene* scene = vqLiveEditBaseScene::scene(hub, &record);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        // pushScene only queues the scene; the director makes it the running one on the next step,
        // and named rows can be found after that.
        harness.step();
        return static_cast<vqLiveEditBaseScene*>(scene->getUserObject());
    }
    // Can be called whether or not the editor is still open: after an accepted completion or a
    // return the running scene is another one, and popping again would take that one away.
    void close() {
        if (editorShown())
            cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
    // Text fields share the name TextField_13 from row to row, so the search is confined to the
    // given row. The duration row holds two fields, and a test that needs both walks the row's
    // children instead.
    CLCEdit* edit(const char* row) { return dynamic_cast<CLCEdit*>(named("TextField_13", named(row))); }
    // The row matters here too: CheckBox_36 is the replay switch in Panel_back and the recording
    // switch in Panel_live_free.
    CLCCheckButton* box(const char* name, const char* row) {
        return dynamic_cast<CLCCheckButton*>(named(name, named(row)));
    }
    // Tells whether the editor is the running scene, not whether it exists. While a picker scene
    // lies on top this is false, although the editor is still on the stack beneath.
    bool editorShown() {
        cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return running && dynamic_cast<vqLiveEditBaseScene*>(running->getUserObject()) != nullptr;
    }
    // Keeps the order of the names passed in, not the order on screen, so expected lists must
    // follow the caller's order.
    std::vector<std::string> shownRows(const std::vector<const char*>& names) {
        std::vector<std::string> shown;
        for (const char* name : names)
            if (named(name))
                shown.push_back(name);
        return shown;
    }

    // Finds the editor from the director, for steps that hold no pointer from open(). Gives null
    // when another scene is running.
    vqLiveEditBaseScene* running() {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return scene ? dynamic_cast<vqLiveEditBaseScene*>(scene->getUserObject()) : nullptr;
    }
    // The popup is looked for among the editor's direct children. Null means that no popup is open
    // or that the editor is not the running scene, so tests wait on it to learn when a menu has
    // finished closing.
    vqBottomPopupLayer* menu() {
        vqLiveEditBaseScene* screen = running();
        cocos2d::CCArray* children = screen ? screen->getChildren() : nullptr;
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* layer = dynamic_cast<vqBottomPopupLayer*>(children->objectAtIndex(i)))
                return layer;
        return nullptr;
    }
    // Lists the choices only; the cancel button is reached separately through GetCancelButton().
    // With no menu open the list is empty.
    std::vector<std::string> menuTexts() {
        std::vector<std::string> texts;
        if (vqBottomPopupLayer* sheet = menu())
            for (CLCButton* button : sheet->GetItemButtons())
                texts.push_back(button->title);
        return texts;
    }
    // The list scrolled to its last rows, which it makes only once they come into view.
    void showEnd() {
        auto* list = dynamic_cast<CLCListView*>(named("ListView_71"));
        // A fatal assertion in a helper leaves only the helper, so the calling test goes on after
        // a failure here.
        ASSERT_NE(nullptr, list);
        list->listView->ScrollToEnd(false);
        harness.step();
    }
    // Gives the lesson a start before tapping, since completion without one is refused. The clock
    // moves on so that the tap counts even right after an earlier one.
    void completeWithAStart() {
        running()->timeRange()->begin = 1800000000;
        clock.advance(1000);
        tap("Button_complete");
    }

    UiTestClock clock;
    // The editor gets this object's address. Swapping its contents, as some tests do, therefore
    // puts a different lesson behind the same pointer.
    vqLiveItemInfo record;
    vqLiveVideoV2::vqLiveData* hub = nullptr;
};

// A meeting has neither price nor teacher rows, and a series has two price rows in place of the
// single fare and no duration. Panel_live_time is in the list of names but in no expected result,
// so its absence is checked for the three types.
TEST_F(LiveEditBase, TheKindOfLessonDecidesTheRows) {
    const std::vector<const char*> rows = {"Panel_live_fare", "Panel_price",         "Panel_entirety",
                                           "Panel_live_time", "Panel_live_end_tame", "Panel_teacher_name",
                                           "Panel_back",      "Panel_target"};
    const struct {
        int type;
        std::vector<std::string> shown;
    } cases[] = {
        {1, {"Panel_live_fare", "Panel_live_end_tame", "Panel_teacher_name", "Panel_back", "Panel_target"}},
        {2, {"Panel_live_end_tame", "Panel_back", "Panel_target"}},
        {4, {"Panel_price", "Panel_entirety", "Panel_teacher_name", "Panel_back", "Panel_target"}},
    };
    for (const auto& c : cases) {
        record.liveType = c.type;
        vqLiveEditBaseScene* screen = open();
        ASSERT_NE(nullptr, screen) << c.type;
        EXPECT_EQ(c.shown, shownRows(rows)) << c.type;
        // A series takes its times from its sub-lessons.
        EXPECT_EQ(c.type != 4, screen->timeRange() != nullptr) << c.type;
        EXPECT_EQ(std::string("Fractions"), edit("Panel_course")->GetText()) << c.type;
        close();
    }
}

// The start row reads as the rows around it: its caption stands where theirs do, in their colour, and its
// time where their fields begin.
TEST_F(LiveEditBase, TheStartRowKeepsTheColumnsAndColoursOfTheOtherRows) {
    vqLiveEditBaseScene* screen = open();
    ASSERT_NE(nullptr, screen);
    CLCBeginEndTime* start = screen->timeRange();
    ASSERT_TRUE(start && start->beginCaptionLabel && start->beginValueLabel);
    auto* caption = dynamic_cast<CLCText*>(named("Label_11", named("Panel_course")));
    CLCEdit* field = edit("Panel_course");
    ASSERT_TRUE(caption && field);
    // boundingBox() is given in the parent's coordinates, so the parent does the conversion. In
    // world coordinates, nodes from different rows can be compared, here to within one unit.
    const auto leftOf = [](cocos2d::CCNode* node) {
        return node->getParent()->convertToWorldSpace(node->boundingBox().origin).x;
    };
    EXPECT_NEAR(leftOf(start->beginCaptionLabel), leftOf(caption), 1);
    EXPECT_NEAR(leftOf(start->beginValueLabel), leftOf(field), 1);
    const cocos2d::ccColor3B shown = start->beginCaptionLabel->getColor();
    EXPECT_TRUE(shown.r == caption->textColor.r && shown.g == caption->textColor.g &&
                shown.b == caption->textColor.b);
}

// Checks both directions of an untouched visit: stored hundredths become text, 1200 giving "12"
// and -1 an empty field, and leaving the editor writes nothing back.
TEST_F(LiveEditBase, StoredValuesAreShownAndBackLeavesTheRecord) {
    record.liveType = 4;
    record.livePrice = 1200;
    record.livePriceOne = -1;
    ASSERT_NE(nullptr, open());
    EXPECT_EQ(std::string("12"), edit("Panel_entirety")->GetText());
    EXPECT_EQ(std::string(), edit("Panel_price")->GetText());
    close();

    record.liveType = 1;
    record.livePrice = 1250;
    // With no stored start there is no duration to derive, so the two fields open with the default
    // of 1 hour and 0 minutes.
    record.beginT = 0;
    ASSERT_NE(nullptr, open());
    EXPECT_EQ(std::string("12.5"), edit("Panel_live_fare")->GetText());
    // Collects the fields in child order, hours first and then minutes.
    std::vector<std::string> duration;
    cocos2d::CCArray* children = named("Panel_live_end_tame")->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (auto* field = dynamic_cast<CLCEdit*>(children->objectAtIndex(i)))
            duration.push_back(field->GetText());
    EXPECT_EQ((std::vector<std::string>{"1", "0"}), duration);
    edit("Panel_course")->SetPlainText("Changed");
    tap("return");
    EXPECT_FALSE(editorShown());
    EXPECT_EQ("Fractions", record.name);

    // The back key leaves as "return" does.
    ASSERT_NE(nullptr, open());
    edit("Panel_course")->SetPlainText("Changed");
    EXPECT_TRUE(harness.backKey());
    harness.step();
    EXPECT_FALSE(editorShown());
    EXPECT_EQ("Fractions", record.name);
}

// One decimal place is kept, so the 4 of "12.34" is dropped, and a letter leaves the field empty.
// The text goes in as key input to a focused field, the way a user enters it.
TEST_F(LiveEditBase, APriceFieldKeepsOnlyALeadingPrice) {
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"12.34", "12.3"}, {"a", ""}, {"7", "7"}};
    for (const auto& c : cases) {
        // Without a stored price the field opens empty, so what it holds afterwards comes from the
        // typing alone.
        record.livePrice = -1;
        ASSERT_NE(nullptr, open());
        CLCEdit* price = edit("Panel_live_fare");
        price->Focus();
        harness.typeText(c.typed);
        harness.step();
        EXPECT_EQ(std::string(c.kept), price->GetText()) << c.typed;
        close();
    }
}

// Two refusals and then a success on the same open screen. A missing start is pointed at with a
// frame and no dialog, while a price that is too high brings up a dialog; both leave the editor
// open.
TEST_F(LiveEditBase, CompletionWithoutAStartFlashesItAndARefusedPriceKeepsTheRecord) {
    record.beginT = 0;
    ASSERT_NE(nullptr, open());
    tap("Button_complete");
    EXPECT_TRUE(editorShown());
    auto* start = dynamic_cast<vqLiveEditBaseScene*>(
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject());
    ASSERT_NE(nullptr, start->timeRange());
    // The frame is a child of the running scene, not of the framed node, so it is recognised by
    // its place: its position must equal the node's centre in world coordinates. For a node of 200
    // by 40 that is the local point (100, 20), converted.
    const auto framed = [&](cocos2d::CCNode* node) {
        cocos2d::CCArray* drawn = cocos2d::CCDirector::sharedDirector()->getRunningScene()->getChildren();
        const cocos2d::CCSize size = node->getContentSize();
        const cocos2d::CCPoint middle = node->convertToWorldSpace(ccp(size.width / 2, size.height / 2));
        for (unsigned int i = 0; drawn && i < drawn->count(); ++i)
            if (auto* frame = dynamic_cast<cocos2d::CCDrawNode*>(drawn->objectAtIndex(i)))
                if (frame->getPosition().equals(middle))
                    return true;
        return false;
    };
    EXPECT_TRUE(framed(start->timeRange())) << "a frame points at the missing start";
    EXPECT_TRUE(dialogs.boxes.empty());

    start->timeRange()->begin = 1800000000;
    clock.advance(1000);  // the button takes one click per moment
    edit("Panel_course")->SetPlainText("New name");
    // Just over the limit of 10000. The name changed above is valid, yet it must not reach the
    // record either: a refused completion writes none of the fields.
    edit("Panel_live_fare")->SetPlainText("10000.1");
    tap("Button_complete");
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("at most 10000", dialogs.boxes.back().text);
    EXPECT_EQ("Fractions", record.name);
    EXPECT_EQ(1250, record.livePrice);

    edit("Panel_live_fare")->SetPlainText("20");
    clock.advance(1000);
    tap("Button_complete");
    EXPECT_FALSE(editorShown());
    EXPECT_EQ("New name", record.name);
    EXPECT_EQ(2000, record.livePrice);
    // The untouched default duration of 1 hour gives an end 3600 seconds after the start, and "20"
    // is stored as 2000.
    EXPECT_EQ(1800000000 + 3600, record.endT);
}

// The parent program opens a replay offer as the lesson holds it, with or without a stored price; saving
// without touching the switch keeps what it opened with.
TEST_F(LiveEditBase, TheReplaySwitchOpensAsStoredAndShowsItsPrices) {
    // The student edition ticks the switch only when the offer is stored together with a price, so
    // an offer at -1 opens unticked. The parent edition goes by isReview alone and ticks the same
    // record.
    const struct {
        bool isReview;
        int32_t stored;
        bool ticked;
        Edition edition;
    } cases[] = {
        {true, -1, false, Edition::Student},   {true, 500, true, Edition::Student},
        {false, 500, false, Edition::Student}, {true, -1, true, Edition::Parent},
        {true, 500, true, Edition::Parent},    {false, 500, false, Edition::Parent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition == Edition::Parent ? "parent" : "student");
        // The edition is replaced for this pass of the loop only; the object's end restores it
        // before the next case.
        const vqEdition::ScopedForTest edition(c.edition);
        record.isReview = c.isReview;
        record.reviewPrice = c.stored;
        record.beginT = 1800000000;
        record.endT = 1800003600;
        ASSERT_NE(nullptr, open());
        CLCCheckButton* replay = box("CheckBox_36", "Panel_back");
        ASSERT_NE(nullptr, replay);
        EXPECT_EQ(c.ticked, replay->checked) << c.stored;
        EXPECT_EQ(c.ticked, named("Panel_back_fare") != nullptr) << c.stored;
        // The price row follows the switch at once, in whichever direction the click turns it.
        click(replay);
        harness.step();
        EXPECT_EQ(!c.ticked, named("Panel_back_fare") != nullptr) << c.stored;
        // Closing drops the click, so the reopened editor shows the stored state again and the
        // completion below saves an untouched switch.
        close();
        ASSERT_NE(nullptr, open());
        clock.advance(1000);
        tap("Button_complete");
        EXPECT_FALSE(editorShown()) << c.stored;
        // The record takes the switch as it was shown. In the student edition an offer without a
        // price is therefore saved as no offer: isReview goes from true to false.
        EXPECT_EQ(c.ticked, record.isReview) << c.stored;
        close();
    }
}

// An empty list opens with the three roles ticked, while a list holding only an unknown role ticks
// none. What is written comes from the boxes, so the unknown 7 is gone after completion.
TEST_F(LiveEditBase, RolesOpenFromTheRecordAndAreWrittenThreeOneTwo) {
    const struct {
        std::vector<int32_t> stored;
        std::vector<bool> ticked;  // roles 1, 2, 3
    } cases[] = {
        {{}, {true, true, true}},
        {{2}, {false, true, false}},
        {{7}, {false, false, false}},
    };
    for (const auto& c : cases) {
        record.recRole = c.stored;
        record.beginT = 1800000000;
        record.endT = 1800003600;
        ASSERT_NE(nullptr, open());
        // The box numbers run against the role numbers: CheckBox_g_3 is role 1 and CheckBox_g_1 is
        // role 3. Index i therefore stands for role i + 1, as in the ticked list.
        const char* names[] = {"CheckBox_g_3", "CheckBox_g_2", "CheckBox_g_1"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.ticked[i], box(names[i], "Panel_target")->checked) << i;
        close();
    }
    record.recRole = {7};
    ASSERT_NE(nullptr, open());
    click(box("CheckBox_g_1", "Panel_target"));
    click(box("CheckBox_g_2", "Panel_target"));
    tap("Button_complete");
    EXPECT_FALSE(editorShown());
    // Boxes g_1 and g_2 are roles 3 and 2. With role 1 left out, the fixed order 3, 1, 2 leaves 3,
    // 2.
    EXPECT_EQ((std::vector<int32_t>{3, 2}), record.recRole);
}

TEST_F(LiveEditBase, AStartedLessonKeepsItsLockedFieldsButNotItsReplayAndDuration) {
    // A lesson counts as started here when it is no longer a draft and its state is 2. The stored
    // start lets completion pass without setting one.
    record.isDraft = false;
    record.liveState = 2;
    record.beginT = 1800000000;
    record.endT = 1800003600;
    ASSERT_NE(nullptr, open());
    EXPECT_FALSE(edit("Panel_course")->inputEnabled);
    EXPECT_FALSE(edit("Panel_live_fare")->inputEnabled);
    EXPECT_FALSE(edit("Panel_teacher_name")->inputEnabled);
    CLCCheckButton* role = box("CheckBox_g_1", "Panel_target");
    // The empty role list opened this box ticked; a click on a locked box must leave it so.
    click(role);
    EXPECT_TRUE(role->checked);
    CLCCheckButton* replay = box("CheckBox_36", "Panel_back");
    click(replay);
    harness.step();
    // The replay price row is made by the switch, so it can be looked up only after the click and
    // a step.
    ASSERT_NE(nullptr, edit("Panel_back_fare"));
    EXPECT_TRUE(edit("Panel_back_fare")->inputEnabled);
    edit("Panel_back_fare")->SetPlainText("3");
    tap("Button_complete");
    EXPECT_FALSE(editorShown());
    EXPECT_TRUE(record.isReview);
    EXPECT_EQ(300, record.reviewPrice);
    EXPECT_EQ(1250, record.livePrice);
}

TEST_F(LiveEditBase, ATeacherNameTypedOnceIsOfferedForTheNextLesson) {
    record.beginT = 1800000000;
    record.endT = 1800003600;
    ASSERT_NE(nullptr, open());
    edit("Panel_teacher_name")->SetPlainText("Ms Li");
    tap("Button_complete");
    ASSERT_FALSE(editorShown());

    vqLiveItemInfo other;
    other.liveType = 4;
    other.isDraft = true;
    // The record now holds a fresh series without a teacher, so the name shown next cannot come
    // from the lesson and must have been remembered from the earlier completion.
    std::swap(record, other);
    ASSERT_NE(nullptr, open());
    EXPECT_EQ(std::string("Ms Li"), edit("Panel_teacher_name")->GetText());
    close();
    // A lesson's own teacher wins.
    record.teacherName = "Mr Wang";
    ASSERT_NE(nullptr, open());
    EXPECT_EQ(std::string("Mr Wang"), edit("Panel_teacher_name")->GetText());
}

// The cover goes through removal and replacement twice, once left with return and once completed;
// only the second may change record.img.
TEST_F(LiveEditBase, TheCoverIsPickedClearedAndWrittenOnlyOnCompletion) {
    record.img = "https://cdn.example/cover.jpg";
    vqLiveEditBaseScene* screen = open();
    ASSERT_NE(nullptr, screen);
    tap("Panel_cover");
    EXPECT_EQ((std::vector<std::string>{"Remove the picture", "Pictures", "Take a photo"}), menuTexts());
    tap(menu()->GetItemButtons()[0]);
    // The menu takes several steps to close, and the next tap on the row has to find it gone.
    ASSERT_TRUE(harness.stepUntil([&] { return menu() == nullptr; }));
    EXPECT_EQ(std::string::npos, static_cast<CLCImage*>(named("Image_64"))->path.find("cover.jpg"));
    // With no cover there is nothing to remove; the pick fills it again.
    tap("Panel_cover");
    EXPECT_EQ((std::vector<std::string>{"Pictures", "Take a photo"}), menuTexts());
    tap(menu()->GetCancelButton());
    // Hands over the picked file directly, in place of a file chooser. The call does not name a
    // row: after the cover row's menu the file becomes the cover, and after the teacher row's menu
    // it becomes the teacher picture.
    screen->OnReturnFile("up/new-cover.jpg", 640, 360);
    tap("return");
    EXPECT_EQ("https://cdn.example/cover.jpg", record.img);

    screen = open();
    tap("Panel_cover");
    tap(menu()->GetCancelButton());
    screen->OnReturnFile("up/new-cover.jpg", 640, 360);
    completeWithAStart();
    EXPECT_FALSE(editorShown());
    EXPECT_EQ("up/new-cover.jpg", record.img);
}

// The add row and the picture row exclude each other: Panel_teacher_tx is shown while there is no
// picture, and Panel_71 takes its place once one has arrived.
TEST_F(LiveEditBase, ATeacherPictureReplacesTheAddRowAndIsOfferedForTheNextLesson) {
    vqLiveEditBaseScene* screen = open();
    ASSERT_NE(nullptr, screen);
    EXPECT_NE(nullptr, named("Panel_teacher_tx"));
    EXPECT_EQ(nullptr, named("Panel_71"));
    tap("Panel_teacher_tx");
    ASSERT_NE(nullptr, menu());
    tap(menu()->GetCancelButton());
    ASSERT_TRUE(harness.stepUntil([&] { return menu() == nullptr; }));
    cocos2d::CCSize clip;
    // The teacher picture is cut square, so width and height must agree; the check for a positive
    // width keeps an unset size of zero from passing.
    screen->GetClipSize(&clip);
    EXPECT_GT(clip.width, 0);
    EXPECT_EQ(clip.width, clip.height);
    screen->OnReturnFile("up/li.png", 200, 200);
    harness.step();
    EXPECT_EQ(nullptr, named("Panel_teacher_tx"));
    ASSERT_NE(nullptr, named("Panel_71"));
    completeWithAStart();
    ASSERT_FALSE(editorShown());
    EXPECT_EQ("up/li.png", record.headImg);

    vqLiveItemInfo other;
    other.liveType = 4;
    other.isDraft = true;
    // As with the teacher's name, a fresh lesson without a picture of its own shows that the
    // picture was remembered outside the record.
    std::swap(record, other);
    ASSERT_NE(nullptr, open());
    EXPECT_EQ("up/li.png", static_cast<CLCImage*>(named("Image_63"))->path);
}

TEST_F(LiveEditBase, AStartedLessonOffersNoPicturesOrChoices) {
    // Catches requests for the receiver range selector, which would show up neither as a menu nor
    // as a new scene. The three checks together cover the ways in which these rows could open
    // something.
    vqtest::RecordingClassTools tools;
    record.isDraft = false;
    record.liveState = 2;
    ASSERT_NE(nullptr, open());
    for (const char* row :
         {"Panel_cover", "Panel_teacher_tx", "Panel_live_scope", "Panel_age", "Panel_subject"}) {
        tap(row);
        EXPECT_EQ(nullptr, menu()) << row;
        EXPECT_TRUE(editorShown()) << row;
    }
    EXPECT_TRUE(tools.rangeSelectors.empty());
}

TEST_F(LiveEditBase, GradesAndSubjectComeFromTheFilterTextsAndAreWritten) {
    // Index 1 holds the grades and index 2 the subjects. The entry with id -1 is left out of the
    // picker, as the loaded items below show.
    hub->filterTexts[1] = {{-1, "All"}, {7, "Grade 7"}, {8, "Grade 8"}};
    hub->filterTexts[2] = {{2, "Maths"}, {3, "Art"}};
    // Grade 99 has no text, so the row shows only "Grade 8" and the picker has no item for it.
    record.grade = {8, 99};
    record.subject = 3;
    vqLiveEditBaseScene* screen = open();
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(std::string("Grade 8"), edit("Panel_age")->GetText());
    EXPECT_EQ(std::string("Art"), edit("Panel_subject")->GetText());

    tap("Panel_age");
    cocos2d::CCScene* pickerScene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    ASSERT_NE(nullptr, pickerScene);
    auto* picker = static_cast<vqPickerScene*>(pickerScene->getUserData());
    ASSERT_NE(nullptr, dynamic_cast<vqPickerScene*>(picker));
    // One screen serves both pickers, and the row tapped last decides the answer: several grades
    // may be chosen, but one subject.
    EXPECT_FALSE(screen->isSingleSelect());
    cocos2d::CCArray* items = cocos2d::CCArray::create();
    screen->loadItems(picker, 0, 0, items);
    std::vector<std::pair<int, int>> loaded;  // id, flags
    for (unsigned i = 0; i < items->count(); ++i) {
        auto* item = static_cast<vqPickerObject*>(items->objectAtIndex(i));
        loaded.emplace_back(item->id, item->flags);
    }
    // Flag 1 marks what is already chosen, here grade 8 from the record; grade 7 is offered
    // unmarked.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{7, 0}, {8, 1}}), loaded);
    // The test plays the picker's part: it reports the choice to the editor and then pops the
    // picker scene itself. The editor stays alive beneath, so screen can still be used.
    screen->onSelected(picker, {7, 8});
    cocos2d::CCDirector::sharedDirector()->popScene();
    ASSERT_TRUE(harness.stepUntil([&] { return editorShown(); }));
    EXPECT_EQ(std::string("Grade 7, Grade 8"), edit("Panel_age")->GetText());

    tap("Panel_subject");
    EXPECT_TRUE(screen->isSingleSelect());
    ASSERT_TRUE(harness.stepUntil([&] { return !editorShown(); }));
    // An empty choice clears the subject: the row's text becomes empty and completion writes -1.
    screen->onSelected(nullptr, {});
    cocos2d::CCDirector::sharedDirector()->popScene();
    ASSERT_TRUE(harness.stepUntil([&] { return editorShown(); }));
    EXPECT_EQ(std::string(), edit("Panel_subject")->GetText());
    completeWithAStart();
    ASSERT_FALSE(editorShown());
    EXPECT_EQ((std::vector<int32_t>{7, 8}), record.grade);
    EXPECT_EQ(-1, record.subject);
}

TEST_F(LiveEditBase, TheReceiverRangeOpensWithTheStoredOneAndIsWrittenInTheRecordsOrder) {
    vqtest::RecordingClassTools tools;
    record.liveType = 2;
    // Type 100 is read into the areas. The row lists the area before the others although it is
    // stored last, so the text does not follow the stored order.
    record.scope = R"({"rec_range":[{"rec_type":2,"rec_list":[501,502]},{"rec_type":100,"rec_list":[1]}]})";
    ASSERT_NE(nullptr, open());
    EXPECT_EQ(std::string("a1;z501;z502"), edit("Panel_live_scope")->GetText());
    tap("Panel_live_scope");
    ASSERT_EQ(1u, tools.rangeSelectors.size());
    EXPECT_EQ((std::vector<int>{1}), tools.rangeSelectors[0].current.areaIds);
    EXPECT_TRUE(tools.rangeSelectors[0].withUsers);  // a meeting may invite single users
    EXPECT_EQ(1068, tools.rangeSelectors[0].appId);
    GroupSelectorRange chosen;
    chosen.userIds = {9};
    chosen.schoolIds = {4};
    // Answers the selector that the tap opened. The row is updated at once, but the record's scope
    // waits for completion.
    tools.ChooseRange(chosen);
    EXPECT_EQ(std::string("s4;u9"), edit("Panel_live_scope")->GetText());
    completeWithAStart();
    ASSERT_FALSE(editorShown());
    // Schools are written as type 4 ahead of users as type 1, although the test filled in the
    // users first.
    EXPECT_EQ(R"({"rec_range":[{"rec_type":4,"rec_list":[4]},{"rec_type":1,"rec_list":[9]}]})", record.scope);

    ASSERT_NE(nullptr, open());
    tap("Panel_live_scope");
    // An empty choice is saved as an empty string, not as JSON with an empty list.
    tools.ChooseRange({});
    completeWithAStart();
    EXPECT_EQ("", record.scope);
}

// Text that does not parse, or a range that is not an array, gives an empty range. An unknown type
// such as 3 is skipped without losing the entries after it, and repeated entries of one type are
// joined in order, so [1] and [2] become {1, 2}.
TEST(LiveScope, ReadsOnlyWhatParsesAndKnownTypes) {
    const struct {
        const char* scope;
        GroupSelectorRange range;
    } cases[] = {
        {"", {}},
        {"not json", {}},
        {R"({"rec_range":7})", {}},
        {R"({"rec_range":[{"rec_type":3,"rec_list":[5]},{"rec_type":1,"rec_list":[6,7]}]})",
         {{}, {}, {}, {6, 7}}},
        {R"({"rec_range":[{"rec_type":4,"rec_list":[1]},{"rec_type":4,"rec_list":[2]}]})",
         {{}, {1, 2}, {}, {}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.range, vqLiveVideoV2::ReadLiveScope(c.scope)) << c.scope;
}

// Only a supervisor without the patrol permission may have a course or meeting play a recording; the
// address row follows the switch, and a recording without an address is none.
TEST_F(LiveEditBase, SupervisorsSwitchALessonToARecordingWithItsAddress) {
    using vqLiveVideoV2::vqLiveVisitFlags;
    // Both flags and the type must agree: only supervising without patrol permission, on type 1 or
    // 2, brings the two rows up.
    const struct {
        bool supervising;
        bool patrol;
        int type;
        bool offered;
    } cases[] = {{false, false, 1, false},
                 {true, true, 1, false},
                 {true, false, 4, false},
                 {true, false, 1, true},
                 {true, false, 2, true}};
    for (const auto& c : cases) {
        vqLiveVisitFlags::SetSupervising(c.supervising);
        vqLiveVisitFlags::SetPatrolPermission(c.patrol);
        record.liveType = c.type;
        // The recording is stored in each case, so a missing row comes from the permissions or the
        // type and not from a lack of data.
        record.isRec = true;
        record.recUrl = "rtmp://old/rec";
        ASSERT_NE(nullptr, open());
        // The rows must be scrolled into view before their absence means anything, as the list
        // does not make them earlier.
        showEnd();
        EXPECT_EQ(c.offered, named("Panel_live_free") != nullptr) << c.type << c.supervising << c.patrol;
        EXPECT_EQ(c.offered, named("Panel_other_host") != nullptr) << c.type << c.supervising << c.patrol;
        close();
    }
    vqLiveVisitFlags::SetSupervising(true);
    vqLiveVisitFlags::SetPatrolPermission(false);
    record.liveType = 1;
    ASSERT_NE(nullptr, open());
    showEnd();
    // The rows at the end are in view: the completion is clicked as the button reports it.
    const auto complete = [&] {
        running()->timeRange()->begin = 1800000000;
        click(dynamic_cast<CLCBase*>(named("Button_complete")));
    };
    CLCCheckButton* recording = box("CheckBox_36", "Panel_live_free");
    ASSERT_NE(nullptr, recording);
    EXPECT_TRUE(recording->checked);
    EXPECT_EQ(std::string("rtmp://old/rec"), edit("Panel_other_host")->GetText());
    // Switching off removes the address row and forgets its text; switching on again brings back
    // an empty field and not the old address.
    click(recording);
    EXPECT_EQ(nullptr, named("Panel_other_host"));
    clock.advance(1000);
    click(recording);
    showEnd();
    ASSERT_NE(nullptr, named("Panel_other_host"));
    EXPECT_EQ(std::string(), edit("Panel_other_host")->GetText()) << "a new address starts empty";
    // The switch is on but the address is empty, so completion saves the lesson without a
    // recording.
    complete();
    ASSERT_FALSE(editorShown());
    EXPECT_FALSE(record.isRec) << "a recording without an address";
    EXPECT_EQ("", record.recUrl);

    ASSERT_NE(nullptr, open());
    showEnd();
    click(box("CheckBox_36", "Panel_live_free"));
    // Ticking the switch adds the address row at the end of the list, so the list is scrolled
    // again to have that row made.
    showEnd();
    edit("Panel_other_host")->SetPlainText("http://demo/rec.mp4");
    complete();
    ASSERT_FALSE(editorShown());
    EXPECT_TRUE(record.isRec);
    EXPECT_EQ("http://demo/rec.mp4", record.recUrl);
    // The flags are static and outlive the fixture, so supervising is turned off again for the
    // tests that follow.
    vqLiveVisitFlags::SetSupervising(false);
}

// A supervisor picks the recording on this computer with the address row's arrow: the video's length
// (30 minutes) fills the duration, which can no longer be typed, and the record names the video by its
// resource name and keeps the file for the upload.
TEST_F(LiveEditBase, APickedRecordingGivesTheDurationAndIsNamedByItsResourceName) {
    using vqLiveVideoV2::vqLiveVisitFlags;
    vqtest::ScriptedVideoPlayers players;
    // Registers the scripted player for the length of the test. It is declared after players and
    // therefore goes first, so the registration does not outlast the object it refers to.
    vqtest::ScopedService<vqVideoPlayerServices> playersRegistered{players};
    players.state.duration = 1800;
    vqLiveVisitFlags::SetSupervising(true);
    vqLiveVisitFlags::SetPatrolPermission(false);
    record.isRec = true;
    record.recUrl = "rtmp://old/rec";
    vqLiveEditBaseScene* screen = open();
    ASSERT_NE(nullptr, screen);
    showEnd();
    EXPECT_TRUE(named("Image_14", named("Panel_other_host"))->isVisible()) << "the pick's arrow";
    const std::string file = (harness.home().root() / "lesson.mp4").string();
    // The temporary stream is closed at the end of the statement, so the whole file is on disk
    // before the editor is given its path. The bytes are no real video; the length comes from the
    // scripted player.
    std::ofstream(file, std::ios::binary) << std::string(4096, 'v');
    screen->OnReturnVideoFile(file.c_str());
    showEnd();
    ASSERT_NE(nullptr, screen->video());
    // The resource name arrives some steps after the pick, and until then the row still shows the
    // old address.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return edit("Panel_other_host")->GetText() != std::string("rtmp://old/rec"); }));
    const std::string name = screen->video()->rsc;
    EXPECT_EQ(".mp4", name.substr(name.size() - 4));
    EXPECT_EQ(name, std::string(edit("Panel_other_host")->GetText()));
    screen->timeRange()->begin = 1800000000;
    click(dynamic_cast<CLCBase*>(named("Button_complete")));
    ASSERT_FALSE(editorShown());
    // A video of 1800 seconds is 30 minutes, and the lesson is given 31, one minute more than the
    // video.
    EXPECT_EQ(31 * 60, record.endT - record.beginT);
    EXPECT_TRUE(record.isRec);
    EXPECT_EQ(name, record.recUrl);
    // recUrl carries the resource name while recLocal keeps the full path on this computer.
    EXPECT_EQ(file, record.recLocal);

    // A typed address replaces the picked file.
    ASSERT_NE(nullptr, open());
    showEnd();
    // The row opened with the resource name of the picked video. Typing another address breaks the
    // link to the file, so completion must empty recLocal as well as replace recUrl.
    edit("Panel_other_host")->SetPlainText("http://demo/rec.mp4");
    running()->timeRange()->begin = 1800000000;
    click(dynamic_cast<CLCBase*>(named("Button_complete")));
    ASSERT_FALSE(editorShown());
    EXPECT_EQ("http://demo/rec.mp4", record.recUrl);
    EXPECT_EQ("", record.recLocal);
    vqLiveVisitFlags::SetSupervising(false);
}

}  // namespace
