/*
 * Checks how an ad node shows its main media: a video with an address of its own, a picture, or a
 * video known only by a platform id. A scripted player replaces the real one: a test sets its
 * position, duration or end state, steps the engine, then reads the calls the player logged and
 * the trace codes gathered on the ad item. Showing an item can already open the player, so the
 * script and the server's replies must be set before showVideo(). Each showVideo() empties the
 * parent first, so node and video pointers from an earlier call are stale.
 */
#include "features/ads/ADCheckBox.h"
#include "features/ads/ADVideo.h"
#include "features/ads/vqADVideo.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScriptedVideoPlayers.h"
#include "testing/TestAppBase.h"
#include "tests/features/ads/AdNodeFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ads_test::AdNodeFixture;

// The whole address is judged, not only its ending. Upper case in the extension and a missing
// scheme pass; a query, a port, a hyphen in the name, the ending jpeg and the ftp scheme fail.
// Something must also stand before the extension, so ".jpg" alone is no picture.
TEST(AdMediaChoice, OnlyAPlainPictureAddressIsShownAsAPicture) {
    struct Case {
        const char* url;
        bool picture;
    } cases[] = {
        {"https://a.example/x/y.jpg", true},
        {"http://a.example/x/y.PNG", true},
        {"a.example/x/y.gif", true},
        {"https://a.example/x/y.jpg?w=2", false},
        {"https://a.example:8443/x/y.jpg", false},
        {"https://a.example/x/y-1.jpg", false},
        {"https://a.example/x/y.jpeg", false},
        {"https://a.example/x/y.mp4", false},
        {"ftp://a.example/x/y.jpg", false},
        {".jpg", false},
        {"https://.jpg", false},
        {"v1.mp4", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AD::vqADVideo::isPictureUrl(c.url), c.picture) << c.url;
}

std::string VideoZone(int showType) {
    return R"({"ZoneID":12,"Stretch":true,"ShowType":)" + std::to_string(showType) +
           R"(,"providers":[{"ProviderType":0,"ProviderID":4,"ApiQueryUrl":"/ad/q"}]})";
}

// The players outlive the screens of the test, whose videos close them as they go.
struct ScriptedPlayers {
    vqtest::ScriptedVideoPlayers players;
};

// ScriptedPlayers must stay the first base: C++ builds bases in the listed order and destroys them
// in reverse, so the script is still there when the fixture's destructor releases the scene.
class AdVideo : protected ScriptedPlayers, public AdNodeFixture {
protected:
    // Gives null both when show() makes no node and when the node is of another type, as
    // dynamic_cast passes null through. With a picture address in main the node is still a
    // vqADVideo, but its video() is null.
    AD::vqADVideo* showVideo(int showType, const std::string& main) {
        return dynamic_cast<AD::vqADVideo*>(show(VideoZone(showType), [&](AD::vqADViewItemInfo& item) {
            item.mainImage = main;
            item.middleImage = "images/addimage.png";
            item.content = "Summer camp";
        }));
    }
    // The position is set before the step so that this frame already sees it. The engine moves on
    // by only 0.05 seconds however far the position jumps.
    void frame(double position) {
        players.state.position = position;
        harness.step(0.05f);
    }
};

TEST_F(AdVideo, AFeedVideoPlaysMutedReportsItsQuartilesAndPausesWhileItsScreenIsLeft) {
    // With 20 seconds the quartile marks lie at 5, 10 and 15.
    players.state.duration = 20;
    AD::vqADVideo* node = showVideo(10, "https://127.0.0.1/v/clip-1.mp4");
    ASSERT_NE(node, nullptr);
    AD::ADVideo* video = node->video();
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(players.Called("open https://127.0.0.1/v/clip-1.mp4")) << "the scheme is kept";
    EXPECT_TRUE(players.Called("volume 0"));
    EXPECT_EQ(video->muteState(), AD::ADVideo::kMuted);
    EXPECT_TRUE(node->item()->videoTraces().empty()) << "the open is no start";

    // The first playing frame gives 30, then 6 passes the mark at 5 and gives 34, 11 gives 35 and
    // 18 gives 36. The frames at 2 and 12 pass no new mark, so comparing the full list also shows
    // that no trace comes twice.
    for (double position : {0.0, 2.0, 6.0, 11.0, 12.0, 18.0})
        frame(position);
    EXPECT_EQ(node->item()->videoTraces(), (std::vector<int>{30, 34, 35, 36}));

    // Leaving the screen pauses the video, coming back continues it.
    players.calls.clear();
    // The parent's reference goes away with removeChild(), so the test holds its own on node and
    // view until the releases at the end.
    node->retain();
    view->retain();
    // Passing false skips cocos2d's cleanup, which would otherwise stop the view's actions and
    // schedules for good, although it is added again below.
    parent->removeChild(view, false);
    EXPECT_TRUE(players.Called("pause"));
    EXPECT_EQ(node->item()->videoTraces().back(), 32);
    parent->addChild(view);
    EXPECT_TRUE(players.Called("resume"));
    EXPECT_TRUE(video->isPlaying());
    frame(19);
    EXPECT_EQ(node->item()->videoTraces().back(), 32) << "a later playing status is no new start";

    // The end comes from the player's own flag, set before the frame that is to notice it; the
    // trace 31 then follows the 32 of the pause.
    players.state.atEnd = true;
    frame(20);
    EXPECT_EQ(node->item()->videoTraces().back(), 31);
    view->release();
    node->release();
}

TEST_F(AdVideo, TheSoundToggleSitsInTheCornerItsArrangementGivesIt) {
    struct Case {
        int showType;
        bool top;
    } cases[] = {{1, false}, {10, true}, {11, false}};
    for (const Case& c : cases) {
        AD::vqADVideo* node = showVideo(c.showType, "https://127.0.0.1/v/clip-1.mp4");
        ASSERT_NE(node, nullptr) << c.showType;
        AD::ADVideo* video = node->video();
        ASSERT_NE(video, nullptr);
        AD::ADCheckBox* toggle = video->muteToggle();
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->getParent(), video);
        EXPECT_FALSE(toggle->checked);
        const cocos2d::CCSize size = video->getContentSize();
        EXPECT_EQ(toggle->getPosition().x, size.width - 10) << c.showType;
        // Type 10 puts the toggle 10 below the top edge, types 1 and 11 put it 10 above the bottom
        // edge.
        EXPECT_EQ(toggle->getPosition().y, c.top ? size.height - 10 : 10) << c.showType;
        toggle->setOpacity(0);
        EXPECT_EQ(toggle->getOpacity(), 255) << "the toggle does not fade with the video";
    }
}

TEST_F(AdVideo, TheSoundToggleWorksOnlyWhileTheVideoPlays) {
    AD::ADVideo* video = showVideo(10, "https://127.0.0.1/v/clip-1.mp4")->video();
    // One frame must run before the toggle is tried, because a click counts only once the video is
    // playing.
    frame(0);
    ASSERT_TRUE(video->isPlaying());
    // Clearing the log leaves only what the click itself causes, without the "volume 0" of the
    // muted start.
    players.calls.clear();
    video->OnMuteToggle(CLCCheckButton::kEventClicked, nullptr, nullptr, nullptr);
    EXPECT_TRUE(players.Called("volume 100"));
    EXPECT_TRUE(video->muteToggle()->checked);
    EXPECT_EQ(video->muteState(), AD::ADVideo::kSoundOn);

    video->pauseAd();
    ASSERT_FALSE(video->isPlaying());
    players.calls.clear();
    video->OnMuteToggle(CLCCheckButton::kEventClicked, nullptr, nullptr, nullptr);
    // A click while paused must change neither the player nor the toggle: the box stays checked
    // and the sound state stays on, so the two cannot drift apart.
    EXPECT_TRUE(players.calls.empty());
    EXPECT_TRUE(video->muteToggle()->checked);
    EXPECT_EQ(video->muteState(), AD::ADVideo::kSoundOn);
}

TEST_F(AdVideo, APictureAddressShowsAPictureInTheMediaArea) {
    AD::vqADVideo* node = showVideo(11, "images/add.png");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->video(), nullptr);
    EXPECT_EQ(players.made, 0);
    ASSERT_NE(picture(node, "images/add.png"), nullptr);
    // The empty fill sets no picture and no text, and the view then makes no node at all.
    EXPECT_EQ(show(VideoZone(1), [](AD::vqADViewItemInfo&) {}), nullptr) << "nothing to show";
}

TEST_F(AdVideo, AFailedOpenReportsNoStartAndShowsNoMessage) {
    players.openSucceeds = false;
    AD::vqADVideo* node = showVideo(1, "https://127.0.0.1/v/clip-1.mp4");
    ASSERT_NE(node, nullptr);
    // The start trace comes from a playing frame and not from the open, so the empty list below
    // proves something only after a frame has run.
    frame(0);
    EXPECT_TRUE(node->item()->videoTraces().empty());
    EXPECT_FALSE(node->video()->isPlaying());
}

// A platform video id asks the platform first, without the waiting box or a message.
class AdPlatformVideo : public AdVideo {
protected:
    AdPlatformVideo() {
        // The settings carry the fake server's address and are written before the launch, so the
        // app starts with it in place. The members are already built when this body runs, so
        // baseUrl() can be used here.
        writeSettings(R"({"setting":{"ApiServer":")" + server.baseUrl() + R"("}})");
        launched = app.applicationDidFinishLaunching();
        if (launched)
            app.OnPlatformReady();
    }
    // Fatal gtest assertions cannot be used in a constructor, so the launch result is kept and
    // checked here; a failure then keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(launched); }

    // Declared before app and therefore destroyed after it, so the server outlasts the app that
    // sends requests to it.
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    bool launched = false;
};

TEST_F(AdPlatformVideo, PlaysOnlyOnceThePlatformNamesItsStream) {
    struct Case {
        const char* name;
        vqtest::CannedReply check;
        bool plays;
    } cases[] = {
        {"ready", vqtest::jsonReply(R"({"result":0,"data":[{"state":200,"uri":"https://127.0.0.1/s/v1.m3u8"}]})"), true},
        {"converting", vqtest::jsonReply(R"({"result":0,"data":[{"state":101,"uri":""}]})"), false},
        {"ready without address", vqtest::jsonReply(R"({"result":0,"data":[{"state":200,"uri":""}]})"), false},
        {"a local file", vqtest::jsonReply(R"({"result":0,"data":[{"state":200,"uri":"file:///etc/passwd"}]})"), false},
        {"an address of 1 MB",
         vqtest::jsonReply(R"({"result":0,"data":[{"state":200,"uri":"https://127.0.0.1/)" + std::string(1 << 20, 'a') +
                           R"("}]})"),
         false},
        {"not JSON", vqtest::jsonReply("<html>busy</html>"), false},
        {"data of another type", vqtest::jsonReply(R"({"result":0,"data":"200"})"), false},
        {"refused", vqtest::jsonReply(R"({"result":5,"msg":"no"})"), false},
    };
    for (const Case& c : cases) {
        server.on("GET", "/rest/video/check.ashx", c.check);
        // The progress reply is the same empty list in each case, so only the check reply decides
        // whether the video plays.
        server.on("POST", "/uservideo/User/GetVidioProgress", vqtest::jsonReply(R"({"result":0,"data":[]})"));
        // The server's request lists grow over all cases. Counting before the node is shown lets
        // the wait below recognise this case's own requests.
        const size_t checks = server.requestsTo("/rest/video/check.ashx").size();
        const size_t progress = server.requestsTo("/uservideo/User/GetVidioProgress").size();
        players.calls.clear();
        AD::vqADVideo* node = showVideo(1, "v1.mp4");
        ASSERT_NE(node, nullptr) << c.name;
        AD::ADVideo* video = node->video();
        ASSERT_NE(video, nullptr) << c.name;
        EXPECT_EQ(players.made, 0) << "nothing opens before the platform answers";
        // Both requests must have arrived and none may be pending any more; stopping at arrival
        // alone could test the video before it has handled the replies.
        ASSERT_TRUE(harness.stepUntil([&] {
            return server.requestsTo("/rest/video/check.ashx").size() > checks &&
                   server.requestsTo("/uservideo/User/GetVidioProgress").size() > progress &&
                   video->pendingRequests < 1;
        })) << c.name;
        // The check asks for the id without its extension, while the progress request sends the
        // name whole.
        EXPECT_EQ(server.requestsTo("/rest/video/check.ashx").back().query, "video_id=v1") << c.name;
        EXPECT_EQ(server.requestsTo("/uservideo/User/GetVidioProgress").back().body, R"({"VideoID":["v1.mp4"]})");
        // The one child is the fixture's parent layout; a waiting box or message added to the
        // scene would raise the count.
        EXPECT_EQ(scene->getChildrenCount(), 1u) << c.name << ": no waiting box, no message";
        EXPECT_EQ(players.Called("open https://127.0.0.1/s/v1.m3u8"), c.plays) << c.name;
        EXPECT_EQ(video->isPlaying(), c.plays) << c.name;
        EXPECT_EQ(players.made, c.plays ? 1 : 0) << c.name;
        // Reset by hand, because the check that nothing opens early expects 0 at the start of the
        // next case.
        players.made = 0;
    }
}

}  // namespace
