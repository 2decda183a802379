/*
 * Drives the video publisher of class moments through its public calls and checks what it sends,
 * shows and uploads. The fixture puts the screen above an empty scene and hands it a video and a
 * refresh byte through global parameters, which must be set before the screen is created.
 * OnConfirm then raises a message box, sends publish_content, or first starts an upload batch when
 * the video still lies on this computer. For the upload tests a scripted batch service takes the
 * place of the provider, so the test itself decides when a batch fails or ends. One table test
 * calls the check for server references without a screen.
 */
#include "features/classmoments/publish/vqClassMomentsPublishVideo.h"

#include "app/uploads/vqUploadBatchProvider.h"
#include "engine/core/CCDirector.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/classmoments/ClassMomentsFixture.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "testing/FfmpegProgram.h"
#include "testing/ScriptedVideoPlayers.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCVideo.h"

#include <memory>
#include <string>
#include <vector>

namespace classmoments_test {
namespace {

constexpr const char* kVideoTexts =
    R"({"RscStrings":{"classspace_pub_label_empty":"@msg_classspace_pub_label_empty",
  "moment_publish_empty":"Say something","classspace_label_pub_def":"Choose","btntxt_ok":"OK"},
  "MsgStrings":{"msg_classspace_pub_label_empty":"Choose a label","msg_uploadingrscfail":"Upload failed",
  "msg_classmoments_noframe":"No frame yet","msg_classmoments_publish_again":"Again?"}})";
// A video the server holds already: nothing to upload.
constexpr const char* kStoredVideo =
    R"({"type":30,"rsc":"5f1e2d3c4b5a69788796a5b4c3d2e1f0a1b2c3d4.mp4","w":640,"h":360,"d":12000})";

// The video publisher of class 601 opened with a picked video, against the loopback class-space service.
class PublishVideo : public ClassMomentsFixture {
protected:
    void SetUp() override {
        // A fatal assertion inside start() only returns from start(); the wrapper ends SetUp as
        // well, so no test goes on with a half-made session.
        ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::parent(3001, "Mum").inClass(601), kVideoTexts));
        // The default answer is success. A test that needs another one calls setMethod again for
        // the same method before it confirms.
        setMethod("publish_content", [](vqJson&) { return std::string(R"({"c":200,"v":{}})"); });
    }
    // The parameter holds the address of this fixture's refresh byte, so it has to go before the
    // fixture does.
    void TearDown() override { RemoveGlobalParam("ForceUpdate"); }
    // Returns the running publisher, or null after a recorded failure, so callers assert on the
    // result before they use it.
    vqClassMomentsPublishVideo* open(int category, const char* video = kStoredVideo) {
        // The empty scene lies under the publisher. When the publisher leaves, another scene runs,
        // and the tests see this by comparing the running scene with the publisher's holder.
        cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
        harness.step();
        CCommonEditParamInfo* run = CCommonEditParamInfo::create();
        auto* content = new vqJson();
        content->parse(video);
        run->SetResult(content);
        // The screen reports through this pointer: the tests expect 1 after a successful or lost
        // publish and 0 after a refusal or a failed upload.
        SetGlobalParam("ForceUpdate", &refresh);
        SetGlobalParam(CCommonEditParamInfo::kParamName, run);
        vqClassMomentsPublishVideo* screen = vqClassMomentsPublishVideo::create();
        // The edit parameter is there just while create() runs; left in place, it would still
        // point to this test's video when a later screen looks it up. ForceUpdate stays until
        // TearDown.
        RemoveGlobalParam(CCommonEditParamInfo::kParamName);
        // ASSERT_NE cannot stand here because it returns without a value and this method returns a
        // pointer. Hence the soft check followed by a return by hand.
        EXPECT_NE(nullptr, screen);
        if (!screen)
            return nullptr;
        screen->SetClassId(601);
        screen->SetCategory(category);
        cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(screen));
        harness.step(2);
        return screen;
    }

    vqUploadBatchProvider uploads;
    // Declared after uploads, so it is destroyed first and the registration ends while the
    // provider still exists.
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
    // Must start at 0, as the tests tell a requested reload by the change to 1.
    char refresh = 0;
};

TEST_F(PublishVideo, AGrowthRecordNeedsItsLabelAndEveryPostItsText) {
    struct Case {
        int label;
        const char* text;
        const char* message;
    };
    // The first row has a text but label 0, the second has label 3, so the message shows which of
    // the two checks stopped the post.
    const Case cases[] = {
        {0, "Our trip", "Choose a label"},
        {3, "", "Say something"},
    };
    vqClassMomentsPublishVideo* screen = open(vqClassMomentsPost::kGrowthCategory);
    ASSERT_NE(nullptr, screen);
    ASSERT_NE(nullptr, screen->GetVideo());
    for (const Case& c : cases) {
        screen->ChooseLabel(c.label);
        screen->GetTextField()->SetText(c.text);
        // Counted anew for each case: exactly one more box proves that this OnConfirm raised it
        // and that back() is its text.
        const size_t boxes = dialogs.boxTexts().size();
        screen->OnConfirm();
        ASSERT_EQ(boxes + 1, dialogs.boxTexts().size()) << c.label << " " << c.text;
        EXPECT_EQ(c.message, dialogs.boxTexts().back());
    }
    // A request sent by mistake would need some frames to reach the server; checking for none at
    // once would prove little.
    harness.step(5);
    EXPECT_TRUE(calls("publish_content").empty());
}

// The stored video has no local path, so OK publishes without an upload. The chosen label travels
// inside the category: label 5 arrives as 105.
TEST_F(PublishVideo, AVideoOnTheServerIsPublishedAtOnceUnderItsGrowthLabel) {
    vqClassMomentsPublishVideo* screen = open(vqClassMomentsPost::kGrowthCategory);
    ASSERT_NE(nullptr, screen);
    // Taken before OK, since the screen may be gone once the post is through. Later the pointer is
    // only compared, not followed.
    const cocos2d::CCNode* holder = screen->getParent();
    screen->ChooseLabel(5);
    screen->GetTextField()->SetText("Sports day");
    screen->OnConfirm();
    ASSERT_TRUE(waitForCalls("publish_content", 1));
    // The server records the call before the screen has handled the reply, so the flag needs a
    // wait of its own.
    ASSERT_TRUE(harness.stepUntil([&] { return refresh == 1; }));
    const std::vector<SpaceCall> sent = calls("publish_content");
    // v points into the first recorded call; sent has to stay in scope for as long as v is read.
    vqJson* v = sent.front().v.get();
    EXPECT_EQ(601, v->getInt("class_id", 0));
    EXPECT_EQ(105, v->getInt("category", 0));
    EXPECT_EQ(-1, v->getInt("user_id", -1)) << "an own post names no member";
    EXPECT_STREQ("<none>", v->getString("user_name", "<none>"));
    vqJson content;
    // The post itself is JSON text inside a string field and needs a second parse.
    ASSERT_TRUE(content.parse(v->getString("content_value", "")));
    EXPECT_STREQ("Sports day", content.getString("content", ""));
    vqJson* video = content.getObject("video", false);
    ASSERT_NE(nullptr, video);
    EXPECT_STREQ("5f1e2d3c4b5a69788796a5b4c3d2e1f0a1b2c3d4.mp4", video->getString("rsc", ""));
    EXPECT_EQ(12000, video->getInt("d", 0));
    EXPECT_EQ(nullptr, content.getObject("img", false));
    // The screen closes some frames after the flag is set, so this waits for another scene instead
    // of checking at once.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return cocos2d::CCDirector::sharedDirector()->getRunningScene() != holder; }));
}

TEST_F(PublishVideo, ARefusedPostKeepsTheScreenAndTheFlag) {
    // Takes the place of the success reply from SetUp; the c of 500 makes this a refusal that did
    // arrive, unlike the lost reply of the next test.
    setMethod("publish_content", [](vqJson&) { return std::string(R"({"c":500,"msg":"Not now"})"); });
    // Category 1 is sent unchanged and asks for no label, unlike the growth category.
    vqClassMomentsPublishVideo* screen = open(1);
    ASSERT_NE(nullptr, screen);
    screen->GetTextField()->SetText("Our class song");
    screen->OnConfirm();
    ASSERT_TRUE(waitForCalls("publish_content", 1));
    // Not being busy any more shows that the refusal was handled. The two further steps would
    // bring out a scene change started by mistake.
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->IsBusy(); }));
    harness.step(2);
    EXPECT_EQ(1, calls("publish_content").front().v->getInt("category", 0));
    EXPECT_EQ(0, refresh);
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), screen->getParent());
}

// A publish reply that never came may have created the post: the feed reloads all the same and the next OK
// asks before sending the post again.
TEST_F(PublishVideo, ALostReplyReloadsTheFeedAndTheNextOkAsksFirst) {
    vqClassMomentsPublishVideo* screen = open(1);
    ASSERT_NE(nullptr, screen);
    screen->GetTextField()->SetText("Our class song");
    // Stopped before OK, so the request gets no answer at all and the screen can't tell whether a
    // post exists.
    server.stop();
    screen->OnConfirm();
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->IsBusy(); }));
    EXPECT_EQ(1, refresh);
    // Counted after the first attempt has ended, because that failure may have raised a box of its
    // own.
    const size_t boxes = dialogs.boxTexts().size();
    screen->OnConfirm();
    ASSERT_EQ(boxes + 1, dialogs.boxTexts().size());
    EXPECT_EQ("Again?", dialogs.boxTexts().back());
    EXPECT_FALSE(screen->IsBusy()) << "nothing sent before the answer";
}

// After its uploads a post names server references only: a video or cover still named by a path of this
// computer is not published.
TEST(ClassMomentsVideoPost, OnlyServerReferencesArePublished) {
    struct Case {
        const char* video;
        bool published;
    };
    const Case cases[] = {
        {R"({"rsc":"5f1e2d3c.mp4"})", true},
        {R"({"rsc":"5f1e2d3c.mp4","preview":"imfile:a1b2c3.jpg"})", true},
        {R"({"rsc":"5f1e2d3c.mp4","preview":"a1b2c3.jpg"})", true},
        {R"({"rsc":"5f1e2d3c.mp4?local=/home/ada/trip.mp4"})", false},
        {R"({"rsc":"/home/ada/trip.mp4"})", false},
        {R"({"rsc":"5f1e2d3c.mp4","preview":"/tmp/cover.jpg"})", false},
        {R"({"rsc":"5f1e2d3c.mp4","preview":"file:///tmp/cover.jpg"})", false},
        {R"({"rsc":"5f1e2d3c.mp4","preview":"a1b2c3.jpg?local=/tmp/cover.jpg"})", false},
        {R"({"d":12000})", false},
    };
    for (const Case& c : cases) {
        vqJson video;
        ASSERT_TRUE(video.parse(c.video)) << c.video;
        EXPECT_EQ(c.published, vqClassMomentsPublishVideo::NamesServerFilesOnly(&video)) << c.video;
    }
}

// Upload batches the test ends itself: it tells the screen each step and sees what was cancelled.
class SteppedUploads : public vqUploadBatchServices {
public:
    // Counts the file and reports success in one expression: the count is at least 1 after the
    // increment, so the result is true.
    bool AddFile(cocos2d::CCObject*, const std::string&, int, int, int, int) override { return ++files > 0; }
    // Also keeps the name, which lets a test look for the local path that goes with the file.
    bool AddVideoFile(cocos2d::CCObject*, const std::string& name, int, int, int, int, float) override {
        videos.push_back(name);
        return ++files > 0;
    }
    cocos2d::CCObject* CreateBatch() override {
        // A new batch starts from no files; without the reset a second try would also count those
        // of the failed one.
        files = 0;
        return new cocos2d::CCObject();
    }
    int GetFileCount(cocos2d::CCObject*) override { return files; }
    // Remembers whom to call and returns at once, so the batch stays open until the test calls
    // report(). The parameters hide the members of the same name, hence this->.
    bool StartWithWaitingBox(cocos2d::CCObject* batch, cocos2d::CCObject* target,
                             SEL_vqUploadStep step) override {
        running = batch;
        this->target = target;
        this->step = step;
        ++starts;
        return true;
    }
    // The comparison adds 1 for the batch started last and 0 for another one, so a cancel of the
    // wrong batch does not count.
    void CancelBatch(cocos2d::CCObject* batch) override { cancelled += batch == running; }
    // Needs a started batch whose screen is still alive, as step and target are null before and
    // the target is not retained. The tests use 2 for a failed batch and 3 for a finished one.
    void report(int value) { (target->*step)(value, nullptr); }

    int files = 0;
    int starts = 0;
    int cancelled = 0;
    std::vector<std::string> videos;
    cocos2d::CCObject* running = nullptr;
    cocos2d::CCObject* target = nullptr;
    SEL_vqUploadStep step = nullptr;
};

// The video publisher whose uploads the test steps through.
class PublishVideoUploads : public PublishVideo {
protected:
    // Agrees with the 8-second clips that clip() makes. It is set in the constructor, so it holds
    // before a screen is opened.
    PublishVideoUploads() { players.state.duration = 8; }
    // The video of a picked file once its first frame shows (its length is known then).
    CLCVideo* shownVideo(vqClassMomentsPublishVideo* screen) {
        // The video is held before the wait, so TearDown can detach its player even when the frame
        // never comes. A control of another type becomes null and ends the method.
        CLCVideo* video = keep(dynamic_cast<CLCVideo*>(screen->GetVideo()));
        if (!video || !harness.stepUntil([&] { return video->frameSprite != nullptr; }))
            return nullptr;
        return video;
    }
    // The scripted players go before the screens: the video shown lets its player go first.
    void TearDown() override {
        // Null in a test that held no video. Otherwise the player is detached first and the
        // reference from keep() given back after it.
        if (played) {
            played->DetachPlayer();
            played->release();
        }
        PublishVideo::TearDown();
    }
    // The video whose player the test holds until the end.
    CLCVideo* keep(CLCVideo* video) {
        // Only the first video is retained; later calls just hand back their argument. So the
        // single release in TearDown balances the single retain.
        if (video && !played) {
            played = video;
            played->retain();
        }
        return video;
    }
    // A video picked from this computer: its file goes up with the post.
    std::string localVideo() {
        // The same server name as the stored video, plus a "local" path to a real file; that path
        // is what makes OK upload first.
        return std::string(
                   R"({"type":30,"rsc":"5f1e2d3c4b5a69788796a5b4c3d2e1f0a1b2c3d4.mp4","w":640,"h":360,)") +
               R"("d":12000,"local":")" + clip("trip.mp4") + R"("})";
    }
    std::string clip(const char* name = "chosen.mp4") {
        const std::string path = (harness.home().root() / name).string();
        // A real file is needed because the screen opens the path: 160x120 at 10 frames a second
        // for 8 seconds, so 80 frames.
        EXPECT_TRUE(vqtest::RunFfmpeg(
            {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=10", "-t", "8", "-c:v", "mpeg4", path}));
        return path;
    }

    SteppedUploads steps;
    // Registered on top of the base fixture's provider; the tests rely on the screen getting this
    // one. It ends before steps is destroyed.
    vqtest::ScopedService<vqUploadBatchServices> stepsRegistered{steps};
    vqtest::ScriptedVideoPlayers players;
    CLCVideo* played = nullptr;
};

// A video picked from this computer shows its first frame, under the name the editor gave it.
TEST_F(PublishVideoUploads, APickedVideoShowsItsFirstFrame) {
    const std::string video = localVideo();
    vqClassMomentsPublishVideo* screen = open(1, video.c_str());
    ASSERT_NE(nullptr, screen);
    CLCVideo* shown = shownVideo(screen);
    ASSERT_NE(nullptr, shown);
    // The shown name is the server name alone, without the local path added to it.
    EXPECT_EQ("5f1e2d3c4b5a69788796a5b4c3d2e1f0a1b2c3d4.mp4", shown->rsc);
}

TEST_F(PublishVideoUploads, AFailedUploadSendsNothingAndTheNextOkUploadsAgain) {
    const std::string video = localVideo();
    vqClassMomentsPublishVideo* screen = open(1, video.c_str());
    ASSERT_NE(nullptr, screen);
    ASSERT_NE(nullptr, shownVideo(screen));
    screen->GetTextField()->SetText("Our trip");
    screen->OnConfirm();
    ASSERT_TRUE(screen->IsUploading());
    ASSERT_EQ(1u, steps.videos.size());
    steps.report(2);
    EXPECT_FALSE(screen->IsUploading());
    EXPECT_EQ("Upload failed", dialogs.boxTexts().back());
    // Gives a publish request sent in spite of the failure the time to arrive.
    harness.step(5);
    EXPECT_TRUE(calls("publish_content").empty());
    EXPECT_EQ(0, refresh);

    // Nothing was published before, so OK starts a second batch straight away, without the
    // question that follows a lost reply.
    screen->OnConfirm();
    ASSERT_EQ(2, steps.starts);
    // The publish call goes out after the batch reports its end; up to here the server has seen
    // none.
    steps.report(3);
    ASSERT_TRUE(waitForCalls("publish_content", 1));
    // A failed batch has ended by itself, so the screen must not cancel it as well.
    EXPECT_EQ(0, steps.cancelled);
}

TEST_F(PublishVideoUploads, BackDuringTheUploadCancelsItAndLeaves) {
    const std::string video = localVideo();
    vqClassMomentsPublishVideo* screen = open(1, video.c_str());
    ASSERT_NE(nullptr, screen);
    ASSERT_NE(nullptr, shownVideo(screen));
    // Kept for comparing only, as leaving may destroy the scene.
    const cocos2d::CCNode* holder = screen->getParent();
    screen->GetTextField()->SetText("Our trip");
    screen->OnConfirm();
    ASSERT_TRUE(screen->IsUploading());
    screen->keyBackClicked();
    EXPECT_EQ(1, steps.cancelled);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return cocos2d::CCDirector::sharedDirector()->getRunningScene() != holder; }));
    // Runs on after the screen has left, to catch a publish that a cancelled upload might still
    // set off.
    harness.step(5);
    EXPECT_TRUE(calls("publish_content").empty());
}

TEST_F(PublishVideoUploads, AVideoChosenOnTheScreenTakesThePlaceOfTheShownOneAndNeedsNoWords) {
    vqClassMomentsPublishVideo* screen = open(1);
    ASSERT_NE(nullptr, screen);
    CLCBase* first = screen->GetVideo();
    ASSERT_NE(nullptr, first);
    // A tap on the video offers another one; cancelling keeps it.
    first->event.Fire(CLCBase::kEventItemTouch, first, nullptr);
    ASSERT_NE(nullptr, screen->GetVideoChoices());
    EXPECT_NE(nullptr, screen->GetVideoChoices()->FindByName("Button_select"));
    EXPECT_FALSE(screen->GetVideoChoices()->FindByName("Button_photograph")->isVisible());
    click(screen->GetVideoChoices()->FindByName("Button_cancel"));
    EXPECT_EQ(nullptr, screen->GetVideoChoices());
    EXPECT_EQ(first, screen->GetVideo());

    const std::string chosen = clip();
    // The screen drops this video when the new one comes in. The extra reference keeps it alive
    // for the getParent check below.
    first->retain();
    // Stands for the file picker's return, so no system dialog is needed.
    screen->OnReturnVideoFile(chosen.c_str());
    CLCVideo* video = keep(dynamic_cast<CLCVideo*>(screen->GetVideo()));
    ASSERT_NE(nullptr, video);
    EXPECT_NE(first, video);
    EXPECT_EQ(nullptr, first->getParent());
    first->release();
    EXPECT_EQ(chosen, screen->GetChosenVideoPath());
    // The choice to take the frame as the cover needs a frame, so this must come before the next
    // touch.
    ASSERT_TRUE(harness.stepUntil([&] { return video->frameSprite != nullptr; }));

    // Now the frame on screen may become the cover; back closes the choices, not the screen.
    video->event.Fire(CLCVideo::kEventVideoTouch, video, nullptr);
    ASSERT_NE(nullptr, screen->GetVideoChoices());
    EXPECT_NE(nullptr, screen->GetVideoChoices()->FindByName("Button_yuandi"));
    click(screen->GetVideoChoices()->FindByName("Button_preview"));
    EXPECT_TRUE(video->HasCover()) << testing::PrintToString(dialogs.boxTexts());
    video->event.Fire(CLCVideo::kEventVideoTouch, video, nullptr);
    // With the choices open, back takes away just those; a second layer of meaning would show as a
    // changed running scene two lines below.
    screen->keyBackClicked();
    EXPECT_EQ(nullptr, screen->GetVideoChoices());
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), screen->getParent());

    // No text was entered, yet a batch starts: here the chosen video is enough for a post.
    screen->OnConfirm();
    ASSERT_EQ(1, steps.starts) << testing::PrintToString(dialogs.boxTexts());
    ASSERT_EQ(1u, steps.videos.size());
    // The upload name joins the server name and the file on this computer with "?local=".
    EXPECT_NE(std::string::npos, steps.videos[0].find("?local=" + chosen));
    steps.report(3);
    ASSERT_TRUE(waitForCalls("publish_content", 1));
    vqJson content;
    ASSERT_TRUE(content.parse(calls("publish_content").front().v->getString("content_value", "")));
    // The text field is left out of the post altogether, not sent without content.
    EXPECT_EQ(nullptr, content.findNode("content", false));
    // The post must name the video that the upload just sent, not the stored one the screen was
    // opened with.
    EXPECT_EQ(video->rsc, content.getObject("video", true)->getString("rsc", ""));
}

// The picker coming back with no file keeps the shown video and the offer open.
TEST_F(PublishVideoUploads, APickerReturningNoFileKeepsTheShownVideo) {
    vqClassMomentsPublishVideo* screen = open(1);
    ASSERT_NE(nullptr, screen);
    CLCBase* first = screen->GetVideo();
    ASSERT_NE(nullptr, first);
    first->event.Fire(CLCBase::kEventItemTouch, first, nullptr);
    ASSERT_NE(nullptr, screen->GetVideoChoices());
    screen->OnReturnVideoFile("");
    EXPECT_EQ(first, screen->GetVideo());
    EXPECT_NE(nullptr, screen->GetVideoChoices());
}

}  // namespace
}  // namespace classmoments_test
