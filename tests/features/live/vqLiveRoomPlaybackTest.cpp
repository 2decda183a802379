// The live room through the real media player: a recorded broadcast (a clip made at test time, streamed by
// the loopback server) starts at the point the server's clock gives, in the window and in full screen; a
// live stream whose sender (an ffmpeg process on 127.0.0.1) stops is tried again until it is back.

#include "features/live/vqLiveLivingScene.h"

#include "features/live/vqLiveFullScreenScene.h"
#include "os/Process.h"
#include "tests/features/live/LiveTestServices.h"
#include "ui/widgets/content/CLCVideo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/features/live/LiveRoomScreenFixture.h"

namespace {

using live_room_test::kNow;
using vqLiveVideoV2::vqLiveLivingScene;

// A port nobody listens on now.
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

// An endless test picture sent as a live stream over HTTP, to one viewer.
pid_t StartSender(int port) {
    std::string error;
    return os::Process::spawn("ffmpeg",
                              {"-nostdin", "-hide_banner", "-loglevel", "error", "-re", "-f", "lavfi", "-i",
                               "testsrc=size=64x48:rate=10", "-c:v", "mpeg2video", "-f", "mpegts", "-listen",
                               "1", "http://127.0.0.1:" + std::to_string(port) + "/live.ts"},
                              &error);
}

// The real player, whose next picture a test can wait for without running frames. While it lives it is
// the newest in the slot it was made for.
class PictureWatchedPlayer : public live_test::ForwardingVideoPlayer {
public:
    PictureWatchedPlayer(std::unique_ptr<vqVideoPlayer> player, PictureWatchedPlayer** newest)
        : ForwardingVideoPlayer(std::move(player)), m_newest(newest) {
        *m_newest = this;
    }
    ~PictureWatchedPlayer() override {
        if (*m_newest == this)
            *m_newest = nullptr;
    }

    // Whether a picture is due; it stays due until the control fetches it.
    bool pictureDue() {
        if (!m_held)
            m_held = ForwardingVideoPlayer::FetchVideoFrame(&m_frame);
        return m_held;
    }
    bool pictureFetched() const { return m_fetched; }

    bool FetchVideoFrame(vqVideoFrame* frame) override {
        if (!pictureDue())
            return false;
        *frame = std::move(m_frame);
        m_held = false;
        m_fetched = true;
        return true;
    }

private:
    PictureWatchedPlayer** m_newest;
    vqVideoFrame m_frame;
    bool m_held = false;
    bool m_fetched = false;
};

class PictureWatchedPlayers : public live_test::RealVideoPlayers {
public:
    std::unique_ptr<vqVideoPlayer> CreateVideoPlayer() override {
        return std::make_unique<PictureWatchedPlayer>(RealVideoPlayers::CreateVideoPlayer(), &m_newest);
    }

    // Until the newest player has its first picture due, or fails, no frame runs: the room's clock moves
    // with frames, and frames run while a loaded machine opens the stream would carry the server's point
    // on past what the player shows, up to the clip's end.
    void awaitFirstPicture() {
        if (!m_newest || m_newest->pictureFetched())
            return;
        while (!m_newest->pictureDue() && !m_newest->HasError() && !m_newest->IsAtEnd())
            std::this_thread::yield();
    }

private:
    PictureWatchedPlayer* m_newest = nullptr;
};

// The room's fixture with the real media player in place of the scripted ones.
class LiveRoomPlayback : public live_room_test::LiveRoom {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_NO_FATAL_FAILURE(LiveRoom::SetUp());
        ASSERT_TRUE(live_test::ServeTestClip(harness, server, "/rec/clip.mp4", 200));
    }
    vqLiveLivingScene* enterRecorded(int64_t begin) {
        std::string reply = live_room_test::LessonReply(begin, kNow + 3600, true);
        const std::string canned = "https://cdn.example/rec.mp4";
        reply.replace(reply.find(canned), canned.size(), server.baseUrl() + "/rec/clip.mp4");
        return enter(reply);
    }
    // The player jumps to the broadcast's point: no earlier than where the server's clock stood when playing
    // was asked for, no later than a second past where it stood on the frame that shows the jump (a loaded
    // machine may take many frames to open the file, and the clock may tick in that very frame).
    void expectStartsAtTheServersPoint(vqLiveLivingScene* room, int64_t begin, int64_t asked) {
        int64_t before = asked;
        ASSERT_TRUE(harness.stepUntil([&] {
            realPlayers.awaitFirstPicture();
            before = std::max(before, room->serverTime());
            return room->video() &&
                   room->video()->GetPlayPosition() >= static_cast<double>(asked - begin) - 0.5;
        }));
        EXPECT_LT(room->video()->GetPlayPosition(), static_cast<double>(before - begin) + 1);
    }

    PictureWatchedPlayers realPlayers;
    vqtest::ScopedService<vqVideoPlayerServices> realPlayersRegistered{realPlayers};
};

TEST_F(LiveRoomPlayback, ARecordedBroadcastPlaysFromTheServersPointInTheWindowAndInFullScreen) {
    const int64_t begin = kNow - 40;
    vqLiveLivingScene* room = enterRecorded(begin);
    ASSERT_NE(nullptr, room);
    ASSERT_NO_FATAL_FAILURE(expectStartsAtTheServersPoint(room, begin, kNow));
    harness.advance(30);
    const int64_t asked = room->serverTime();
    ASSERT_GE(asked, kNow + 30);
    room->onFullScreenButton();
    ASSERT_TRUE(harness.stepUntil([&] { return room->fullScreen() && room->fullScreen()->isRunning(); }));
    ASSERT_NO_FATAL_FAILURE(expectStartsAtTheServersPoint(room, begin, asked));
}

TEST_F(LiveRoomPlayback, ALiveStreamWhoseSenderStopsIsTriedAgainUntilItIsBack) {
    const int port = FreePort();
    ASSERT_GT(port, 0);
    pid_t sender = StartSender(port);
    ASSERT_GT(sender, 0);
    std::string reply = live_room_test::LessonReply(kNow - 60, kNow + 3600, false);
    const std::string canned = "rtmp://live.example/app/L1";
    reply.replace(reply.find(canned), canned.size(), "http://127.0.0.1:" + std::to_string(port) + "/live");
    reply.replace(reply.find(R"("customer_sd":"_sd")"), std::string(R"("customer_sd":"_sd")").size(),
                  R"("customer_sd":".ts")");
    vqLiveLivingScene* room = enter(reply);
    ASSERT_NE(nullptr, room);
    // The sender may take a moment to listen: the room tries again until it plays.
    const bool started = harness.stepUntil([&] { return room->videoStarted() && room->retryDelay() == 0; });
    os::Process::terminateChild(sender);
    os::Process::waitForExitStatus(sender);
    ASSERT_TRUE(started) << room->statusText();

    ASSERT_TRUE(harness.stepUntil([&] { return room->retryDelay() > 0; })) << "the stopped stream is noticed";
    EXPECT_EQ("broken", room->statusText());
    sender = StartSender(port);
    ASSERT_GT(sender, 0);
    const bool back = harness.stepUntil([&] { return room->retryDelay() == 0; });
    live_test::LeaveScreens(harness);
    os::Process::terminateChild(sender);
    os::Process::waitForExitStatus(sender);
    EXPECT_TRUE(back) << "plays again once its sender is back: " << room->statusText();
}

}  // namespace
