/*
 * Opens the new-lesson screen on the hub's single working record, or on no record for the user's
 * own menu, and checks its rows, the editors behind them and its preview and draft buttons.
 * `draft` and `completeCourse` prepare the record, `open` pushes the screen, `press` and `tap` act
 * on it, and `running` tells which screen is in front afterwards. Previews do not open a real
 * detail screen: a replaced factory notes the mode and returns an empty scene. Since every record
 * is the same object, preparing a new one wipes the one before.
 */
#include "features/live/vqLiveNewScene.h"

#include "app/public/vqAppFolders.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveEditBaseScene.h"
#include "features/live/vqLiveEditExtraScene.h"
#include "features/live/vqLiveEditIntroduceScene.h"
#include "features/live/vqLiveEditSeriesListScene.h"
#include "features/live/vqLiveHomeScene.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLiveItemListView.h"
#include "features/live/vqLiveScreens.h"
#include "features/live/vqLiveVisitFlags.h"
#include "tests/features/live/LiveFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using vqLiveVideoV2::vqLiveHomeScene;
using vqLiveVideoV2::vqLiveItemInfo;
using vqLiveVideoV2::vqLiveNewScene;
using vqLiveVideoV2::vqLiveScreen;

namespace {

constexpr int64_t kTomorrow = 4102444800;  // 2100-01-01, always ahead of the local clock

class LiveNewScreen : public live_test::LiveFixture {
protected:
    // A scene has to be running underneath before a test pushes its own, because popping the last
    // scene on the stack ends the director.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LiveFixture::SetUp());
        runScene();
        hub = new vqLiveVideoV2::vqLiveData();
        vqLiveVideoV2::SetLiveScreenFactory(vqLiveScreen::Detail,
                                            [this](auto*, vqLiveItemInfo* record, int mode) {
                                                previews.push_back(mode);
                                                // The preview must work on the hub's own record, not
                                                // on a copy, so the addresses are compared.
                                                EXPECT_EQ(&hub->workingRecord, record);
                                                return cocos2d::CCScene::create();
                                            });
    }
    void TearDown() override {
        // The factory holds a pointer to this fixture, so it has to be removed before the fixture
        // is gone. The supervising flag is global as well and would carry over into the next test.
        vqLiveVideoV2::SetLiveScreenFactory(vqLiveScreen::Detail, nullptr);
        vqLiveVideoV2::vqLiveVisitFlags::SetSupervising(false);
        hub->release();
        LiveFixture::TearDown();
    }
    // A new lesson of that kind, as the create menu starts one.
    vqLiveItemInfo* draft(int type) {
        vqLiveItemInfo& record = hub->workingRecord;
        record.reset();
        record.liveType = type;
        record.isDraft = true;
        return &record;
    }
    // A course that passes the checks before release.
    vqLiveItemInfo* completeCourse() { return complete(draft(1)); }
    static vqLiveItemInfo* complete(vqLiveItemInfo* record) {
        return live_test::MakeReleasable(record, kTomorrow);
    }
    void press(const char* button) { click(static_cast<CLCBase*>(named(button))); }
    // Hands back the screen behind the scene, which the scene keeps as its user object. A null
    // record opens the menu of the user's own lessons.
    vqLiveNewScene* open(vqLiveItemInfo* record) {
        cocos2d::CCScene* scene = vqLiveNewScene::scene(hub, record);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return static_cast<vqLiveNewScene*>(scene->getUserObject());
    }
    // Gives null when another kind of screen is in front, and also when the running scene has no
    // screen attached, such as the empty one made for a preview.
    template <class Screen>
    Screen* running() {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
    }

    vqLiveVideoV2::vqLiveData* hub = nullptr;
    std::vector<int> previews;
};

TEST_F(LiveNewScreen, RowsFollowTheKindOfLessonAndTheUsersRights) {
    // The kind of lesson alone decides the rows of an editor, and a kind that is not known gets
    // none. In the menu the rights add rows: 9 for lessons, 10 for meetings. Supervising adds both
    // even when the user has neither right.
    struct Case {
        const char* what;
        int type;  // 0: the menu of the user's own lessons
        bool supervising;
        bool canCreateLive;
        bool canCreateMeeting;
        std::vector<int> rows;
        bool meetingSection;
    };
    const Case cases[] = {
        {"course", 1, false, true, true, {0, 1, 2, 3, 11}, false},
        {"meeting", vqLiveItemInfo::kMeeting, false, true, true, {4, 5, 6}, true},
        {"series", vqLiveItemInfo::kSeries, false, true, true, {14, 13, 1, 2, 3, 11}, false},
        {"unknown kind", 7, false, true, true, {}, false},
        {"menu without rights", 0, false, false, false, {15, 8}, false},
        {"menu of a course maker", 0, false, true, false, {15, 8, 9}, false},
        {"menu of a meeting maker", 0, false, false, true, {15, 8, 10}, false},
        {"menu while supervising", 0, true, false, false, {15, 8, 9, 10}, false},
    };
    for (const Case& c : cases) {
        hub->canCreateLive = c.canCreateLive;
        hub->canCreateMeeting = c.canCreateMeeting;
        vqLiveVideoV2::vqLiveVisitFlags::SetSupervising(c.supervising);
        vqLiveNewScene* screen = open(c.type == 0 ? nullptr : draft(c.type));
        ASSERT_NE(nullptr, screen) << c.what;
        EXPECT_EQ(c.rows, screen->rowKinds()) << c.what;
        // The kinds and the row widgets are kept in two lists, which must have the same length,
        // since the tests below pick a row by its place.
        ASSERT_EQ(c.rows.size(), screen->rows().size()) << c.what;
        EXPECT_EQ(c.meetingSection, named("Panel_109") != nullptr) << c.what;
        EXPECT_NE(nullptr, named("Panel_38")) << c.what;
        EXPECT_EQ(c.type != 0, named("Panel_release") != nullptr) << c.what;
        ASSERT_NE(nullptr, named("Label_39")) << c.what;
        EXPECT_EQ(c.type != 0, named("Label_39")->isVisible()) << c.what << ": the hint on filling in parts";
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

TEST_F(LiveNewScreen, MenuRowsOpenTheUsersOwnLists) {
    hub->canCreateLive = true;
    vqLiveNewScene* screen = open(nullptr);
    ASSERT_NE(nullptr, screen);
    ASSERT_EQ(3u, screen->rows().size());
    // With only the right to make lessons the rows are 15, 8 and 9, so the third one is the entry
    // that this right adds.
    tap(screen->rows()[2]);
    EXPECT_NE(nullptr, running<vqLiveHomeScene>());
}

TEST_F(LiveNewScreen, RowsOpenTheirEditorsOnTheLessonOrSayTheEditorIsMissing) {
    vqLiveNewScene* screen = open(draft(1));
    ASSERT_NE(nullptr, screen);
    ASSERT_EQ(5u, screen->rows().size());
    // The places follow the kinds listed for a course: the second row is kind 1, the last is kind
    // 11 and the first is kind 0. Each editor is popped again, which leaves the same screen in
    // front and its rows usable.
    tap(screen->rows()[1]);
    EXPECT_NE(nullptr, running<vqLiveVideoV2::vqLiveEditIntroduceScene>());
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    EXPECT_EQ("Hosts and aides", static_cast<CLCText*>(screen->rows()[4]->FindByName("Label_53"))->text);
    EXPECT_EQ("Who else hosts", static_cast<CLCText*>(screen->rows()[4]->FindByName("Label_54"))->text);
    tap(screen->rows()[4]);
    EXPECT_NE(nullptr, running<vqLiveVideoV2::vqLiveEditExtraScene>());
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    tap(screen->rows()[0]);
    EXPECT_NE(nullptr, running<vqLiveVideoV2::vqLiveEditBaseScene>());
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();

    // The parts of a series.
    screen = open(draft(4));
    ASSERT_NE(nullptr, screen);
    ASSERT_LT(1u, screen->rows().size());
    // For a series the second row is kind 13, which leads to the list of its parts.
    tap(screen->rows()[1]);
    EXPECT_NE(nullptr, running<vqLiveVideoV2::vqLiveEditSeriesListScene>());
    EXPECT_TRUE(dialogs.boxTexts().empty());
}

TEST_F(LiveNewScreen, APublishedLessonIsReadAgainBeforeItsRowsAndOffersOnlyPreview) {
    answer("getLiveinfo", R"({"c":200,"v":{"v1":{"live_type":1,"basic_tag":{"id":"L1","name":"Physics"}}}})");
    vqLiveItemInfo* record = completeCourse();
    record->id = "L1";
    record->isDraft = false;
    vqLiveNewScene* screen = open(record);
    ASSERT_NE(nullptr, screen);
    // A published lesson shows no rows until the server has answered. Its stored copy may be out
    // of date, as the name that changes to "Physics" shows.
    EXPECT_TRUE(screen->rows().empty());
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->rows().empty(); }));
    EXPECT_EQ("Physics", record->name);
    // The answer held only the kind, id and name, so the record is filled in again to pass the
    // checks that run before a preview.
    complete(record);
    EXPECT_EQ(nullptr, named("Button_draft"));
    // Centred between the preview's own place and the draft button's.
    ASSERT_NE(nullptr, named("Button_preview"));
    EXPECT_FLOAT_EQ(300.0F, named("Button_preview")->getPositionX());
    press("Button_preview");
    EXPECT_EQ(std::vector<std::string>{}, dialogs.boxTexts());
    EXPECT_EQ(std::vector<int>{1}, previews);
}

TEST_F(LiveNewScreen, ALessonTheServerNoLongerHasClosesTheScreen) {
    answer("getLiveinfo", R"({"c":404,"msg":"gone"})");
    vqLiveItemInfo* record = completeCourse();
    record->id = "L1";
    record->isDraft = false;
    vqLiveNewScene* screen = open(record);
    ASSERT_NE(nullptr, screen);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ("@msg_livevideo_idnotfound", dialogs.boxes.back().text);
    // The button is still there behind the message, but it must not open a preview of a lesson
    // that no longer exists.
    press("Button_preview");
    EXPECT_TRUE(previews.empty());
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveNewScene>() == nullptr; }));
}

TEST_F(LiveNewScreen, PreviewChecksTheLessonFirstAndRefusesABlacklistedUser) {
    vqLiveItemInfo* record = completeCourse();
    // Everything else in the record is complete, so the missing name is the one thing that can be
    // refused.
    record->name.clear();
    ASSERT_NE(nullptr, open(record));
    press("Button_preview");
    EXPECT_EQ(std::vector<std::string>{"@msg_livevideo_noname_course"}, dialogs.boxTexts());
    EXPECT_TRUE(previews.empty());

    record->name = "Fractions";
    // The name is valid again by now, so the refusal can come only from the blacklist.
    hub->isBlack = true;
    press("Button_preview");
    EXPECT_EQ("@msg_livevideo_isbaned", dialogs.boxes.back().text);
    EXPECT_TRUE(previews.empty());

    hub->isBlack = false;
    press("Button_preview");
    // A single entry: neither of the two refused presses left a preview behind.
    EXPECT_EQ(std::vector<int>{1}, previews);
}

TEST_F(LiveNewScreen, ADraftGetsADefaultCoverOnceAndLeadsToTheDraftTab) {
    vqLiveItemInfo* record = completeCourse();
    ASSERT_NE(nullptr, open(record));
    press("Button_draft");
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("@msg_livevideo_savecourse_draft_success_v2", dialogs.boxes.back().text);
    EXPECT_TRUE(hub->listDirty);
    const std::string cover = record->img;
    ASSERT_FALSE(cover.empty());
    // The copy in the download folder, named by its content.
    EXPECT_EQ(44u, cover.size()) << cover;
    ASSERT_EQ(1u, hub->drafts().size());
    EXPECT_EQ(cover, hub->drafts()[0]->img);

    // OK only closes the box; saving again keeps the cover and the one draft.
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.step();
    EXPECT_NE(nullptr, running<vqLiveNewScene>());
    // The second save must recognise its own draft. It replaces the stored one instead of adding
    // another, and because a cover is already set, no new one is chosen.
    press("Button_draft");
    EXPECT_EQ(cover, record->img);
    ASSERT_EQ(1u, hub->drafts().size());

    // Unlike OK, this answer leaves the screen for the user's created lessons in mode 3, opened on
    // tab 1, where the drafts are.
    dialogs.press(vqtest::DialogAnswer::Continue);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveHomeScene>() != nullptr; }));
    vqLiveHomeScene* home = running<vqLiveHomeScene>();
    EXPECT_EQ(3, home->mode());
    EXPECT_EQ(1, home->tab());
    ASSERT_TRUE(harness.stepUntil([&] { return home->list() && !home->list()->records().empty(); }));
    // The pointers are compared: the list shows the hub's own draft object and not a copy of it.
    EXPECT_EQ(hub->drafts()[0], home->list()->records()[0]);
    // The created lessons took the new-lesson screen's place.
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    EXPECT_EQ(nullptr, running<vqLiveNewScene>());
}

TEST_F(LiveNewScreen, ADraftThatFailsItsChecksIsNotSaved) {
    vqLiveItemInfo* record = completeCourse();
    // The scope has to be readable JSON, and text that is not counts the same as no scope at all.
    record->scope = "not json";
    ASSERT_NE(nullptr, open(record));
    press("Button_draft");
    EXPECT_EQ(std::vector<std::string>{"@msg_livevideo_noscope"}, dialogs.boxTexts());
    EXPECT_TRUE(hub->drafts().empty());
    // The checks run before the default cover is chosen, so a refused draft leaves the record as
    // it was.
    EXPECT_TRUE(record->img.empty());
}

TEST_F(LiveNewScreen, ADraftThatCannotBeWrittenSaysSo) {
    // A folder where the file should be cannot be replaced by it.
    std::filesystem::create_directories(vqApp::GetUserShareDir() + "/livedraft.dat/blocked");
    ASSERT_NE(nullptr, open(completeCourse()));
    press("Button_draft");
    // The failure is the only message, so the success text must not have been shown before the
    // writing was finished.
    EXPECT_EQ(std::vector<std::string>{"@msg_livevideo_draft_save_failed"}, dialogs.boxTexts());
}

}  // namespace
