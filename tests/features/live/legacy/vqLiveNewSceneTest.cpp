/*
 * Tests the first design's release checks on bare records, then the screen that edits a lesson or,
 * opened without a record, offers the user's own lists. The fixture registers the screen with the
 * shared factory and opens it there, passing the hub that also holds the working record, the
 * drafts and the create rights. What a test changes in the hub or its working record is thus what
 * the open screen works on, and results are read back from the hub, the dialogs and the recorded
 * requests.
 */
#include "features/live/legacy/vqLiveNewScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/legacy/vqLegacyLiveScreens.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveEditIntroduceScene.h"
#include "features/live/legacy/vqLiveHomeScene.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "features/live/legacy/vqLiveReleaseChecks.h"
#include "tests/features/live/legacy/LegacyLiveFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A course with everything the checks ask for.
vqLiveItemInfo* Complete(int type = vqLiveItemInfo::kCourse) {
    // Callers copy the record out instead of keeping this pointer, so each can spoil its own copy.
    vqLiveItemInfo* record = vqLiveItemInfo::create();
    record->liveType = type;
    record->name = "Tides";
    record->beginT = 1800003600;
    record->scope = R"({"rec_range":[{"rec_type":4,"rec_list":[12]}]})";
    // 0 is a valid price, a free course; the checks take -1 as no price set.
    record->livePrice = 0;
    record->teacherName = "Li";
    record->headImg = "/tmp/li.png";
    record->grade = {7};
    record->subject = 2;
    record->recRole = {1};
    return record;
}

TEST(LegacyLiveReleaseChecks, StopAtTheFirstMissingPartInTheirOrderAndPassAMeetingWithoutCourseParts) {
    struct Case {
        const char* what;
        std::function<void(vqLiveItemInfo*)> change;
        const char* failure;
    };
    // An empty failure means the record passes. Two cases spoil two parts at once to prove the
    // order: without name and start the name is reported, without price and teacher the price. A
    // range must be JSON and also hold its "rec_range" array.
    const Case cases[] = {
        {"complete", [](vqLiveItemInfo*) {}, ""},
        {"no name, no start",
         [](vqLiveItemInfo* r) {
             r->name.clear();
             r->beginT = 0;
         },
         "@msg_livevideo_noname_course"},
        {"no start", [](vqLiveItemInfo* r) { r->beginT = 0; }, "@msg_livevideo_notime"},
        {"range not JSON", [](vqLiveItemInfo* r) { r->scope = "{rec_range"; }, "@msg_livevideo_noscope"},
        {"range without its array", [](vqLiveItemInfo* r) { r->scope = R"({"other":1})"; },
         "@msg_livevideo_noscope"},
        {"no price",
         [](vqLiveItemInfo* r) {
             r->livePrice = -1;
             r->teacherName.clear();
         },
         "@msg_livevideo_noprice"},
        {"no teacher", [](vqLiveItemInfo* r) { r->teacherName.clear(); }, "@msg_livevideo_noteachername"},
        {"no picture", [](vqLiveItemInfo* r) { r->headImg.clear(); }, "@msg_livevideo_noteacherimage"},
        {"no grade", [](vqLiveItemInfo* r) { r->grade.clear(); }, "@msg_livevideo_nograde"},
        {"no subject", [](vqLiveItemInfo* r) { r->subject = -1; }, "@msg_livevideo_nosubject"},
        {"no roles", [](vqLiveItemInfo* r) { r->recRole.clear(); }, "@msg_livevideo_novisible"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one case's missing part can't cause the next one's
        // failure.
        vqLiveItemInfo course;
        course = *Complete();
        c.change(&course);
        EXPECT_EQ(c.failure, CheckLegacyLiveBeforeRelease(course)) << c.what;
    }
    // Lacks every part that failed a course from the price onwards and still passes. The name
    // stays required, with a message of its own for meetings.
    vqLiveItemInfo meeting;
    meeting = *Complete(vqLiveItemInfo::kMeeting);
    meeting.livePrice = -1;
    meeting.teacherName.clear();
    meeting.headImg.clear();
    meeting.grade.clear();
    meeting.subject = -1;
    meeting.recRole.clear();
    EXPECT_EQ("", CheckLegacyLiveBeforeRelease(meeting));
    meeting.name.clear();
    EXPECT_EQ("@msg_livevideo_noname_meeting", CheckLegacyLiveBeforeRelease(meeting));
}

class LegacyLiveNew : public live_test::LegacyLiveFixture {
protected:
    void SetUp() override {
        // If the base setup fails fatally, this returns at once instead of going on with a
        // half-made harness.
        ASSERT_NO_FATAL_FAILURE(LegacyLiveFixture::SetUp());
        runScene();
        hub = new vqLiveData();
        // Must come before open(), which gets its screen from the factory registered here.
        vqLiveNewScene::Register();
        // Each list that a home screen may ask for is answered as empty, so opening one needs no
        // data of its own.
        for (const char* list : {"livelist", "meetinglist", "mylivelist", "usermeetinglist"})
            answer(list, R"({"c":200,"v":{"v1":[]}})");
    }
    void TearDown() override {
        // The screens were given the hub as a plain pointer, so they go first: the pop takes
        // effect in the following frames, hence the steps. Only then are the factory removed and
        // the hub released.
        cocos2d::CCDirector::sharedDirector()->popToRootScene();
        harness.steps(2);
        SetLegacyLiveScreenFactory(vqLegacyLiveScreen::NewLesson, nullptr);
        hub->release();
        LegacyLiveFixture::TearDown();
    }
    // A null record opens the menu of own lists, any other the editor for that record. A failed
    // creation returns null, which the caller's ASSERT turns into the end of the test.
    vqLiveNewScene* open(vqLiveItemInfo* record) {
        cocos2d::CCScene* scene = CreateLegacyLiveScreen(vqLegacyLiveScreen::NewLesson, hub, record, 0);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        // The scene is only the container; the screen object hangs on it as its user object. The
        // cast is unchecked and relies on the NewLesson factory having made the scene.
        return static_cast<vqLiveNewScene*>(scene->getUserObject());
    }
    template <class Screen>
    Screen* runningScreen() {
        return dynamic_cast<Screen*>(
            cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject());
    }

    vqLiveData* hub = nullptr;
};

TEST_F(LegacyLiveNew, TheOwnListsMenuOffersTheCreatedListsByRightsAndOpensTheirHome) {
    vqLiveNewScene* menu = open(nullptr);
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ((std::vector<int>{7, 8}), menu->rowKinds());
    EXPECT_EQ(nullptr, named("Button_preview", menu));
    EXPECT_EQ(nullptr, named("Button_draft", menu));
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(2);

    // Rights are set while no menu is open, and the menu is then opened anew; rows 9 and 10 appear
    // only with them.
    hub->canCreateLive = true;
    hub->canCreateMeeting = true;
    menu = open(nullptr);
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ((std::vector<int>{7, 8, 9, 10}), menu->rowKinds());
    ASSERT_EQ(4u, menu->rows().size());
    menu->onRowClicked(10);
    harness.step();
    vqLiveHomeScene* home = runningScreen<vqLiveHomeScene>();
    ASSERT_NE(nullptr, home);
    // The home screen's request isn't there right after the click, so frames are stepped until one
    // is recorded.
    ASSERT_TRUE(harness.stepUntil([&] { return !recordedCalls().empty(); }));
    EXPECT_EQ("usermeetinglist", recordedCalls().back().method) << "the meetings the user created";
}

TEST_F(LegacyLiveNew, AMeetingDraftIsCheckedThenSavedWithADefaultCover) {
    // The screen edits the hub's working copy, as the create menu and the cells hand it over.
    vqLiveItemInfo* draft = &hub->workingRecord;
    *draft = *Complete(vqLiveItemInfo::kMeeting);
    draft->isDraft = true;
    draft->name.clear();
    vqLiveNewScene* screen = open(draft);
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ((std::vector<int>{4, 5, 6}), screen->rowKinds());
    EXPECT_NE(nullptr, named("Panel_109", screen)) << "the meeting's section";
    // The first try must fail on the name alone and leave no draft behind.
    click(CLCBase::AsControl(named("Button_draft", screen)));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("@msg_livevideo_noname_meeting", dialogs.boxes.back().text);
    EXPECT_TRUE(hub->drafts().empty());

    // Written straight into the hub's record while the screen stays open, so the second tap checks
    // the new name without a reload.
    draft->name = "Staff meeting";
    click(CLCBase::AsControl(named("Button_draft", screen)));
    EXPECT_EQ("@msg_livevideo_savemeeting_draft_success", dialogs.boxes.back().text);
    ASSERT_EQ(1u, hub->drafts().size());
    EXPECT_EQ("Staff meeting", hub->drafts()[0]->name);
    EXPECT_TRUE(hub->drafts()[0]->isMeeting());
    // Complete() sets the teacher's picture but no cover, so a filled img can only come from
    // saving.
    EXPECT_FALSE(hub->drafts()[0]->img.empty()) << "a default cover";
    EXPECT_TRUE(hub->listDirty);
}

TEST_F(LegacyLiveNew, APublishedCourseIsReadAgainAndOffersOnlyThePreview) {
    vqLiveItemInfo* course = &hub->workingRecord;
    *course = *Complete();
    course->id = "L9";
    // The record has an id and isn't a draft, so the screen asks the server for it before building
    // its rows.
    answer("getLiveinfo", R"({"c":200,"v":{"v1":{"basic_tag":{"id":"L9","name":"Tides","live_state":1}}}})");
    vqLiveNewScene* screen = open(course);
    ASSERT_NE(nullptr, screen);
    // The rows appear only once the reply is in; checking them right after open() would find none.
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->rows().empty(); }));
    EXPECT_EQ("getLiveinfo", recordedCalls().front().method);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), screen->rowKinds());
    EXPECT_NE(nullptr, named("Button_preview", screen));
    EXPECT_EQ(nullptr, named("Button_draft", screen));
    // Drops earlier dialogs, so the last check sees only what the row click causes.
    dialogs.boxes.clear();
    screen->onRowClicked(vqLiveNewScene::kIntroduction);
    harness.step();
    EXPECT_NE(nullptr, runningScreen<vqLiveEditIntroduceScene>()) << "every row opens its editor";
    EXPECT_TRUE(dialogs.boxes.empty());
}

}  // namespace
