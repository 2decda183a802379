#include "features/live/vqLivePublisher.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveDetailScene.h"
#include "features/live/vqLiveHomeScene.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLiveSMSCheck.h"
#include "features/live/vqLiveVisitFlags.h"
#include "testing/ScopedService.h"
#include "tests/features/live/PublishFixture.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using vqLiveVideoV2::vqLiveDetailScene;
using vqLiveVideoV2::vqLiveItemInfo;

namespace {

constexpr int64_t kTomorrow = 2000000000;  // 2033: ahead of the local clock, within the server's times

// The preview of a lesson being made, over the new-lesson screen (a plain scene here).
class LivePublish : public live_test::PublishFixture<live_test::LiveFixture> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PublishFixture::SetUp());
        installTextTables(R"({"RscStrings":{"living_release_text":"Publish"}})");
        hub = new vqLiveVideoV2::vqLiveData();
        below = runScene();
        answer("newlive", R"({"c":200,"v":{"v1":true,"v2":""}})");
        answer("newmeeting", R"({"c":200,"v":{"v1":true,"v2":"Meeting published"}})");
    }
    void TearDown() override {
        vqLiveVideoV2::vqLiveVisitFlags::SetSupervising(false);
        hub->release();
        PublishFixture::TearDown();
    }
    // A course (or the kind given) that passes every check, saved as a draft when asked.
    vqLiveItemInfo* lesson(int type = vqLiveItemInfo::kCourse, bool draft = true) {
        vqLiveItemInfo* record = &hub->workingRecord;
        record->reset();
        live_test::MakeReleasable(record, kTomorrow);
        record->liveType = type;
        record->owner = live_test::kUserId;
        record->img = "/tmp/cover.png";
        record->isDraft = draft;
        if (draft)
            EXPECT_TRUE(hub->saveDraft(record));
        else
            record->id = "L77";
        return record;
    }
    // Pushes the preview of the record and steps a frame.
    void open(vqLiveItemInfo* record) {
        cocos2d::CCScene* scene = vqLiveDetailScene::scene(hub, record, 1);
        ASSERT_NE(nullptr, scene);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        ASSERT_NE(nullptr, bar());
    }
    vqLiveVideoV2::vqLiveHomeScene* landedHome() {
        return PublishFixture::landedHome<vqLiveVideoV2::vqLiveHomeScene>();
    }
    int phonePanelCount() { return static_cast<int>(phonePanels().size()); }

    vqLiveVideoV2::vqLiveData* hub = nullptr;
    cocos2d::CCScene* below = nullptr;
};

// A draft's preview offers draft and publish; a lesson already on the server only publish, centred
// between the two places.
TEST_F(LivePublish, TheBarOffersTheDraftOnlyForLocalLessons) {
    const struct {
        bool draft;
        bool draftButton;
        float releaseX;
    } cases[] = {{true, true, 560}, {false, false, 300}};
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(open(lesson(vqLiveItemInfo::kCourse, c.draft)));
        ASSERT_NE(nullptr, button("Button_release"));
        EXPECT_EQ("Publish", button("Button_release")->title) << c.draft;
        EXPECT_FLOAT_EQ(c.releaseX, button("Button_release")->getPositionX()) << c.draft;
        EXPECT_EQ(c.draftButton, button("Button_draft") != nullptr) << c.draft;
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// A course draft with a picked cover, teacher picture and a local document: the files are uploaded, the
// document registered, the course sent as "newlive"; the draft goes and the user lands on his courses.
TEST_F(LivePublish, ACourseIsUploadedRegisteredAndSentThenItsDraftGoes) {
    vqLiveItemInfo* record = lesson();
    record->attach = {{"/tmp/plan.pdf", "plan.pdf", true}, {"k/server-key", "old.pdf", false}};
    ASSERT_TRUE(hub->saveDraft(record));
    const std::string id = record->id;
    ASSERT_NO_FATAL_FAILURE(open(record));
    release();
    ASSERT_NO_FATAL_FAILURE(expectTheLocalFilesSentAndBothDocumentsRegistered("newlive"));
    std::unique_ptr<vqJson> form = publishedForm();
    EXPECT_FALSE(form->getObject("basic_tag", true)->findNode("id", false)) << "a new lesson has no id";
    EXPECT_EQ(std::string("Fractions"), form->getObject("basic_tag", true)->getString("name", ""));
    EXPECT_EQ(nullptr, live_test::Json(recordedCalls().back().v)->findNode("v2", false));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ("@msg_livevideo_new_success", dialogs.boxes.back().text);
    for (const vqLiveItemInfo* draft : hub->drafts())
        EXPECT_NE(id, draft->id);
    dialogs.press(1000);
    vqLiveVideoV2::vqLiveHomeScene* home = landedHome();
    ASSERT_NE(nullptr, home);
    EXPECT_EQ(3, home->mode()) << "the courses the user created";
    EXPECT_EQ(0, home->tab()) << "the published ones";
    EXPECT_EQ(1, cocos2d::CCDirector::sharedDirector()->getSceneStackCount())
        << "the home took the place of the preview and the new-lesson screen";
}

// A supervisor's recording picked on this computer goes up under its resource name, which the form
// names: no path of this computer is sent.
TEST_F(LivePublish, APickedRecordingIsUploadedAndSentByItsResourceName) {
    vqLiveItemInfo* record = lesson();
    record->isRec = true;
    record->recUrl = "3f2a.mp4";
    record->recLocal = "/tmp/lesson.mp4";
    ASSERT_TRUE(hub->saveDraft(record));
    ASSERT_NO_FATAL_FAILURE(open(record));
    release();
    ASSERT_EQ(1u, batches.started.size());
    EXPECT_EQ((std::vector<std::string>{"/tmp/li.png", "/tmp/cover.png", "3f2a.mp4?local=/tmp/lesson.mp4"}),
              batches.started[0].batch->files);
    batches.Report(3);
    ASSERT_TRUE(waitForMethod("newlive"));
    std::unique_ptr<vqJson> form = publishedForm();
    EXPECT_EQ(std::string("3f2a.mp4"), form->getString("rec_url", ""));
    std::string text;
    form->toString(&text);
    EXPECT_EQ(std::string::npos, text.find("/tmp/lesson.mp4")) << text;
}

// Without courseware nothing is registered and the form names none; a meeting goes as "newmeeting"
// without the course's members, after the phone check, and says what the server said.
TEST_F(LivePublish, AMeetingPassesThePhoneCheckAndSendsNoCourseMembers) {
    vqLiveItemInfo* record = lesson(vqLiveItemInfo::kMeeting);
    ASSERT_NO_FATAL_FAILURE(open(record));
    release();
    ASSERT_NE(nullptr, phonePanel());
    release();
    EXPECT_EQ(1, phonePanelCount()) << "a second tap stacked a second check";
    EXPECT_TRUE(batches.started.empty());
    phonePanel()->event.Fire(vqLiveVideoV2::vqLiveSMSCheck::kAccepted, nullptr, nullptr);
    ASSERT_EQ(1u, batches.started.size());
    batches.Report(3);
    ASSERT_TRUE(waitForMethod("newmeeting"));
    EXPECT_TRUE(registrations().empty());
    std::unique_ptr<vqJson> form = publishedForm();
    for (const char* member : {"teacher_name", "subject", "grade", "liver", "live_price"})
        EXPECT_FALSE(form->findNode(member, false)) << member;
    std::vector<vqJsonNode*>* tags = form->getArray("att_tag");
    EXPECT_TRUE(!tags || tags->empty()) << "no courseware entry without courseware";
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ("Meeting published", dialogs.boxes.back().text);
}

// In supervise mode a meeting skips the phone check and the call says so with "v2" 1.
TEST_F(LivePublish, SupervisorsPublishMeetingsWithoutThePhoneCheck) {
    vqLiveVideoV2::vqLiveVisitFlags::SetSupervising(true);
    ASSERT_NO_FATAL_FAILURE(open(lesson(vqLiveItemInfo::kMeeting)));
    release();
    EXPECT_EQ(nullptr, phonePanel());
    ASSERT_EQ(1u, batches.started.size());
    batches.Report(3);
    ASSERT_TRUE(waitForMethod("newmeeting"));
    EXPECT_EQ(1, live_test::Json(recordedCalls().back().v)->getInt("v2", 0));
}

// A lesson that ended before it started on the server cannot go out; once the server reports it running or
// over, it can.
TEST_F(LivePublish, AnEndedLessonIsRefusedWhileTheServerHasNotStartedIt) {
    const struct {
        int liveState;
        bool refused;
    } cases[] = {{0, true}, {1, true}, {2, false}, {3, false}};
    for (const auto& c : cases) {
        vqLiveItemInfo* record = lesson();
        record->beginT = 1000000000;
        record->endT = 1000003600;
        record->liveState = c.liveState;
        ASSERT_NO_FATAL_FAILURE(open(record));
        const size_t before = batches.started.size();
        dialogs.boxes.clear();
        release();
        EXPECT_EQ(c.refused, batches.started.size() == before) << c.liveState;
        EXPECT_EQ(c.refused,
                  !dialogs.boxes.empty() && dialogs.boxes.back().text == "@msg_livevideo_timetoolow_detail")
            << c.liveState;
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// Each failing step says so, leaves the preview and the draft as they were, and the next tap starts again.
TEST_F(LivePublish, AFailedStepKeepsThePreviewAndTheNextTapTriesAgain) {
    vqLiveItemInfo* record = lesson();
    record->attach = {{"/tmp/plan.pdf", "plan.pdf", true}};
    ASSERT_TRUE(hub->saveDraft(record));
    ASSERT_NO_FATAL_FAILURE(open(record));

    batches.refused = "/tmp/plan.pdf";
    release();
    EXPECT_TRUE(batches.started.empty());
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("@msg_livevideo_empty_file", dialogs.boxes.back().text);

    batches.refused.clear();
    release();
    ASSERT_EQ(1u, batches.started.size());
    batches.Report(2);
    harness.step();

    registerStatus = 500;
    release();
    ASSERT_EQ(2u, batches.started.size()) << "a failed upload ended the attempt";
    batches.Report(3);
    ASSERT_TRUE(harness.stepUntil([&] { return !registrations().empty() && !dialogs.waitingShown; }));
    harness.steps(3);
    EXPECT_TRUE(methods().empty()) << "a registration without an answer sent the lesson";

    registerStatus = 200;
    answer("newlive", R"({"c":200,"v":{"v1":false}})");
    release();
    ASSERT_EQ(3u, batches.started.size());
    batches.Report(3);
    ASSERT_TRUE(waitForMethod("newlive"));
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.back().text == "@msg_livevideo_new_failed"; }));
    EXPECT_EQ(1u, hub->drafts().size());
    EXPECT_NE(nullptr, bar()) << "the preview stays";
    release();
    EXPECT_EQ(4u, batches.started.size());
}

// Publishing a lesson already on the server keeps every draft, even one numbered as the lesson's id, and
// also closes the lesson's own screen under the new-lesson screen.
TEST_F(LivePublish, APublishedLessonKeepsTheDraftsAndClosesItsOwnScreenToo) {
    ASSERT_NE(nullptr, lesson());
    const std::string draftId = hub->drafts().front()->id;
    vqLiveItemInfo* record = lesson(vqLiveItemInfo::kCourse, false);
    record->id = draftId;
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    harness.step();
    ASSERT_NO_FATAL_FAILURE(open(record));
    release();
    batches.Report(3);
    ASSERT_TRUE(waitForMethod("newlive"));
    EXPECT_EQ(draftId, std::string(publishedForm()->getObject("basic_tag", true)->getString("id", "")));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    dialogs.press(1000);
    ASSERT_NE(nullptr, landedHome());
    EXPECT_EQ(1, cocos2d::CCDirector::sharedDirector()->getSceneStackCount());
    EXPECT_EQ(1u, hub->drafts().size());
}

// The draft button saves the lesson and offers its draft list, which replaces the create flow.
TEST_F(LivePublish, TheDraftButtonSavesAndOpensTheDraftList) {
    vqLiveItemInfo* record = lesson(vqLiveItemInfo::kMeeting);
    record->name = "Parents evening";
    ASSERT_NO_FATAL_FAILURE(open(record));
    click(button("Button_draft"));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("@msg_livevideo_savemeeting_draft_success_v2", dialogs.boxes.back().text);
    EXPECT_EQ("Parents evening", hub->drafts().front()->name);
    dialogs.press(1003);
    vqLiveVideoV2::vqLiveHomeScene* home = landedHome();
    ASSERT_NE(nullptr, home);
    EXPECT_EQ(4, home->mode()) << "the meetings the user created";
    EXPECT_EQ(1, home->tab()) << "the drafts";
}

// A preview left while its courseware is being registered sends nothing more on its behalf.
TEST_F(LivePublish, APreviewLeftDuringTheRegistrationSendsNoLesson) {
    vqLiveItemInfo* record = lesson();
    record->attach = {{"/tmp/plan.pdf", "plan.pdf", true}};
    ASSERT_NO_FATAL_FAILURE(open(record));
    holdRegistration = true;
    release();
    batches.Report(3);
    ASSERT_TRUE(server.waitForRequests(1));
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    server.release();
    // The server logs a request before its handler records the registration.
    ASSERT_TRUE(harness.stepUntil([&] { return !registrations().empty(); }));
    harness.steps(10);
    EXPECT_TRUE(methods().empty());
    EXPECT_EQ(below, cocos2d::CCDirector::sharedDirector()->getRunningScene());
}

}  // namespace
