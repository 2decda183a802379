/*
 * Drives CLCVideo controls against scripted players, a pinned clock and recording services, and
 * checks what a control opens, draws, reports and saves. The fixture's Shown builds a control from
 * JSON into the scene. A test then sets the shared players.state, steps the scene with Tick, and
 * reads players.calls, the counted events and the control's own fields. The scripted state has to
 * be set before the step that should see it. players.calls keeps growing, so a test clears it
 * before checking that a call was not made, or was made again.
 */
#include "ui/widgets/content/CLCVideo.h"

#include "base/vqClock.h"
#include "base/vqJson.h"
#include "runtime/CThreadObject.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqVideoDownload.h"
#include "engine/core/ui/Button.h"
#include "runtime/vqSceneServices.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/OffscreenContext.h"
#include "runtime/vqVideoToolServices.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/FakeResourcePlaces.h"
#include "testing/FfmpegProgram.h"
#include "testing/RecordingAppFolders.h"
#include "testing/RecordingReports.h"
#include "testing/RecordingTimeBars.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "testing/ScriptedMediaPlayer.h"
#include "testing/ScriptedVideoPlayers.h"
#include "tests/ui/UiTestScene.h"
#include "ui/common/YUVSprite.h"
#include "ui/common/vqCurrentMedia.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/base/vqUploadBatchServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Video downloads into the application's download folder: what each was started with, and how to report to
// the newest.
class VideoDownloads : public vqVideoToolServices, public vqAppFolderServices {
public:
    // Fetches nothing: Start only logs its arguments and hands its callbacks to the log, so a test
    // decides when a download completes and with what figures.
    class Download : public vqVideoDownload {
    public:
        Download(VideoDownloads& log, Events events) : m_log(log), m_events(std::move(events)) {}
        void Start(const std::string& folder, const std::string& name, const std::string& url, float start) override {
            m_log.downloads.push_back(folder + " " + name + " " + url + " " + std::to_string(static_cast<int>(start)));
            // A copy, so the test can still report after the Download object itself has been
            // destroyed.
            m_log.report = m_events;
        }
        // The path is fixed whatever name Start was given; the "Saved as" notice in the download
        // test is compared with it.
        std::string GetOutputPath() const override { return "/downloads/lesson.mp4"; }

    private:
        // Held by reference, so the log has to outlive the downloads it creates.
        VideoDownloads& m_log;
        Events m_events;
    };
    std::unique_ptr<vqVideoDownload> CreateVideoDownload(vqVideoDownload::Events events) override {
        return std::make_unique<Download>(*this, std::move(events));
    }
    std::string GetDownloadDir() override { return "/downloads"; }

    std::vector<std::string> downloads;
    vqVideoDownload::Events report;
    // Declared last: it is constructed after the lists above and destroyed before them, so the
    // registration never covers a half-built or half-destroyed object.
    vqtest::ScopedAppServices registration{this};
};

// Not reset between tests, and the throttling test leaves it 60 higher. Tests should therefore
// rely on differences, not on the starting value.
int64_t g_now = 1000000;
int64_t PinnedNow() {
    return g_now;
}

// Counts the control's own events by id.
class VideoEvents : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void*, void*, void*) {
        ids.push_back(id);
        // The answer the control gets back: false leaves the event to the control, true claims it
        // for the screen.
        return handled;
    }
    int Count(int id) const { return static_cast<int>(std::count(ids.begin(), ids.end(), id)); }
    std::vector<int> ids;
    bool handled = false;
};

// Thirty frames make a second, so 270 steps of this length are 9 s of scene time.
constexpr float kTick = 1.0f / 30;

// The fakes are members, so they exist before SetUp builds anything and are destroyed only after
// TearDown has emptied the scene.
class VideoTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        places.urlBase = "https://media.test/";
        reports.watchLogsQueued = true;
        UseTextTables(R"({"RscStrings":{"lc_topbutton_setup":"Set up"},
            "MsgStrings":{"video_open_fail":"The video cannot be played.","video_open_coding":"Preparing"}})");
        vq_set_now_source(&PinnedNow);
    }
    void TearDown() override {
        // The controls go first, with one more step for what is still pending, while the pinned
        // clock is in place and the fakes they use are alive. Giving the clock back earlier would
        // let a dying control see a different time.
        scene->removeAllChildren();
        harness.step();
        vq_set_now_source(nullptr);
        UiSceneTest::TearDown();
    }
    // The default item is a 320x240 video with a "d" of 60000 milliseconds, which is 60 s. The
    // scene holds the control afterwards. A failed creation is only recorded by the EXPECT lines
    // and returns null, so callers have to check the pointer before using it.
    CLCVideo* Shown(const char* json = R"({"type":30,"rsc":"v/lesson.mp4","url":"https://media.test/v/lesson.mp4",
                                           "state":200,"w":320,"h":240,"d":60000})") {
        vqJson item;
        EXPECT_TRUE(item.parse(json)) << json;
        auto* video = dynamic_cast<CLCVideo*>(CLCBase::CreateFromJson(&item, 800));
        EXPECT_NE(video, nullptr) << json;
        if (!video)
            return nullptr;
        // Connected before Build, so events raised while the control is being built are counted
        // too.
        video->event.SetHandler(&events, event_selector(VideoEvents::OnEvent), nullptr);
        scene->addChild(video);
        EXPECT_TRUE(video->Build());
        harness.step();
        return video;
    }
    // Null when the control has no bar, or has one that the recording factory did not make.
    vqtest::RecordingTimeBar* Bar(CLCVideo* video) { return dynamic_cast<vqtest::RecordingTimeBar*>(video->progressBar); }
    // One frame of the timer with the player at the position.
    void Tick(double position) {
        // The position is what the player claims and is independent of the time that passes:
        // Tick(40) puts the player at second 40 while the scene advances by only 1/30 s.
        players.state.position = position;
        harness.step(kTick);
    }

    VideoDownloads app;
    vqtest::FakeResourcePlaces places;
    vqtest::RecordingReports reports;  // the watch reports as the application would queue them
    vqtest::ScriptedMediaPlayer media;
    vqtest::ScriptedVideoPlayers players;
    vqtest::RecordingTimeBars bars;
    VideoEvents events;
};

TEST_F(VideoTest, PlaysPausesBuffersAndEndsAlongTheTimeline) {
    CLCVideo* video = Shown();
    ASSERT_NE(video, nullptr);
    players.state.duration = 60;
    video->TogglePlay();
    ASSERT_TRUE(players.Called("open https://media.test/v/lesson.mp4"));
    EXPECT_EQ(video->playState, CLCVideo::kPlaying);

    Tick(0);
    EXPECT_EQ(events.Count(CLCVideo::kEventFirstFrame), 1);
    EXPECT_TRUE(CLCVideo::IsListed(video));
    EXPECT_EQ(players.state.bufferSeconds, 20) << "the player reads ahead what a pause for buffering waits for";
    Tick(5);
    // The event belongs to the opening, not to each picture, so the count stays at 1 after a
    // second frame.
    EXPECT_EQ(events.Count(CLCVideo::kEventFirstFrame), 1);
    ASSERT_NE(Bar(video), nullptr);
    EXPECT_FLOAT_EQ(Bar(video)->times.back(), 5);

    // The queue runs low far from the end: the player waits until it refilled.
    players.calls.clear();
    // Two queued entries and no frame due, at second 6 of 60, is the starved state. Close to the
    // end a short queue would be normal and no reason to wait.
    players.state.queued = 2;
    players.state.frameDue = false;
    Tick(6);
    EXPECT_TRUE(players.Called("pause"));
    // Another step with the queue still low: time passing alone must not end the wait.
    Tick(6);
    EXPECT_FALSE(players.Called("resume"));
    players.state.queued = 100;
    players.state.frameDue = true;
    Tick(6);
    EXPECT_TRUE(players.Called("resume"));
    // The user has not touched the control since it started, so the player's pause for buffering
    // must not be left behind as a paused control.
    EXPECT_EQ(video->playState, CLCVideo::kPlaying);

    // A tap pauses and a second one resumes.
    video->TogglePlay();
    EXPECT_EQ(video->playState, CLCVideo::kPaused);
    EXPECT_FALSE(players.state.playing);
    // The queue holds 100 here, enough to end a wait for buffering, yet the step must not resume
    // what the user paused.
    Tick(7);
    EXPECT_EQ(video->playState, CLCVideo::kPaused);
    video->TogglePlay();
    EXPECT_EQ(video->playState, CLCVideo::kPlaying);
    EXPECT_TRUE(players.state.playing);

    // A voice that starts stops the playing video.
    Tick(8);
    vqStopCurrentMedia();
    EXPECT_EQ(video->playState, CLCVideo::kPaused);
    // Started again so that the end below is reached from the playing state.
    video->TogglePlay();

    // Reaching the end releases the player and takes the control off the list of videos, rather
    // than leaving it paused on the last picture.
    players.state.atEnd = true;
    Tick(60);
    EXPECT_EQ(events.Count(CLCVideo::kEventEnd), 1);
    EXPECT_EQ(video->playState, CLCVideo::kNoPlayer);
    EXPECT_EQ(players.live, 0);
    EXPECT_FALSE(CLCVideo::IsListed(video));
}

// Every picture the player hands out is drawn by a new sprite in the last one's place; the last one goes.
TEST_F(VideoTest, ShowsEachFrameInPlaceOfTheOneBeforeAndDropsItWhenStopped) {
    CLCVideo* video = Shown();
    ASSERT_NE(video, nullptr);
    players.state.duration = 60;
    video->TogglePlay();
    Tick(0);
    YUVSprite* first = video->frameSprite;
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getParent(), video->contentNode);
    // The picture is 320 wide and is stretched to the width of the content.
    EXPECT_FLOAT_EQ(first->getScaleX(), video->contentWidth / 320);
    // The extra reference keeps the first sprite alive after it is replaced, so that its parent
    // and its count can still be read below.
    first->retain();
    for (int second = 1; second <= 3; ++second) {
        const int made = players.frames;
        Tick(second);
        EXPECT_EQ(players.frames, made + 1);
        ASSERT_NE(video->frameSprite, nullptr);
        EXPECT_EQ(video->frameSprite->getParent(), video->contentNode) << second;
        EXPECT_FLOAT_EQ(video->frameSprite->getScaleX(), first->getScaleX()) << second;
        // A single child after every step shows that replaced sprites do not pile up under the
        // content node.
        EXPECT_EQ(video->contentNode->getChildrenCount(), 1u) << second;
    }
    EXPECT_NE(video->frameSprite, first);
    EXPECT_EQ(first->getParent(), nullptr);
    // The one reference left is the test's own, so neither the control nor the node still holds
    // the old sprite.
    EXPECT_EQ(first->retainCount(), 1u);
    first->release();

    YUVSprite* last = video->frameSprite;
    // The same check for Stop: without this reference the sprite could be gone before it is
    // inspected.
    last->retain();
    video->Stop();
    EXPECT_EQ(video->frameSprite, nullptr);
    EXPECT_EQ(last->getParent(), nullptr);
    EXPECT_EQ(last->retainCount(), 1u);
    last->release();
}

// The first frame, drawn offscreen, becomes the cover of a video that had none.
TEST_F(VideoTest, OpenedWithoutPlayShowsOneFrameKeepsItAsTheCoverAndLetsThePlayerGo) {
    std::string error;
    std::unique_ptr<engine::gl::OffscreenContext> context = engine::gl::OffscreenContext::create(64, 64, &error);
    ASSERT_TRUE(context) << error;
    // A real renderer is needed because the frame has to be drawn and read back into an image
    // file. It uses the context's framebuffer, so it is taken off the director at the end of the
    // test, before the context is destroyed.
    harness.director().setRenderer(std::make_unique<engine::gl::GlRenderer>(context->framebuffer()));
    vqtest::RecordingAppFolders folder(harness.home().root().string());
    // Declared after the folder it registers, and therefore destroyed before it.
    vqtest::ScopedAppServices files(&folder);
    vqtest::FakeDownloadImageNodes pictures;
    CLCVideo* video = Shown();
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(video->OpenVideo("https://media.test/v/lesson.mp4", false, false, 30, 80));
    EXPECT_EQ(video->playState, CLCVideo::kShownFrame);
    // Set after the open and different from the item's 320x240, so the sizes expected below can
    // only come from the player's first picture.
    players.state.width = 640;
    players.state.height = 360;
    Tick(0);
    EXPECT_EQ(video->playState, CLCVideo::kNoPlayer);
    EXPECT_EQ(players.live, 0);
    EXPECT_EQ(video->videoWidth, 640);
    EXPECT_EQ(video->videoHeight, 360);
    // The sprite leaves with the player; from here on the cover stands in its place.
    EXPECT_EQ(video->frameSprite, nullptr);
    EXPECT_EQ(video->coverPath, "0123abcd.jpg");
    EXPECT_EQ(video->coverWidth, 640);
    EXPECT_EQ(video->coverHeight, 360);
    EXPECT_TRUE(video->coverFromFrame);
    ASSERT_EQ(folder.copies.size(), 1u);
    EXPECT_EQ(folder.copies[0].kind, "imfile");
    // Loading the written file shows that the cover has the video's 640x360, not the 64x64 of the
    // offscreen context.
    cocos2d::CCImage saved;
    ASSERT_TRUE(saved.initWithImageFile(folder.copies[0].source.c_str()));
    EXPECT_EQ(saved.getWidth(), 640);
    EXPECT_EQ(saved.getHeight(), 360);
    // Shown once the player has gone: the cover's picture is fetched, not left a placeholder.
    ASSERT_FALSE(pictures.made.empty());
    EXPECT_EQ(pictures.made.back()->initPath, "0123abcd.jpg");
    EXPECT_EQ(pictures.made.back()->starts, 1);

    // A video with a cover keeps it.
    ASSERT_TRUE(video->OpenVideo("https://media.test/v/lesson.mp4", false, false, 30, 80));
    Tick(0);
    // Still one copy: the second opening wrote no new cover.
    EXPECT_EQ(folder.copies.size(), 1u);
    EXPECT_EQ(video->coverPath, "0123abcd.jpg");
    // The controls are released while the renderer is still set, and only then is the renderer
    // removed.
    scene->removeAllChildren();
    harness.step();
    harness.director().setRenderer(nullptr);
}

// The scene framework as the full-screen button reaches it: what was published as "Video" meanwhile.
class FullScreenScreens : public vqSceneServices {
public:
    bool OpenVideoFullScreen() override {
        // Read during the call, because the control withdraws the parameter once the call returns;
        // the test finds "Video" empty right afterwards.
        published = static_cast<CLCVideo*>(GetGlobalParam("Video"));
        return true;
    }
    void BackOnRunningScene() override { ++backs; }
    CLCVideo* published = nullptr;
    int backs = 0;
    vqtest::ScopedService<vqSceneServices> registration{this};
};

// The full-screen button opens the screen for this control; the copy there takes the player over, hides
// its bar 5 s into playback, shows it on a tap, and gives the player back.
// The accompaniment follows the pictures into full screen and back, from where the video is.
TEST_F(VideoTest, TheAccompanimentPlaysWhereThePicturesAre) {
    CLCVideo* video = Shown(R"({"type":30,"rsc":"v/lesson.mp4","url":"https://media.test/v/lesson.mp4",
                                "state":200,"w":320,"h":240,"d":60000,"bg":{"type":31,"rsc":"music/bg.mp3","vr":40}})");
    ASSERT_NE(video, nullptr);
    players.state.duration = 60;
    video->TogglePlay();
    Tick(0);
    // The accompaniment is treated as 30 s long and repeating: second 40 of the video is its
    // second 10, and second 41 its second 11.
    Tick(40);
    CLCVideo* copy = video->CreateFullScreenCopy(1080);
    scene->addChild(copy);
    ASSERT_TRUE(copy->Build());
    // Cleared after the copy is built, so the list compared below holds the calls of the handover
    // alone.
    players.calls.clear();
    // DetachPlayer is an argument and so runs to its end before AttachPlayer starts. That is why
    // "music close" of the old control comes ahead of "music open" of the copy.
    copy->AttachPlayer(video->DetachPlayer());
    // The exact order counts: the music is opened, paused, set to its volume and moved to its
    // place while silent. It is resumed only by the next step, when a picture comes. The video's
    // own volume is 100 because this item has no "svr".
    EXPECT_EQ(players.calls, (std::vector<std::string>{"music close", "volume 100",
                                                       "music open https://media.test/music/bg.mp3", "music pause",
                                                       "music volume 40", "music seek 10"}));
    Tick(41);
    EXPECT_TRUE(players.Called("music resume"));
    players.calls.clear();
    video->AttachPlayer(copy->DetachPlayer());
    EXPECT_TRUE(players.Called("music close"));
    EXPECT_TRUE(players.Called("music seek 11"));
    Tick(42);
    EXPECT_TRUE(players.Called("music resume"));
    copy->removeFromParent();
}

TEST_F(VideoTest, GoesFullScreenWithItsPlayerAndComesBack) {
    FullScreenScreens screens;
    CLCVideo* video = Shown();
    ASSERT_NE(video, nullptr);
    players.state.duration = 60;
    video->TogglePlay();
    Tick(0);
    ASSERT_TRUE(video->OnProgressBarButton(1004, nullptr));
    EXPECT_EQ(screens.published, video);
    // The parameter exists only during the call, so no stale control can be picked up by a screen
    // opened later.
    EXPECT_EQ(GetGlobalParam("Video"), nullptr);

    CLCVideo* copy = video->CreateFullScreenCopy(1080);
    VideoEvents copyEvents;
    copy->event.SetHandler(&copyEvents, event_selector(VideoEvents::OnEvent), nullptr);
    scene->addChild(copy);
    ASSERT_TRUE(copy->Build());
    copy->AttachPlayer(video->DetachPlayer());
    // Detaching the player also removes the picture from the control that gave it up.
    EXPECT_EQ(video->frameSprite, nullptr);
    EXPECT_EQ(copy->playState, CLCVideo::kPlaying);
    Tick(1);
    ASSERT_NE(copy->frameSprite, nullptr);
    ASSERT_NE(copy->progressBar, nullptr);
    // These 140 steps and the one before them make 141 / 30 = 4.7 s, just short of the 5 s after
    // which the bar hides. The 20 steps of the next loop bring it to 161 / 30 = 5.37 s, past that
    // limit.
    for (int i = 0; i < 140; ++i)
        Tick(1 + i * kTick);
    EXPECT_TRUE(copy->progressBar->isVisible());
    for (int i = 0; i < 20; ++i)
        Tick(6 + i * kTick);
    EXPECT_FALSE(copy->IsBarVisible());
    EXPECT_FALSE(copy->progressBar->isVisible());
    // One tap does two things in the copy: it brings the bar back, and it is still passed on to
    // the handler as an item touch.
    copy->OnItemTouch(copy->contentNode, kTouchNodeTapped);
    EXPECT_TRUE(copy->progressBar->isVisible());
    EXPECT_EQ(copyEvents.Count(CLCBase::kEventItemTouch), 1);
    // The button that opens the full screen from the original control leaves it from the copy.
    ASSERT_TRUE(copy->OnProgressBarButton(1004, nullptr));
    EXPECT_EQ(screens.backs, 1);

    video->AttachPlayer(copy->DetachPlayer());
    EXPECT_EQ(copy->frameSprite, nullptr);
    Tick(8);
    EXPECT_EQ(video->playState, CLCVideo::kPlaying);
    ASSERT_NE(video->frameSprite, nullptr);
    // One player made and one alive after both handovers: the player itself was moved, and nothing
    // was opened again.
    EXPECT_EQ(players.made, 1);
    EXPECT_EQ(players.live, 1);
    copy->removeFromParent();
}

// A tap on the picture goes to the screen as 1005, one on the video node as 5001; a screen that handles
// them keeps the edit menu shut.
TEST_F(VideoTest, TapsOnThePictureGoToTheScreen) {
    CLCVideo* video = Shown();
    ASSERT_NE(video, nullptr);
    video->OnItemTouch(video->contentNode, kTouchNodeTapped);
    EXPECT_EQ(events.Count(CLCBase::kEventItemTouch), 1);
    events.handled = true;
    video->OnVideoTouch(video->contentNode, kTouchNodeTapped);
    EXPECT_EQ(events.Count(CLCVideo::kEventVideoTouch), 1);
}

// The post's uploads as a control adds them.
class VideoUploads : public vqUploadBatchServices {
public:
    bool AddFile(cocos2d::CCObject*, const std::string& path, int, int, int, int) override {
        files.push_back(path);
        return true;
    }
    bool AddVideoFile(cocos2d::CCObject*, const std::string& name, int, int, int width, int height,
                      float seconds) override {
        // The length is cut to whole seconds, so a clip measured at slightly over 6 s is still
        // recorded as "6".
        videos.push_back(name + " " + std::to_string(width) + "x" + std::to_string(height) + " " +
                         std::to_string(static_cast<int>(seconds)));
        return true;
    }
    std::vector<std::string> files;
    std::vector<std::string> videos;
    vqtest::ScopedService<vqUploadBatchServices> registration{this};
};

// Finds the first notice among the scene's direct children, or null when there is none. The count
// is tested before the child array is touched, so a scene without children is fine. With several
// notices, repeated calls only move on if the found one is removed.
CTouchClearMsg* NoticeOn(cocos2d::CCNode* scene) {
    for (unsigned i = 0; i < scene->getChildrenCount(); ++i)
        if (auto* notice = dynamic_cast<CTouchClearMsg*>(
                static_cast<cocos2d::CCObject*>(scene->getChildren()->objectAtIndex(i))))
            return notice;
    return nullptr;
}

// An uploaded video is registered at the size its pictures are shown: a clip filmed upright is turned by
// its display matrix. A video kept in another item goes up from its "local" file, measured when the file is
// there and as the item says otherwise; an item naming no file asks for nothing.
TEST_F(VideoTest, UploadedVideosCarryTheSizeTheyAreShownAt) {
    const std::filesystem::path folder = harness.home().root();
    const std::string plain = (folder / "plain.mp4").string();
    const std::string upright = (folder / "upright.mp4").string();
    // The plain clip is stored at 320x240 and lasts 6 s; the cases below compare the measured
    // values with these.
    ASSERT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=10", "-t", "6", "-c:v", "mpeg4",
                                   plain}));
    // Only the rotation is added. The streams are copied, so the pictures remain stored as 320x240
    // but are to be shown as 240x320.
    ASSERT_TRUE(vqtest::RunFfmpeg({"-i", plain, "-c", "copy", "-metadata:s:v:0", "rotate=90", upright}));
    VideoUploads uploads;
    {
        // The origin covers the creation and the reading of this one control; it ends with the
        // block, before the item cases run.
        CLCContentOriginScope own(vqContentOrigin::Own);
        CLCVideo* picked = CLCVideo::create();
        vqJson item;
        ASSERT_TRUE(item.parse(R"({"type":30,"rsc":"u.mp4","state":200,"w":320,"h":240,"d":6000})"));
        item.setStdString("local", upright);
        ASSERT_TRUE(picked->InitFromJson(&item, 400));
        ASSERT_TRUE(picked->AddUploadFiles(nullptr));
    }
    // The first item claims 1x1 and 1 s, but its file exists, so 320x240 and 6 s are measured. The
    // second names a missing file, so its own figures count: the height of -5 becomes 0 and 9000
    // ms become 9 s. The third has no "local", so there is nothing to upload and that is a
    // success. The fourth has a file but no "rsc" to name it, and is refused.
    const struct {
        const char* item;  // "%s" stands for the file
        const char* file;
        bool added;
        // Null when the item must not add a video, whether or not the call succeeds.
        const char* video;  // "%s" stands for the file
    } cases[] = {
        {R"({"rsc":"p.mp4","local":"%s","preview":"p.jpg","w":1,"h":1,"d":1000})", "plain.mp4", true,
         "p.mp4?local=%s 320x240 6"},
        {R"({"rsc":"q.mp4","local":"%s","w":640,"h":-5,"d":9000})", "missing.mp4", true, "q.mp4?local=%s 640x0 9"},
        {R"({"rsc":"r.mp4","w":640,"h":360,"d":9000})", nullptr, true, nullptr},
        {R"({"local":"%s","w":640,"h":360,"d":9000})", "plain.mp4", false, nullptr},
    };
    // The upright clip was added first; its sides are swapped from the stored 320x240.
    std::vector<std::string> expected{"u.mp4?local=" + upright + " 240x320 6"};
    for (const auto& c : cases) {
        const std::string path = c.file ? (folder / c.file).string() : "";
        std::string text = c.item;
        if (const size_t at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, path);
        vqJson item;
        ASSERT_TRUE(item.parse(text.c_str())) << text;
        EXPECT_EQ(CLCVideo::AddItemUploads(&item, nullptr, 0, 0), c.added) << text;
        if (c.video) {
            std::string video = c.video;
            video.replace(video.find("%s"), 2, path);
            expected.push_back(video);
        }
    }
    // Compared once for the whole run, so order counts and an upload slipped in by the third or
    // fourth item would show as well.
    EXPECT_EQ(uploads.videos, expected);
    EXPECT_EQ(uploads.files, std::vector<std::string>{"p.jpg"});
}

// A picked file is refused when empty, unreadable or of 1536 MB or more (a sparse file stands for the big
// one); otherwise its SHA-1 names it, it opens paused on its first frame, and a second pick of the same file
// is not hashed again. Its upload needs a length between 5 s and 7200 s.
TEST_F(VideoTest, APickedVideoIsCheckedHashedOpenedPausedAndUploadedWithinItsLimits) {
    UseTextTables(R"({"MsgStrings":{"video_limitsize":"Under %d MB","video_min_length":"At least %d s",
                                    "video_max_length":"At most %d s","video_open_fail":"Cannot play"}})");
    CLCVideo* video = Shown();
    ASSERT_NE(video, nullptr);
    const std::filesystem::path folder = harness.home().root();
    std::ofstream(folder / "empty.mp4").close();
    std::ofstream(folder / "huge.mp4").close();
    // Exactly the limit, because a file of that size is already refused; one byte less would be
    // accepted.
    std::filesystem::resize_file(folder / "huge.mp4", CLCVideo::kMaxPickedBytes);
    for (const char* refused : {"empty.mp4", "huge.mp4", "missing.mp4"}) {
        video->InsertVideo((folder / refused).c_str());
        CTouchClearMsg* notice = NoticeOn(scene);
        ASSERT_NE(notice, nullptr) << refused;
        // Each notice is removed, so the next refusal cannot pass on the notice of the one before.
        notice->removeFromParent();
        EXPECT_EQ(video->rsc, "v/lesson.mp4") << refused;
        // The refusal comes before any player is created.
        EXPECT_EQ(players.made, 0) << refused;
    }

    const std::string picked = (folder / "lesson.mp4").string();
    // The SHA-1 of "abc" is the well-known a9993e36...d89d, which together with the extension
    // makes the name expected below.
    std::ofstream(picked, std::ios::binary) << "abc";
    video->InsertVideo(picked.c_str());
    // The shown video keeps its name until the picked one is known.
    EXPECT_EQ(video->rsc, "v/lesson.mp4");
    // The hash is not ready when InsertVideo returns, so the scene has to be stepped until the new
    // name arrives.
    ASSERT_TRUE(harness.stepUntil([&] { return video->rsc != "v/lesson.mp4"; }));
    EXPECT_EQ(video->rsc, "a9993e364706816aba3e25717850c26c9cd0d89d.mp4");
    EXPECT_TRUE(players.Called("open " + picked));
    EXPECT_TRUE(video->localFile);
    EXPECT_EQ(video->serverState, 200);
    players.state.duration = 12;
    Tick(0);
    EXPECT_EQ(video->playState, CLCVideo::kPaused);
    EXPECT_NE(video->frameSprite, nullptr);
    // The length now comes from the player, replacing the 60 s of the item.
    EXPECT_FLOAT_EQ(video->duration, 12);

    players.calls.clear();
    // No stepping between this pick and the checks: the name and the opening have to be there at
    // once, which is possible only if the file is not hashed again.
    video->InsertVideo(picked.c_str());
    EXPECT_EQ(video->rsc, "a9993e364706816aba3e25717850c26c9cd0d89d.mp4");
    EXPECT_TRUE(players.Called("open " + picked));
    Tick(0);

    // A picked file that does not open changes neither the file nor its name.
    const std::string broken = (folder / "broken.mp4").string();
    // Different contents give a different hash, so this pick would change the name if it were
    // accepted.
    std::ofstream(broken, std::ios::binary) << "not a video";
    players.openSucceeds = false;
    video->InsertVideo(broken.c_str());
    // The failure shows only after the background work, so the test waits for the notice rather
    // than for a new name.
    ASSERT_TRUE(harness.stepUntil([&] { return NoticeOn(scene) != nullptr; }));
    NoticeOn(scene)->removeFromParent();
    EXPECT_TRUE(players.Called("open " + broken));
    EXPECT_EQ(video->rsc, "a9993e364706816aba3e25717850c26c9cd0d89d.mp4");
    players.openSucceeds = true;

    VideoUploads uploads;
    ASSERT_TRUE(video->AddUploadFiles(nullptr));
    // Not a real video: its sizes and length as the player told them.
    EXPECT_EQ(uploads.videos,
              std::vector<std::string>{"a9993e364706816aba3e25717850c26c9cd0d89d.mp4?local=" + picked + " 320x240 12"});
    // Each value lies just outside its limit, 4.9 below 5 and 7201 above 7200, and the count below
    // stays at the one upload already made.
    for (float length : {4.9f, 7201.0f}) {
        video->duration = length;
        EXPECT_FALSE(video->AddUploadFiles(nullptr)) << length;
    }
    EXPECT_EQ(uploads.videos.size(), 1u);
    EXPECT_NE(NoticeOn(scene), nullptr);
    // Workers are stopped before the locals and the fixture's folder, which they might still be
    // using, are destroyed.
    EXPECT_EQ(CThreadObject::StopAllWorkers(1000), 0);
}

// The download entry asks whether to fetch the whole video or from where it plays, and says where it went.
TEST_F(VideoTest, DownloadsTheWholeVideoOrFromWhereItPlays) {
    UseTextTables(R"({"MsgStrings":{"video_dl":"Download?","video_downloaded":"Saved as %s",
                                    "msg_downloadingrsc":"Downloading","msg_downloadingrscfail":"Failed"},
                      "RscStrings":{"btntxt_vd_all":"All","btntxt_vd_cur":"From here"}})");
    CLCVideo* video = Shown();
    ASSERT_NE(video, nullptr);
    players.state.duration = 60;
    video->TogglePlay();
    // Second 7 is the start that the "From here" button is expected to pass on.
    Tick(7);
    const struct {
        int button;
        std::string started;
    } cases[] = {
        {CTouchClearMsg::kOk, "/downloads v/lesson https://media.test/v/lesson.mp4 0"},
        {CTouchClearMsg::kContinue, "/downloads v/lesson https://media.test/v/lesson.mp4 7"},
        {CTouchClearMsg::kCancel, ""},
    };
    for (const auto& c : cases) {
        app.downloads.clear();
        ASSERT_TRUE(video->OnProgressBarButton(1006, nullptr));
        CTouchClearMsg* menu = NoticeOn(scene);
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->GetButton(CTouchClearMsg::kContinue), nullptr);
        menu->OnButton(menu->GetButton(c.button), cocos2d::ui::TOUCH_EVENT_ENDED);
        harness.step();
        // Cancel has an empty expectation, which stands for no download at all rather than for one
        // with an empty description.
        EXPECT_EQ(app.downloads, c.started.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.started});
        // Removes all notices, not just the menu, since starting a download may put up one of its
        // own. The next round has to find its menu first.
        while (CTouchClearMsg* notice = NoticeOn(scene))
            notice->removeFromParent();
    }
    // Still the callbacks of the "From here" round: the cancelled round started nothing and so
    // replaced nothing.
    ASSERT_TRUE(app.report);
    app.report(vqVideoDownload::kComplete, 100);
    CTouchClearMsg* saved = NoticeOn(scene);
    ASSERT_NE(saved, nullptr);
    EXPECT_STREQ(saved->GetText(), "Saved as /downloads/lesson.mp4");
}

// A published video, an outside link and a picked file write their items; only the upload form names the
// picked file.
TEST_F(VideoTest, WritesItsItemForTheContentAndForTheUpload) {
    CLCVideo* published = Shown();
    ASSERT_NE(published, nullptr);
    CLCVideo* link = Shown(R"({"type":30,"ext":1,"rsc":"video_link","url":"https://media.test/x.mp4","state":200,
                               "w":640,"h":360,"d":5000})");
    ASSERT_NE(link, nullptr);
    CLCVideo* picked = Shown(R"({"type":30,"rsc":"ab12.mp4","url":"https://media.test/ab12.mp4","state":200,"w":640,"h":360,
                                 "d":9000,"fromrsc":1})");
    ASSERT_NE(picked, nullptr);
    // The fields are set directly so that the control looks like one with a picked file, without
    // hashing or opening anything.
    picked->localFile = true;
    picked->url = "/home/pupil/a.mp4";
    // Only the outside link writes its address, as nothing else leads to it. The picked file's
    // path must not get into the saved content, so "local" is filled only in the upload form.
    const struct {
        CLCVideo* video;
        bool upload;
        std::string rsc, url, local;
        int ext, fromrsc;
    } cases[] = {
        {published, false, "v/lesson.mp4", "", "", 0, 0},
        {link, false, "video_link", "https://media.test/x.mp4", "", 1, 0},
        {picked, false, "ab12.mp4", "", "", 0, 1},
        {picked, true, "ab12.mp4", "", "/home/pupil/a.mp4", 0, 1},
    };
    for (const auto& c : cases) {
        vqJson out;
        ASSERT_TRUE(c.upload ? c.video->SaveToJsonForUpload(&out, nullptr) : c.video->SaveToJson(&out, nullptr));
        EXPECT_EQ(out.getString("rsc", ""), c.rsc) << c.rsc;
        EXPECT_EQ(out.getString("url", ""), c.url) << c.rsc;
        EXPECT_EQ(out.getString("local", ""), c.local) << c.rsc;
        EXPECT_EQ(out.getInt("ext", 0), c.ext) << c.rsc;
        // The state goes with the outside link alone; for the other items the field is missing and
        // reads as 0.
        EXPECT_EQ(out.getInt("state", 0), c.ext ? 200 : 0) << c.rsc;
        EXPECT_EQ(out.getInt("fromrsc", 0), c.fromrsc) << c.rsc;
        EXPECT_EQ(out.getInt("w", 0), c.video->videoWidth) << c.rsc;
    }
}

// A video shot upright is narrowed to the height it may take: its own bound, else the control's size less
// the bar; a wide one keeps the full width.
TEST_F(VideoTest, AnUprightVideoFitsTheHeightItMayTake) {
    const char* upright = R"({"type":30,"rsc":"v/up.mp4","url":"https://media.test/v/up.mp4","state":200,
                              "w":360,"h":640,"d":60000})";
    CLCVideo* bounded = Shown(upright);
    ASSERT_NE(bounded, nullptr);
    bounded->maxHeight = 500;
    // Built again because the bound was set after Shown had already built the control.
    ASSERT_TRUE(bounded->Build());
    EXPECT_FLOAT_EQ(bounded->contentNode->getContentSize().height, 500);
    EXPECT_FLOAT_EQ(bounded->contentNode->getContentSize().width, bounded->contentWidth);
    // The first picture brings the player's own size, so the script has to agree with the item's
    // 360x640.
    players.state.width = 360;
    players.state.height = 640;
    bounded->TogglePlay();
    Tick(0);
    ASSERT_NE(bounded->frameSprite, nullptr);
    const float shownWidth = bounded->frameSprite->getScaleX() * 360;
    // 500 * 360 / 640 gives a picture 281.25 wide. The content node keeps its full width, and the
    // space left over is split evenly on both sides.
    EXPECT_NEAR(shownWidth, 500 * 360 / 640.0f, 0.01);
    EXPECT_NEAR(bounded->frameSprite->getPositionX(), (bounded->contentWidth - shownWidth) / 2, 0.01);
    bounded->Stop();

    CLCVideo* sized = Shown(upright);
    ASSERT_NE(sized, nullptr);
    // No bound of its own here, so the height comes from the 600 of the control, less the bar and
    // the gap next to it.
    sized->size = cocos2d::CCSize(800, 600);
    ASSERT_TRUE(sized->Build());
    ASSERT_NE(sized->progressBar, nullptr);
    EXPECT_FLOAT_EQ(sized->contentNode->getContentSize().height,
                    600 - sized->progressBar->getContentSize().height - sized->tbBorderGap);

    CLCVideo* wide = Shown();
    ASSERT_NE(wide, nullptr);
    wide->maxHeight = 700;
    ASSERT_TRUE(wide->Build());
    // The bound of 700 does not change a wide video: its height follows from the full width at 240
    // / 320, three quarters of it.
    EXPECT_FLOAT_EQ(wide->contentNode->getContentSize().height, wide->contentWidth * 240 / 320);
}

// The accompaniment plays on a player of its own at its volume, the video's sound at the other one; it
// waits while no pictures come, follows a seek within its own length and stops with the video.
TEST_F(VideoTest, PlaysItsAccompanimentAlongThePictures) {
    CLCVideo* video = Shown(R"({"type":30,"rsc":"v/lesson.mp4","url":"https://media.test/v/lesson.mp4",
                                "state":200,"w":320,"h":240,"d":60000,
                                "bg":{"type":31,"rsc":"music/bg.mp3","vr":40,"svr":70}})");
    ASSERT_NE(video, nullptr);
    ASSERT_NE(video->bgMusic, nullptr);
    players.state.duration = 60;
    video->TogglePlay();
    // "svr" sets the video's own sound to 70 and "vr" the music to 40. The music is opened paused,
    // so it is not heard before the first picture.
    for (const char* call : {"volume 70", "music open https://media.test/music/bg.mp3", "music pause", "music volume 40"})
        EXPECT_TRUE(players.Called(call)) << call;
    Tick(0);
    EXPECT_TRUE(players.Called("music resume"));
    players.calls.clear();
    players.state.frameDue = false;
    Tick(1);
    EXPECT_TRUE(players.Called("music pause"));
    players.state.frameDue = true;
    Tick(2);
    EXPECT_TRUE(players.Called("music resume"));
    ASSERT_TRUE(video->Seek(45));
    // 45 lies beyond the 30 s of the accompaniment, so the music goes to 45 - 30 = 15.
    EXPECT_TRUE(players.Called("music seek 15"));
    vqJson saved;
    ASSERT_TRUE(video->SaveToJson(&saved, nullptr));
    ASSERT_NE(saved.getObject("bg", false), nullptr);
    EXPECT_EQ(std::string(saved.getObject("bg", false)->getString("rsc", "")), "music/bg.mp3");
    video->Stop();
    EXPECT_TRUE(players.Called("music close"));
    // Both players are gone, the video's and the one of the accompaniment.
    EXPECT_EQ(players.live, 0);
}

// Feature code may have the queue, the play count and the part watched drawn over the picture.
TEST_F(VideoTest, ShowsItsDebugFiguresOverThePictureWhenAsked) {
    CLCVideo* video = Shown();
    ASSERT_NE(video, nullptr);
    players.state.duration = 60;
    players.state.queued = 42;
    video->showDebugInfo = true;
    video->TogglePlay();
    for (double second : {0.0, 1.0, 2.0})
        Tick(second);
    std::vector<std::string> texts;
    cocos2d::CCArray* children = video->contentNode->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(children->objectAtIndex(i)))
            texts.push_back(label->getString());
    // Two labels with the same text after three steps: the figures are updated or replaced, not
    // added anew for each frame. The 42 is the scripted queue.
    EXPECT_EQ(texts, (std::vector<std::string>{"42, 0, 5.00%", "42, 0, 5.00%"}));
}

// The bar's audio-track entries switch the player's mono output; without a player nothing takes them.
TEST_F(VideoTest, TheTrackEntriesSwitchMonoOutputOfThePlayer) {
    CLCVideo* video = Shown();
    ASSERT_NE(video, nullptr);
    EXPECT_FALSE(video->OnProgressBarButton(1007, nullptr));
    video->TogglePlay();
    EXPECT_TRUE(video->OnProgressBarButton(1007, nullptr));
    EXPECT_TRUE(video->OnProgressBarButton(1008, nullptr));
    EXPECT_TRUE(players.Called("mono on"));
    EXPECT_TRUE(players.Called("mono off"));
}

TEST_F(VideoTest, SeeksOnlyInsideTheVideoAndRestartsAtZero) {
    CLCVideo* video = Shown();
    ASSERT_NE(video, nullptr);
    players.state.duration = 60;
    // Without a player a seek opens the video and runs at its first frame.
    ASSERT_TRUE(video->Seek(20));
    EXPECT_EQ(players.made, 1);
    // The seek asked for before the opening reaches the player only now, with the first picture.
    Tick(0);
    EXPECT_TRUE(players.Called("seek 20"));
    Tick(20);
    // Opened by a seek and not by the play button, so the video rests at the new place.
    EXPECT_EQ(video->playState, CLCVideo::kPaused);

    video->TogglePlay();
    EXPECT_EQ(video->playState, CLCVideo::kPlaying);
    Tick(20);
    // The end itself is outside: with a length of 60, positions from 0 up to but not including 60
    // are accepted.
    EXPECT_FALSE(video->Seek(60));
    EXPECT_FALSE(video->Seek(-1));
    players.calls.clear();
    // Seeking to where the video already is succeeds without bothering the player.
    EXPECT_TRUE(video->Seek(20));
    EXPECT_FALSE(players.Called("seek 20"));
    EXPECT_TRUE(video->Seek(30));
    EXPECT_TRUE(players.Called("seek 30"));

    // Seeking to 0 while playing opens the stream again.
    Tick(30);
    const int made = players.made;
    // The bar passes the wanted position by address, so the value has to live until the call
    // returns.
    float zero = 0;
    video->OnProgressBarButton(1003, &zero);
    EXPECT_EQ(players.made, made + 1);
    EXPECT_EQ(video->playState, CLCVideo::kPlaying);
}

TEST_F(VideoTest, GoesToTheBackgroundAndComesBack) {
    CLCVideo* playing = Shown();
    CLCVideo* stoppedA = Shown();
    CLCVideo* stoppedB = Shown();
    ASSERT_TRUE(playing && stoppedA && stoppedB);
    players.state.duration = 60;
    playing->TogglePlay();
    Tick(3);
    // Listed by hand, since neither control has played. Two of them in a row would also show a
    // walk over the list that skips an entry after removing one.
    CLCVideo::AddToVideoList(stoppedA);
    CLCVideo::AddToVideoList(stoppedB);

    CLCVideo::CloseAllVideo();
    EXPECT_FALSE(CLCVideo::IsListed(stoppedA));
    EXPECT_FALSE(CLCVideo::IsListed(stoppedB));
    // A control with a player stays listed, because that is how RecoverAllVideo finds what to
    // resume.
    EXPECT_TRUE(CLCVideo::IsListed(playing));
    EXPECT_EQ(playing->playState, CLCVideo::kPaused);
    EXPECT_FALSE(players.state.playing);

    CLCVideo::RecoverAllVideo();
    Tick(4);
    EXPECT_EQ(playing->playState, CLCVideo::kPlaying);
    EXPECT_TRUE(players.state.playing);
}

TEST_F(VideoTest, AStalledLiveStreamOpensAgainOnce) {
    CLCVideo* video = Shown();
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(video->OpenVideo("https://media.test/live/class7.m3u8", true, true, 30, 400));
    EXPECT_TRUE(players.Called("live values 30 400"));
    // The first picture is needed: a player that has shown nothing is not counted as stalled, as
    // the end of this test checks.
    Tick(0);
    ASSERT_EQ(events.Count(CLCVideo::kEventFirstFrame), 1);
    players.state.frameDue = false;
    harness.steps(270, kTick);  // 9 s without a picture: still waiting
    EXPECT_EQ(players.made, 1);
    ASSERT_TRUE(harness.stepUntil([&] { return players.made == 2; }));
    EXPECT_EQ(players.live, 1);
    // The new player has shown nothing yet: no second reopen while it opens.
    harness.steps(400, kTick);
    EXPECT_EQ(players.made, 2);
}

// A muted control is silent before its first picture, through a reopen of a stalled stream, and gets its
// sound back only when unmuted.
TEST_F(VideoTest, AMutedVideoStaysSilentFromItsOpenOnAndThroughReopens) {
    const std::string open = "open https://media.test/live/gate.m3u8";
    // The player's volume was 0 before it opened the stream.
    auto silencedBeforeOpen = [&] {
        // Finds the first opening in the list, so the calls have to be cleared before each opening
        // under test. Both ends are ruled out before the element in front of it is read.
        auto at = std::find(players.calls.begin(), players.calls.end(), open);
        return at != players.calls.begin() && at != players.calls.end() && *(at - 1) == "volume 0";
    };
    CLCVideo* video = Shown();
    ASSERT_NE(video, nullptr);
    video->SetMuted(true);
    players.calls.clear();
    ASSERT_TRUE(video->OpenVideo("https://media.test/live/gate.m3u8", true, true, 30, 80));
    EXPECT_TRUE(silencedBeforeOpen());
    Tick(0);
    // With no more frames due the stream counts as stalled, and the control opens a second player
    // by itself.
    players.state.frameDue = false;
    players.calls.clear();
    ASSERT_TRUE(harness.stepUntil([&] { return players.made == 2; }));
    EXPECT_TRUE(silencedBeforeOpen());
    players.calls.clear();
    video->SetMuted(false);
    // Exactly one call: the sound comes back by volume alone, without another opening.
    EXPECT_EQ(players.calls, (std::vector<std::string>{"volume 100"}));
}

TEST_F(VideoTest, APlayerErrorStopsTheVideoWithANotice) {
    CLCVideo* video = Shown();
    ASSERT_NE(video, nullptr);
    video->TogglePlay();
    Tick(1);
    players.state.error = true;
    Tick(1);
    EXPECT_EQ(events.Count(CLCVideo::kEventError), 1);
    EXPECT_EQ(video->playState, CLCVideo::kNoPlayer);
    EXPECT_EQ(players.live, 0);
    bool notice = false;
    for (unsigned i = 0; i < scene->getChildrenCount(); ++i)
        notice = notice || dynamic_cast<CTouchClearMsg*>(
                               static_cast<cocos2d::CCObject*>(scene->getChildren()->objectAtIndex(i)));
    EXPECT_TRUE(notice);
}

TEST_F(VideoTest, ReportsTheWatchedBlocks) {
    // The expected text is a hex bit map, one bit per 10 s block of the 100 s video, lowest bit
    // first within each byte. Seconds 0, 15 and 79 fall in blocks 0, 1 and 7, so 1 + 2 + 128 = 131
    // gives "83". Second 9 is still block 0, while 10 and 19 share block 1. Second 80 is block 8,
    // the first bit of the second byte, hence "0001".
    struct Case {
        std::vector<float> seconds;
        const char* progress;
    };
    const Case cases[] = {
        {{0, 15, 79}, "83"},
        {{9}, "01"},
        {{10, 19}, "02"},
        {{80}, "0001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        reports.watchLogs.clear();
        CLCVideo* video = Shown();
        ASSERT_NE(video, nullptr);
        // Set by hand because no player is opened here, and the blocks are marked directly too.
        video->duration = 100;
        for (float s : c.seconds)
            video->MarkWatched(s);
        EXPECT_TRUE(video->SendWatchLog(true));
        ASSERT_EQ(reports.watchLogs.size(), 1u);
        EXPECT_EQ(reports.watchLogs[0].id, "v/lesson.mp4");
        EXPECT_EQ(reports.watchLogs[0].progress, c.progress);
        EXPECT_TRUE(reports.watchLogs[0].first);
        EXPECT_TRUE(reports.watchLogs[0].final);
        video->removeFromParent();
        harness.step();
    }
}

TEST_F(VideoTest, ThrottlesPeriodicReportsAndNamesStreamsByTheirPlaylist) {
    // Without "rsc" the report is named after the last part of the address, with its upper and
    // lower case kept.
    CLCVideo* video = Shown(R"({"type":30,"url":"https://media.test/live/Class-7.M3U8"})");
    ASSERT_NE(video, nullptr);
    video->duration = 100;
    video->MarkWatched(1);
    ASSERT_TRUE(video->SendWatchLog(false));
    ASSERT_EQ(reports.watchLogs.size(), 1u);
    EXPECT_EQ(reports.watchLogs[0].id, "Class-7.M3U8");
    EXPECT_TRUE(reports.watchLogs[0].first);
    video->MarkWatched(30);
    // The limit lies at 60: after 59 the report is held back and false returned, and one more lets
    // it through.
    g_now += 59;
    EXPECT_FALSE(video->SendWatchLog(false));
    g_now += 1;
    EXPECT_TRUE(video->SendWatchLog(false));
    ASSERT_EQ(reports.watchLogs.size(), 2u);
    EXPECT_FALSE(reports.watchLogs[1].first);
    // The map adds up over the reports: block 0 from second 1 and block 3 from second 30 give 1 +
    // 8 = 9.
    EXPECT_EQ(reports.watchLogs[1].progress, "09");
    // Nothing new watched: nothing sent.
    EXPECT_TRUE(video->SendWatchLog(true));
    EXPECT_EQ(reports.watchLogs.size(), 2u);

    // Editing screens report nothing.
    video->editable = true;
    // Second 50 is a block not yet reported, so only the editing state can be what keeps the
    // report from going out.
    video->MarkWatched(50);
    EXPECT_TRUE(video->SendWatchLog(true));
    EXPECT_EQ(reports.watchLogs.size(), 2u);
}

}  // namespace
