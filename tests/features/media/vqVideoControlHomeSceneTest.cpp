/*
 * Drives the camera home screen against a fake HTTP server and scripted video players, then
 * compares the recorded requests and player calls with the scene's own state. The server handlers
 * read the fixture's fields when a request arrives, so a test sets them before it calls Open. Open
 * signs in on its first use, sets the role, pushes the scene and waits until it runs. Where a
 * stream is expected, Playing then steps frames until the scripted player has opened.
 */
#include "features/media/cameras/vqVideoControlHomeScene.h"

#include "engine/core/CCDirector.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCScene.h"
#include "features/media/cameras/vqVideoControlRecords.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScriptedVideoPlayers.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using cocos2d::CCDirector;
using media::vqVideoControlHomeScene;

namespace {

// The assertions rely on these texts: the title pattern "%s: %d" turns the school North with 3
// devices into "North: 3".
constexpr const char* kTexts =
    R"({"RscStrings":{"videocontrol_no_camera":"No camera","videocontrol_video_open_err":"Camera failed",)"
    R"("videocontrol_video_school_title":"%s: %d","livevideo_quality_mid":"Normal","livevideo_quality_high":"High"}})";

// The list reply of the cameras, numbered from 1; every third one is in the public area.
std::string CameraList(int count, bool soundOn = false) {
    std::string devices;
    for (int i = 1; i <= count; ++i) {
        // The serial holds an ampersand on purpose: sent unencoded, "S1&x" would break into two
        // query parameters.
        devices += (i > 1 ? "," : "") + std::string(R"({"DeviceName":"Camera )") + std::to_string(i) +
                   R"(","DeviceSerial":"S)" + std::to_string(i) + R"(&x","ChannelNo":1,"AreaType":)" +
                   (i % 3 ? "1" : "2") + R"(,"Id":)" + std::to_string(i) + R"(,"IsOpenSound":)" +
                   (soundOn ? "true" : "false") + "}";
    }
    // With count 0 the reply still succeeds and holds one entry with an empty DeviceList.
    return R"({"result":0,"data":{"Data":[{"DeviceList":[)" + devices + "]}]}}";
}

// The id ends both addresses, so an "open" call tells which camera and which quality was played:
// id 1 gives live/1 for normal and hd/1 for high.
std::string DeviceReply(const std::string& id, bool soundOn) {
    return R"({"result":0,"data":{"VideoAaddress":"rtmp://127.0.0.1/live/)" + id +
           R"(","HdVideoAddress":"rtmp://127.0.0.1/hd/)" + id + R"(","IsOpenSound":)" +
           (soundOn ? "true" : "false") + "}}";
}

// Members are destroyed in reverse order: app goes first, then players, then server.
class VideoControlHome : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // The asked id is echoed into the addresses, which ties each later "open" call to the
        // request that led to it.
        server.on("GET", "/vedio/Monitor/GetMonitorDevice", [this](const vqtest::RecordedRequest& request) {
            return vqtest::jsonReply(DeviceReply(request.queryValue("id"), soundOn));
        });
        server.on("GET", "/vedio/Monitor/GetMonitorDeviceList", [this](const vqtest::RecordedRequest&) {
            return vqtest::jsonReply(CameraList(cameras, soundOn));
        });
        server.on("GET", "/vedio/Monitor/GetSchoolDeviceList", [this](const vqtest::RecordedRequest&) {
            return vqtest::jsonReply(CameraList(cameras, soundOn));
        });
        server.on("GET", "/vedio/Monitor/GetAreaDeviceList", [this](const vqtest::RecordedRequest&) {
            // Both answers are successful replies; they differ in whether the list holds a school,
            // so the empty case tests an empty list and not an error.
            return vqtest::jsonReply(
                schools ? R"({"result":0,"data":{"Data":[{"SchoolName":"North","DeviceCount":3,
                                                 "SchoolId":77}]}})"
                        : R"({"result":0,"data":{"Data":[]}})");
        });
    }
    // The screens hold players of the scripted kind: they go before it does.
    void TearDown() override {
        CCDirector::sharedDirector()->popToRootScene();
        // In cocos2d the pop only names the next scene and the change happens as frames run, so
        // frames must pass before the members are destroyed.
        harness.step();
        harness.step();
    }
    // The app entered by a user of that role; cases of one test change the signed-in user's role.
    void Open(int role) {
        // A fatal assertion leaves just this helper, so callers wrap Open in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        if (!signedIn) {
            ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(3101), kTexts));
            signedIn = true;
        }
        ASSERT_NE(vqApp::GetLoginUserInfo(), nullptr);
        // The role must be set before the scene is made, because it decides which list the scene
        // asks for.
        vqApp::GetLoginUserInfo()->m_nUserRole = role;
        CCDirector::sharedDirector()->pushScene(vqVideoControlHomeScene::sceneForEntry({}));
        ASSERT_TRUE(harness.stepUntil([&] { return Home() != nullptr; }));
    }
    // Finds the screen through the running scene's user data. The answer is null when no scene
    // runs or when another one is in front, which the full screen test uses as its signal. The
    // void pointer goes through CCObject because dynamic_cast needs a polymorphic type.
    vqVideoControlHomeScene* Home() {
        cocos2d::CCScene* running = CCDirector::sharedDirector()->getRunningScene();
        return running ? dynamic_cast<vqVideoControlHomeScene*>(
                             static_cast<cocos2d::CCObject*>(running->getUserData()))
                       : nullptr;
    }
    // Home() is not checked for null here, so call this after Open has succeeded. A video object
    // alone is not enough, as it also exists when its stream failed to open.
    bool Playing() {
        return harness.stepUntil([&] { return Home()->GetVideo() && players.state.opened; });
    }
    // An index past the last cell throws, while a cell without this text gives an empty string.
    std::string CellText(size_t i) {
        auto* text = dynamic_cast<CLCText*>(Home()->GetCells().at(i)->FindByName("new_friends"));
        return text ? text->text : "";
    }
    // Counts calls that begin with "open " since players.calls was last cleared, so tests clear
    // the list or compare with an earlier count.
    int Opens() {
        return static_cast<int>(std::count_if(players.calls.begin(), players.calls.end(),
                                              [](const std::string& c) { return c.rfind("open ", 0) == 0; }));
    }

    bool signedIn = false;
    int cameras = 1;
    bool soundOn = false;
    bool schools = true;
    vqtest::FakeHttpServer server;
    vqtest::ScriptedVideoPlayers players;
    vqtest::TestAppBase app;
};

TEST_F(VideoControlHome, AreaManagersLandInTheSchoolListOthersInTheirCameras) {
    struct Case {
        int role;
        const char* path;
    } cases[] = {{4, "/vedio/Monitor/GetAreaDeviceList"}, {3, "/vedio/Monitor/GetMonitorDeviceList"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        cameras = 0;
        ASSERT_NO_FATAL_FAILURE(Open(c.role));
        EXPECT_TRUE(harness.stepUntil([&] { return !server.requestsTo(c.path).empty(); }));
        // Without the pop and the step, the next Open would find this old screen at once and stop
        // waiting for the new one.
        CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

TEST_F(VideoControlHome, AListWithoutEntriesShowsOneMessageCell) {
    for (int role : {4, 3}) {
        SCOPED_TRACE(role);
        // Each role reads a different list, so both are emptied: schools for role 4, cameras for
        // role 3.
        schools = false;
        cameras = 0;
        ASSERT_NO_FATAL_FAILURE(Open(role));
        ASSERT_TRUE(harness.stepUntil([&] { return Home()->GetCells().size() == 1; }));
        EXPECT_EQ(CellText(0), "No camera");
        EXPECT_EQ(Home()->GetVideo(), nullptr);
        CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

TEST_F(VideoControlHome, TheFirstCameraPlaysWithTabsOnlyAboveTwentyCameras) {
    // A single camera gets no list cells, and 20 are listed without tabs. At 21 the tabs appear
    // and the teaching area leaves out cameras 3, 6 and so on up to 21, which is 7 of them, so 14
    // cells remain.
    struct Case {
        int cameras;
        bool tabs;
        size_t cells;
    } cases[] = {{1, false, 0}, {20, false, 20}, {21, true, 14}};  // the tabs start on the teaching area
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cameras);
        cameras = c.cameras;
        // Clearing the calls makes sure the "open" found below belongs to this round, since every
        // round plays camera 1.
        players.calls.clear();
        ASSERT_NO_FATAL_FAILURE(Open(3));
        ASSERT_TRUE(Playing());
        EXPECT_EQ(Home()->GetMode(), vqVideoControlHomeScene::kCameraView);
        EXPECT_TRUE(players.Called("open rtmp://127.0.0.1/live/1"));
        EXPECT_EQ(Home()->GetTabs() != nullptr, c.tabs);
        EXPECT_EQ(Home()->GetCells().size(), c.cells);
        CCDirector::sharedDirector()->popScene();
        harness.step();
    }
    // The device serial went out encoded on its own.
    const auto asked = server.requestsTo("/vedio/Monitor/GetMonitorDevice");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().queryValue("deviceSerial"), "S1&x");
}

TEST_F(VideoControlHome, ACameraWithoutSoundIsSilentFromItsOpenAndOnlyTheOtherQualityReopens) {
    cameras = 2;
    ASSERT_NO_FATAL_FAILURE(Open(3));
    ASSERT_TRUE(Playing());
    auto open = std::find(players.calls.begin(), players.calls.end(), "open rtmp://127.0.0.1/live/1");
    ASSERT_NE(open, players.calls.end());
    // Guards the step back to open - 1 below.
    ASSERT_NE(open, players.calls.begin());
    // The volume must be set directly before the open; set afterwards, the first moments could be
    // heard.
    EXPECT_EQ(*(open - 1), "volume 0");

    const int before = Opens();
    // Normal is the quality already playing, so choosing it must not restart the stream.
    Home()->OnQualityChosen(vqVideoControlBar::kNormalQuality);
    EXPECT_EQ(Opens(), before);
    Home()->OnQualityChosen(vqVideoControlBar::kHighQuality);
    EXPECT_EQ(Opens(), before + 1);
    EXPECT_TRUE(players.Called("open rtmp://127.0.0.1/hd/1"));
    // The silence must carry over to the stream opened for the other quality.
    EXPECT_TRUE(Home()->GetVideo()->IsMuted());
}

TEST_F(VideoControlHome, AVideoThatDoesNotOpenShowsTheErrorOnceAndOpensAgainNextTime) {
    cameras = 2;
    players.openSucceeds = false;
    ASSERT_NO_FATAL_FAILURE(Open(3));
    // Waits for the video object and not with Playing(), which needs an opened player and would
    // never succeed here.
    ASSERT_TRUE(harness.stepUntil([&] { return Home()->GetVideo() != nullptr; }));
    auto* message = dynamic_cast<CLCText*>(Home()->GetMessagePanel()->FindByName("describe01"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(Home()->GetMessagePanel()->isVisible());
    EXPECT_EQ(message->text, "Camera failed");
    EXPECT_EQ(Opens(), 1);
    // The failure is shown in the panel but leaves no error text on the camera record.
    EXPECT_TRUE(Home()->GetCurrentCamera()->openError.empty());

    players.openSucceeds = true;
    Home()->OnQualityChosen(vqVideoControlBar::kHighQuality);
    EXPECT_EQ(Opens(), 2);
    EXPECT_FALSE(Home()->GetMessagePanel()->isVisible());
}

TEST_F(VideoControlHome, FullScreenBorrowsTheSameVideoAndBarAndGivesThemBack) {
    cameras = 2;
    ASSERT_NO_FATAL_FAILURE(Open(3));
    ASSERT_TRUE(Playing());
    // The pointers are kept because Home() answers null while the full screen scene runs.
    vqVideoControlHomeScene* home = Home();
    CLCVideo* video = home->GetVideo();
    cocos2d::CCNode* bar = home->GetControlBar()->Node();
    home->OnFullScreenToggled();
    // Needs both conditions: another scene is running, and the video has already been attached to
    // a new parent.
    ASSERT_TRUE(harness.stepUntil([&] { return Home() == nullptr && video->getParent() != nullptr; }));
    EXPECT_TRUE(home->IsInFullScreen());
    EXPECT_EQ(bar->getParent(), video->getParent());
    EXPECT_FLOAT_EQ(video->getContentSize().width, CCDirector::sharedDirector()->getWinSize().width);

    home->OnFullScreenToggled();
    ASSERT_TRUE(harness.stepUntil([&] { return Home() == home; }));
    EXPECT_FALSE(home->IsInFullScreen());
    // Comparing pointers shows that the same objects came back, not new ones made in their place.
    EXPECT_EQ(home->GetVideo(), video);
    EXPECT_EQ(home->GetControlBar()->Node(), bar);
    EXPECT_EQ(bar->getParent(), video->getParent());
    EXPECT_TRUE(harness.stepUntil([&] { return players.state.opened; }));
}

TEST_F(VideoControlHome, ThePlayerIsAskedForNoMorePicturesThanTheControlShows) {
    cameras = 2;
    ASSERT_NO_FATAL_FAILURE(Open(3));
    ASSERT_TRUE(Playing());
    const cocos2d::CCSize shown = Home()->GetVideo()->getContentSize();
    ASSERT_GT(shown.width, 0);
    ASSERT_GT(shown.height, 0);
    const cocos2d::CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
    // A missing view or a scale that is not positive counts as 1, so the expected size stays
    // usable.
    const float scaleX = view && view->getScaleX() > 0 ? view->getScaleX() : 1;
    const float scaleY = view && view->getScaleY() > 0 ? view->getScaleY() : 1;
    // The bound is in screen pixels, rounded up so that no shown pixel is lost: a width of 100.5
    // at scale 1.5 is 150.75 and becomes 151.
    const std::string bound = "most shown " + std::to_string(static_cast<int>(std::ceil(shown.width * scaleX))) +
                              " " + std::to_string(static_cast<int>(std::ceil(shown.height * scaleY))) + " " +
                              std::to_string(CLCVideo::kFramesPerSecond);
    // Told before the stream opens, so that the decoder is made for that size.
    auto told = std::find(players.calls.begin(), players.calls.end(), bound);
    auto open = std::find(players.calls.begin(), players.calls.end(), "open rtmp://127.0.0.1/live/1");
    ASSERT_NE(told, players.calls.end());
    EXPECT_LT(told, open);
}

TEST_F(VideoControlHome, AVideoScrolledOutOfViewNeitherDecodesNorDrawsUntilItComesBack) {
    // Twenty cameras give a list long enough to scroll its top away, still without tabs.
    cameras = 20;
    ASSERT_NO_FATAL_FAILURE(Open(3));
    ASSERT_TRUE(Playing());
    CListView* list = Home()->GetList()->listView;
    CLCVideo* video = Home()->GetVideo();
    ASSERT_TRUE(video->isVisible());
    const int framesBefore = players.frames;
    // From here on, "close" and the open count refer to the scrolling alone.
    players.calls.clear();

    list->EnsureIndexVisible(list->GetCellCount() - 1);
    ASSERT_TRUE(harness.stepUntil([&] { return Home()->IsParkedOffScreen(); }));
    EXPECT_TRUE(players.Called("close"));
    EXPECT_FALSE(players.state.opened);
    EXPECT_FALSE(video->isVisible());
    EXPECT_FALSE(CLCVideo::IsListed(video));
    // Frames later, nothing was fetched nor opened again.
    const int framesParked = players.frames;
    // Ten frames give a parked video the chance to fetch a picture or reopen, which it must not
    // do.
    for (int i = 0; i < 10; ++i)
        harness.step();
    EXPECT_EQ(players.frames, framesParked);
    EXPECT_EQ(Opens(), 0);
    EXPECT_GE(framesParked, framesBefore);

    list->EnsureIndexVisible(0);
    ASSERT_TRUE(harness.stepUntil([&] { return !Home()->IsParkedOffScreen(); }));
    EXPECT_TRUE(video->isVisible());
    // Coming back opens the stream exactly once, counted since the calls were cleared before the
    // scroll.
    EXPECT_EQ(Opens(), 1);
    EXPECT_TRUE(players.Called("open rtmp://127.0.0.1/live/1"));
    EXPECT_TRUE(harness.stepUntil([&] { return players.frames > framesParked; }));
}

TEST_F(VideoControlHome, ACameraChosenWhileScrolledAwayOpensAtTheTop) {
    cameras = 20;
    ASSERT_NO_FATAL_FAILURE(Open(3));
    ASSERT_TRUE(Playing());
    CListView* list = Home()->GetList()->listView;
    list->EnsureIndexVisible(list->GetCellCount() - 1);
    ASSERT_TRUE(harness.stepUntil([&] { return Home()->IsParkedOffScreen(); }));
    players.calls.clear();

    // The tap is handed to the list's owner directly, without touch events. With 20 cameras and no
    // tabs, the last cell is camera 20.
    list->NotifyOwnerTap(Home()->GetCells().back());
    ASSERT_TRUE(harness.stepUntil([&] { return players.Called("open rtmp://127.0.0.1/live/20"); }));
    EXPECT_FALSE(Home()->IsParkedOffScreen());
    EXPECT_TRUE(Home()->GetVideo()->isVisible());
    // One open in total means that camera 1 was not started again on the way back to the top.
    EXPECT_EQ(Opens(), 1);
}

TEST_F(VideoControlHome, ASchoolTapOpensThatSchoolsCameras) {
    ASSERT_NO_FATAL_FAILURE(Open(4));
    ASSERT_TRUE(harness.stepUntil([&] { return Home()->GetCells().size() == 1; }));
    // The message cell of an empty list would also give a size of 1, so the text proves that this
    // is the school.
    EXPECT_EQ(CellText(0), "North: 3");
    vqVideoControlHomeScene* schoolsScene = Home();
    schoolsScene->GetList()->listView->NotifyOwnerTap(schoolsScene->GetCells()[0]);
    // The old pointer is used to tell the new screen from the school list, since both are the same
    // class.
    ASSERT_TRUE(harness.stepUntil([&] { return Home() != schoolsScene && Home() != nullptr; }));
    ASSERT_TRUE(
        harness.stepUntil([&] { return !server.requestsTo("/vedio/Monitor/GetSchoolDeviceList").empty(); }));
    EXPECT_EQ(server.requestsTo("/vedio/Monitor/GetSchoolDeviceList")[0].queryValue("schoolId"), "77");
}

}  // namespace
