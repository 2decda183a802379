#include "features/media/vqFFVideoPlayer.h"

#include "features/media/AudioMixer.h"
#include "features/media/VideoFilter.h"

#include "testing/FakeHttpServer.h"
#include "testing/FfmpegProgram.h"
#include "testing/TempHome.h"
#include "ui/common/YUVConverter.h"

#include "engine/core/CCCommon.h"
#include "os/Process.h"

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

#if defined(__SANITIZE_THREAD__)
constexpr bool kDecodesInTime = false;
#else
constexpr bool kDecodesInTime = true;
#endif

// Waits for what the player's own thread brings about, at most a generous while.
bool Eventually(const std::function<bool()>& condition) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The engine's log lines, which the player's threads write.
class LogLines {
public:
    LogLines() {
        engine::setLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back(line);
        });
    }
    ~LogLines() { engine::setLogSink(nullptr); }
    int Containing(const std::string& text) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// Takes a mixer's slot and stays silent.
class SilentClient : public ff::AudioMixerClient {
public:
    void FillAudio(uint8_t*, int) override {}
    bool IsSeekPending() const override { return false; }
    float Volume() const override { return 0; }
};

class FFVideoPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_AudioSpec wanted{};
        wanted.freq = 44100;
        wanted.format = AUDIO_S16LSB;
        wanted.channels = 2;
        for (SilentClient& client : silentClients) {
            SDL_AudioSpec obtained{};
            ASSERT_TRUE(fullMixer->Open(&client, wanted, &obtained, nullptr));
        }
        clip = (home.root() / "clip.mp4").string();
        ASSERT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=30", "-f", "lavfi", "-i",
                                       "sine=frequency=440", "-t", "12", "-c:v", "mpeg4", "-g", "30", "-pix_fmt",
                                       "yuv420p", "-c:a", "aac", clip}));
    }

    // Opens a file and plays it from its first picture, at which a file waits.
    void PlayFromItsFirstPicture(vqFFVideoPlayer& played, const std::string& path) {
        ASSERT_TRUE(played.Open(path));
        ASSERT_TRUE(Eventually([&] { return played.FetchVideoFrame(&frame); }));
        played.Resume();
    }

    // The clip with its index in front, as a server streams it, as the reply's body.
    bool StreamableClip(vqtest::CannedReply* reply) {
        const std::string front = (home.root() / "front.mp4").string();
        if (!vqtest::RunFfmpeg({"-i", clip, "-c", "copy", "-movflags", "+faststart", "-y", front}))
            return false;
        reply->contentType = "video/mp4";
        reply->body = home.readFile("front.mp4");
        return true;
    }

    vqtest::TempHome home;
    // Before the player: its threads may still log while it closes.
    LogLines log;
    std::string clip;
    std::atomic<double> now{100};
    // A mixer of the test's own, whose format its first player sets whatever the process's device opened
    // with before; before the players, whose closing states leave it.
    std::unique_ptr<ff::AudioMixer> ownMixer = ff::AudioMixer::WithoutDevice();
    // A mixer without a free slot: its players play without sound, as a seventeenth player does. For the
    // tests of the pictures on the test's clock, whose sound nothing would take: sound waiting to be taken
    // holds back the end.
    std::unique_ptr<ff::AudioMixer> fullMixer = ff::AudioMixer::WithoutDevice();
    SilentClient silentClients[ff::AudioMixer::kClients];
    // Before the players: the states they hand over read the clock and log until they have closed.
    struct JoinClosingStates {
        ~JoinClosingStates() { vqFFVideoPlayer::JoinClosing(); }
    } joinClosing;
    // On the test's mixer: a device would take the sound, and with it the player's clock, in real time.
    vqFFVideoPlayer player{[this] { return now.load(); }, 15, ownMixer.get()};
    vqFFVideoPlayer unheard{[this] { return now.load(); }, 15, fullMixer.get()};
    vqVideoFrame frame;
};

// A 12 s clip on the test's clock: pictures come when due, pausing stops the clock, a seek lands on its
// target and the clip ends when the clock has passed its last picture.
TEST_F(FFVideoPlayer, PlaysAClipAlongItsClockPausesSeeksAndEnds) {
    EXPECT_EQ(unheard.GetVolume(), 0);
    ASSERT_TRUE(unheard.Open(clip));
    // Its volume is there while it still opens: the platform's player keeps what it reads now.
    EXPECT_EQ(unheard.GetVolume(), 1);
    ASSERT_TRUE(Eventually([&] { return unheard.IsOpened() || unheard.HasError(); }));
    ASSERT_FALSE(unheard.HasError());
    EXPECT_NEAR(unheard.GetDuration(), 12, 0.1);
    ASSERT_TRUE(Eventually([&] { return unheard.FetchVideoFrame(&frame); }));
    EXPECT_EQ(frame.width, 320);
    EXPECT_EQ(frame.height, 240);
    EXPECT_GE(frame.lineSizes[0], 320);
    EXPECT_GE(frame.lineSizes[1], 160);
    EXPECT_GE(frame.planes[0].size(), 320u * 240);
    EXPECT_GE(frame.planes[2].size(), 160u * 120);
    EXPECT_NEAR(unheard.GetPosition(), 0, 0.05);
    // A file waits at its first picture until it is resumed.
    EXPECT_TRUE(unheard.IsPaused());
    now = now + 3;
    EXPECT_NEAR(unheard.GetPosition(), 0, 0.05);
    EXPECT_FALSE(unheard.FetchVideoFrame(&frame)) << "paused, no picture is due however long it waits";
    unheard.Resume();
    // The clock stands: the next picture is not due yet.
    EXPECT_FALSE(unheard.FetchVideoFrame(&frame));

    now = now + 5;
    ASSERT_TRUE(Eventually([&] { return unheard.FetchVideoFrame(&frame); }));
    EXPECT_NEAR(unheard.GetPosition(), 5, 0.05);
    unheard.Pause();
    now = now + 2;
    EXPECT_TRUE(unheard.IsPaused());
    EXPECT_NEAR(unheard.GetPosition(), 5, 0.05);
    unheard.Resume();
    now = now + 1;
    EXPECT_NEAR(unheard.GetPosition(), 6, 0.05);

    // Whether the seek has landed already depends on the player's threads; the position is its target
    // at once either way.
    unheard.Seek(10);
    EXPECT_NEAR(unheard.GetPosition(), 10, 0.05);
    ASSERT_TRUE(Eventually([&] { return !unheard.IsSeeking(); }));
    ASSERT_TRUE(Eventually([&] { return unheard.FetchVideoFrame(&frame); }));
    EXPECT_NEAR(unheard.GetPosition(), 10, 0.05);
    EXPECT_FALSE(unheard.IsAtEnd());

    // Pulled as the video control's frame timer pulls them.
    now = now + 3;
    EXPECT_TRUE(Eventually([&] {
        unheard.FetchVideoFrame(&frame);
        return unheard.IsAtEnd();
    }));
    EXPECT_FALSE(unheard.HasError());
    unheard.Close();
    EXPECT_FALSE(unheard.IsOpened());
}

// A shown picture is handed over as the decoder's own planes, not a copy: they stay as they were shown while
// the player decodes on, and after it has closed.
TEST_F(FFVideoPlayer, AShownPictureKeepsItsPlanesAfterThePlayerHasClosed) {
    ASSERT_TRUE(unheard.Open(clip));
    ASSERT_TRUE(Eventually([&] { return unheard.FetchVideoFrame(&frame); }));
    const vqVideoFrame first = frame;
    std::string shownBytes[3];
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(first.planes[i].IsShared()) << i;
        shownBytes[i].assign(first.planes[i].data(), first.planes[i].size());
    }
    unheard.Resume();
    for (int step = 0; step < 10; ++step) {
        now = now + 0.5;
        ASSERT_TRUE(Eventually([&] { return unheard.FetchVideoFrame(&frame); })) << step;
    }
    unheard.Close();
    vqFFVideoPlayer::JoinClosing();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(std::string(first.planes[i].data(), first.planes[i].size()), shownBytes[i]) << i;
}

// Once the screen has told (from its own thread) what it converts the player's pictures to, the decoder
// converts the next ones ahead to that size and order while they are fresh: the picture's own planes as
// the screen's conversion gives them, bottom row first. Pictures before that come unconverted.
TEST_F(FFVideoPlayer, PicturesComeConvertedAheadAsTheScreenLastConvertedThem) {
    PlayFromItsFirstPicture(unheard, clip);
    EXPECT_TRUE(frame.converted.empty());
    ASSERT_TRUE(frame.drawnSize);
    const std::shared_ptr<engine::Renderer::DrawnSize> told = frame.drawnSize;
    told->set(160, 120, engine::Renderer::PixelOrder::Bgra);
    bool converted = false;
    for (int step = 0; step < 20 && !converted; ++step) {
        now = now + 0.5;
        ASSERT_TRUE(Eventually([&] { return unheard.FetchVideoFrame(&frame); })) << step;
        converted = !frame.converted.empty();
    }
    ASSERT_TRUE(converted);
    EXPECT_EQ(frame.drawnSize, told);
    EXPECT_EQ(frame.convertedWidth, 160);
    EXPECT_EQ(frame.convertedHeight, 120);
    EXPECT_EQ(frame.convertedOrder, engine::Renderer::PixelOrder::Bgra);
    engine::Renderer::YuvPicture own;
    own.width = frame.width;
    own.height = frame.height;
    for (int i = 0; i < 3; ++i) {
        own.planes[i] = reinterpret_cast<const unsigned char*>(frame.planes[i].data());
        own.lineSizes[i] = frame.lineSizes[i];
    }
    std::string expected(160 * 120 * 4, '\0');
    ASSERT_TRUE(YUVConverter::ToRGBA(own, reinterpret_cast<unsigned char*>(&expected[160 * 119 * 4]),
                                     -160 * 4, 160, 120, engine::Renderer::PixelOrder::Bgra));
    ASSERT_EQ(frame.converted.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), frame.converted.data()));
}

// A seek to the clip's last instant or past it finds nothing left to show: it ends the seek and the clip
// rather than leaving the player seeking for good.
TEST_F(FFVideoPlayer, ASeekToTheEndOrPastItEndsTheClip) {
    for (const double target : {12.0, 11.99, 30.0}) {
        ASSERT_TRUE(player.Open(clip)) << target;
        ASSERT_TRUE(Eventually([&] { return player.FetchVideoFrame(&frame); })) << target;
        player.Resume();
        player.Seek(target);
        EXPECT_TRUE(Eventually([&] { return !player.IsSeeking(); })) << target;
        EXPECT_TRUE(Eventually([&] {
            player.FetchVideoFrame(&frame);
            now = now + 0.01;
            return player.IsAtEnd();
        })) << target;
        EXPECT_LE(player.GetPosition(), player.GetDuration() + 0.001) << target;
        EXPECT_FALSE(player.HasError()) << target;
        // The clip plays again from a seek back into it.
        player.Seek(6);
        ASSERT_TRUE(Eventually([&] { return player.FetchVideoFrame(&frame); })) << target;
        EXPECT_NEAR(player.GetPosition(), 6, 0.05) << target;
        EXPECT_FALSE(player.IsAtEnd()) << target;
    }
}

// A server that takes the request and then says nothing gives an error once the stream has stalled a
// while, instead of a player that opens for good.
TEST_F(FFVideoPlayer, AStreamThatStopsAnsweringGivesAnError) {
    vqtest::FakeHttpServer server;
    vqtest::CannedReply silent;
    silent.holdUntilReleased = true;
    server.on("GET", "/silent.mp4", silent);
    vqFFVideoPlayer stalling{[this] { return now.load(); }, 1, ownMixer.get()};
    ASSERT_TRUE(stalling.Open(server.baseUrl() + "/silent.mp4"));
    EXPECT_TRUE(Eventually([&] { return stalling.HasError(); }));
    EXPECT_FALSE(stalling.IsOpened());
    stalling.Close();
    server.release();
}

// A network stream whose connection closes part way gives an error: it is not a clip that played to its
// end.
TEST_F(FFVideoPlayer, AStreamCutPartWayGivesAnErrorNotAnEnd) {
    vqtest::FakeHttpServer server;
    vqtest::CannedReply cut;
    ASSERT_TRUE(StreamableClip(&cut));
    cut.dropAfterBytes = cut.body.size() / 2;
    server.on("GET", "/cut.mp4", cut);
    vqFFVideoPlayer cutPlayer{[this] { return now.load(); }, 15, fullMixer.get()};
    ASSERT_TRUE(cutPlayer.Open(server.baseUrl() + "/cut.mp4"));
    double reached = 0;
    ASSERT_TRUE(Eventually([&] {
        now = now + 0.5;
        if (cutPlayer.FetchVideoFrame(&frame))
            cutPlayer.Resume();
        reached = std::max(reached, cutPlayer.GetPosition());
        return cutPlayer.HasError() || cutPlayer.IsAtEnd();
    }));
    EXPECT_TRUE(cutPlayer.HasError());
    EXPECT_EQ(cutPlayer.GetErrorCode(), -1);
    // What came before the cut played first: about half of the clip.
    EXPECT_GT(reached, 4);
}

// Outside addresses may use network protocols only; the protocols FFmpeg offers for reading local files
// through another name, an address of another scheme and files that are no video give an error.
TEST_F(FFVideoPlayer, AddressesThatCouldReadLocalFilesOrHoldNoVideoGiveAnError) {
    const std::string text = home.writeFile("notes.mp4", "not a video at all").string();
    const struct {
        std::string address;
        bool opens;
    } cases[] = {
        {"ftp://127.0.0.1/v.mp4", false},
        {"", false},
        {"concat:" + clip + "|" + clip, false},
        {"data:video/mp4;base64,AAAA", false},
        {std::string(2048, 'a'), false},
        {clip + std::string(1, '\0') + ".txt", false},
        {"subfile,,start,0,end,100000,,:" + clip, true},
        {text, true},
        {(home.root() / "missing.mp4").string(), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(player.Open(c.address), c.opens) << c.address;
        EXPECT_TRUE(Eventually([&] { return player.HasError(); })) << c.address;
        EXPECT_FALSE(player.IsOpened()) << c.address;
        EXPECT_FALSE(player.FetchVideoFrame(&frame)) << c.address;
    }
    for (const char* network : {"https://media.test/v/index.m3u8", "HTTP://media.test/a.mp4",
                                "rtmp://live.test/s", "udp://127.0.0.1:5000", "rtsp://cam.test/1"}) {
        const std::string allowed = vqFFVideoPlayer::AllowedProtocols(network);
        EXPECT_NE(allowed.find("https"), std::string::npos) << network;
        EXPECT_EQ(allowed.find("file"), std::string::npos) << network;
        EXPECT_EQ(allowed.find("concat"), std::string::npos) << network;
    }
    EXPECT_EQ(vqFFVideoPlayer::AllowedProtocols("/home/pupil/v.mp4"), "file");
    // Access keys in an address never reach the log.
    const std::pair<const char*, const char*> logged[] = {
        {"rtmp://cam:s3cret@live.test:1935/live/s?token=abc", "rtmp://live.test:1935/live/s"},
        {"https://media.test/v.mp4?sign=1#t=3", "https://media.test/v.mp4"},
        {"https://media.test/a@b/v.mp4", "https://media.test/a@b/v.mp4"},
        {"/home/pupil/v.mp4", "/home/pupil/v.mp4"},
    };
    for (const auto& [address, shown] : logged)
        EXPECT_EQ(vqFFVideoPlayer::AddressForLog(address), shown) << address;
    // A local file named as such plays.
    ASSERT_TRUE(player.Open("file:" + clip));
    EXPECT_TRUE(Eventually([&] { return player.FetchVideoFrame(&frame) || player.HasError(); }));
    EXPECT_FALSE(player.HasError());
}

// The pictures a decoder holds back for its B-frames come out at the end of the clip: every picture of
// the file is shown.
TEST_F(FFVideoPlayer, ShowsEveryPictureOfAClipWithBFramesUpToTheLast) {
    const std::string bframes = (home.root() / "bframes.mp4").string();
    ASSERT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=20", "-t", "1", "-c:v",
                                   "libx264", "-preset", "veryfast", "-bf", "2", "-pix_fmt", "yuv420p", bframes}));
    ASSERT_TRUE(player.Open(bframes));
    int pictures = 0;
    ASSERT_TRUE(Eventually([&] {
        if (player.FetchVideoFrame(&frame)) {
            ++pictures;
            player.Resume();
            now = now + 0.05;
        }
        return pictures == 20 || player.HasError();
    }));
    EXPECT_FALSE(player.HasError());
    // The clip ends once the clock has run on to its duration, with no picture left.
    EXPECT_TRUE(Eventually([&] {
        now = now + 0.01;
        pictures += player.FetchVideoFrame(&frame) ? 1 : 0;
        return player.IsAtEnd();
    }));
    EXPECT_EQ(pictures, 20);
}

// A screen that shows less than the stream holds gets no more: the decoder makes pictures no smaller than
// the bound where it can reduce them (MJPEG halves up to three times), and pictures beyond the shown rate
// are dropped before they are converted.
TEST_F(FFVideoPlayer, DecodesNoMoreThanTheMostShownSizeAndRate) {
    const std::string clip20 = (home.root() / "mjpeg.mkv").string();
    ASSERT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=20", "-t", "1", "-c:v", "mjpeg",
                                   "-pix_fmt", "yuvj420p", clip20}));
    struct Case {
        int width, height, perSecond;
        int pictureWidth, pictureHeight, pictures;
    } cases[] = {
        {0, 0, 0, 320, 240, 20},        // no bound
        {160, 120, 0, 160, 120, 20},    // half exactly
        {100, 70, 0, 160, 120, 20},     // a quarter would be too small
        {400, 300, 0, 320, 240, 20},    // larger than the stream: as it is
        {0, 0, 10, 320, 240, 10},       // half the stream's rate
        {80, 60, 30, 80, 60, 20},       // a rate above the stream's drops nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "@" + std::to_string(c.perSecond));
        vqFFVideoPlayer bounded{[this] { return now.load(); }, 15, ownMixer.get()};
        bounded.SetMostShown(c.width, c.height, c.perSecond);
        ASSERT_TRUE(bounded.Open(clip20));
        int pictures = 0;
        // The test's clock runs no faster than the wait's own steps.
        ASSERT_TRUE(Eventually([&] {
            now = now + 0.002;
            if (bounded.FetchVideoFrame(&frame)) {
                ++pictures;
                EXPECT_EQ(std::make_pair(frame.width, frame.height), std::make_pair(c.pictureWidth, c.pictureHeight));
                bounded.Resume();
            }
            return bounded.IsAtEnd() || bounded.HasError();
        }));
        EXPECT_FALSE(bounded.HasError());
        // A loaded machine may decode a picture after its time, and a late picture is dropped as it should
        // be: never more pictures than the bound lets through, and more than half of them, so a wrongly
        // halved rate still shows. The thread checker slows decoding past any share a player would drop.
        EXPECT_LE(pictures, c.pictures);
        if (kDecodesInTime) {
            EXPECT_GT(pictures, c.pictures / 2);
        }
        bounded.Close();
    }
}

// Packets are read ahead of the decoding up to the buffer time: while the network holds back the rest of
// a stream, the count of those read shows; once the input is read to its end, nothing more is to come.
TEST_F(FFVideoPlayer, CountsThePacketsReadAheadWhileTheNetworkHoldsTheRestBack) {
    vqtest::FakeHttpServer server;
    vqtest::CannedReply slow;
    ASSERT_TRUE(StreamableClip(&slow));
    slow.holdAfterBytes = slow.body.size() / 2;
    server.on("GET", "/slow.mp4", slow);
    EXPECT_EQ(player.GetQueuedPackets(), -1) << "nothing open";
    ASSERT_TRUE(player.Open(server.baseUrl() + "/slow.mp4"));
    ASSERT_TRUE(Eventually([&] { return player.SetBufferTime(20) || player.HasError(); }));
    // The clock stands: a second of pictures is decoded, the rest of the first half waits as packets.
    ASSERT_TRUE(Eventually([&] {
        const int queued = player.GetQueuedPackets();
        return queued >= 50 && queued < INT_MAX;
    })) << player.GetQueuedPackets();
    EXPECT_LT(player.GetQueuedPackets(), 300) << "only the pictures of what has come";
    server.release();
    EXPECT_TRUE(Eventually([&] { return player.GetQueuedPackets() == INT_MAX; }));
    EXPECT_FALSE(player.HasError());
    player.Close();
}

// A camera's playlist carries its ticket, and so do the addresses in it: FFmpeg's own lines about them
// reach the engine's log with the address and without the ticket.
TEST_F(FFVideoPlayer, TheReadersLinesAboutAPlaylistNameItsAddressWithoutTheTicket) {
#ifdef NDEBUG
    GTEST_SKIP() << "FFmpeg's information lines are logged in debug builds only";
#endif
    const std::string ticket = "t1cketOfTheCamera";
    const std::string segment = (home.root() / "seg0.ts").string();
    ASSERT_TRUE(
        vqtest::RunFfmpeg({"-i", clip, "-t", "1", "-c:v", "mpeg2video", "-an", "-f", "mpegts", segment}));
    vqtest::FakeHttpServer server;
    vqtest::CannedReply variants;
    variants.contentType = "application/vnd.apple.mpegurl";
    variants.body = "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=100000\nlive.m3u8?ticket=" + ticket + "\n";
    server.on("GET", "/cam/1/index.m3u8", variants);
    vqtest::CannedReply live = variants;
    live.body =
        "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1.0,\nseg0.ts?ticket=" + ticket + "\n#EXT-X-ENDLIST\n";
    server.on("GET", "/cam/1/live.m3u8", live);
    vqtest::CannedReply segmentReply;
    segmentReply.contentType = "video/mp2t";
    segmentReply.body = home.readFile("seg0.ts");
    server.on("GET", "/cam/1/seg0.ts", segmentReply);

    ASSERT_TRUE(player.Open(server.baseUrl() + "/cam/1/index.m3u8?ticket=" + ticket));
    const std::string opened = "Opening '" + server.baseUrl() + "/cam/1/";
    EXPECT_TRUE(Eventually([&] {
        return log.Containing(opened + "live.m3u8' for reading") > 0 &&
               log.Containing(opened + "seg0.ts' for reading") > 0;
    }));
    EXPECT_TRUE(Eventually([&] { return player.IsOpened() || player.HasError(); }));
    player.Close();
    EXPECT_EQ(log.Containing(ticket), 0);
    EXPECT_EQ(server.requestsTo("/cam/1/live.m3u8").at(0).queryValue("ticket"), ticket)
        << "the ticket still goes to the server";
}

// A clip filmed turned shows upright, turned by its display matrix as the ffmpeg program turns it.
TEST_F(FFVideoPlayer, ShowsAClipFilmedTurnedUpright) {
    const std::string plain = (home.root() / "band.mp4").string();
    // A white band along the top of a black picture, a grey one down its left side.
    ASSERT_TRUE(
        vqtest::RunFfmpeg({"-f", "lavfi", "-i",
                           "color=c=black:s=320x240:r=10,drawbox=x=0:y=0:w=320:h=60:color=white:t=fill,"
                           "drawbox=x=0:y=60:w=80:h=180:color=gray:t=fill",
                           "-t", "1", "-c:v", "mpeg4", "-q:v", "2", "-pix_fmt", "yuv420p", plain}));
    for (const char* rotation : {"90", "180", "270"}) {
        SCOPED_TRACE(rotation);
        const std::string upright = (home.root() / (std::string("upright") + rotation + ".mp4")).string();
        ASSERT_TRUE(vqtest::RunFfmpeg(
            {"-i", plain, "-c", "copy", "-metadata:s:v:0", std::string("rotate=") + rotation, upright}));
        ASSERT_TRUE(vqtest::RunFfmpeg({"-i", upright, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "gray",
                                       "-y", (home.root() / "shown.gray").string()}));
        const std::string expected = home.readFile("shown.gray");
        const bool sideways = std::string(rotation) != "180";
        const int width = sideways ? 240 : 320;
        const int height = sideways ? 320 : 240;
        ASSERT_EQ(expected.size(), static_cast<size_t>(width) * height);
        vqFFVideoPlayer turned{[this] { return now.load(); }, 15, ownMixer.get()};
        ASSERT_TRUE(turned.Open(upright));
        ASSERT_TRUE(Eventually([&] { return turned.FetchVideoFrame(&frame) || turned.HasError(); }));
        ASSERT_EQ(frame.width, width);
        ASSERT_EQ(frame.height, height);
        for (const auto& [fx, fy] : {std::pair{0.05, 0.5}, std::pair{0.95, 0.5}, std::pair{0.5, 0.05},
                                     std::pair{0.5, 0.95}, std::pair{0.1, 0.9}, std::pair{0.9, 0.1}}) {
            const int x = static_cast<int>(fx * width);
            const int y = static_cast<int>(fy * height);
            const int ours =
                static_cast<unsigned char>(frame.planes[0][static_cast<size_t>(y) * frame.lineSizes[0] + x]);
            const int theirs = static_cast<unsigned char>(expected[static_cast<size_t>(y) * width + x]);
            EXPECT_LT(std::abs(ours - theirs), 40) << x << "," << y;
        }
        EXPECT_GE(frame.planes[1].size(), static_cast<size_t>(width / 2) * (height / 2));
        turned.Close();
    }
}

TEST(VideoFilterSteps, TurnsEachRotationUprightAndLeavesAnUprightOneAlone) {
    using Steps = std::vector<ff::VideoFilter::Step>;
    const struct {
        double degrees;
        Steps steps;
    } cases[] = {
        {0, {}},
        {0.5, {}},
        {90, {{"transpose", "clock"}}},
        {90.6, {{"transpose", "clock"}}},
        {180, {{"hflip", ""}, {"vflip", ""}}},
        {270, {{"transpose", "cclock"}}},
        {45, {{"rotate", "45.000000*PI/180"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ff::VideoFilter::UprightSteps(c.degrees), c.steps) << c.degrees;
}

// The position is held within the duration and does not step back by less than a second, which clocks
// do as they settle; a larger move back is reported.
TEST_F(FFVideoPlayer, ReportsItsPositionWithinTheDurationAndOnlyLargeMovesBack) {
    EXPECT_EQ(player.GetPosition(), -1.0) << "nothing open";
    PlayFromItsFirstPicture(player, clip);
    if (HasFatalFailure())
        return;
    now = now + 4;
    EXPECT_NEAR(player.GetPosition(), 4, 0.05);
    now = now - 0.5;
    EXPECT_NEAR(player.GetPosition(), 4, 0.05) << "half a second back is not reported";
    now = now - 1.5;
    EXPECT_NEAR(player.GetPosition(), 2, 0.05) << "two seconds back are";
    now = now + 30;
    EXPECT_NEAR(player.GetPosition(), 12, 0.1) << "never past the end";
    player.Close();
    EXPECT_EQ(player.GetPosition(), -1.0);
}

// Seeks land within the clip; one asked for while another waits is dropped.
TEST_F(FFVideoPlayer, SeeksWithinTheClipAndDropsASeekAskedForWhileOneWaits) {
    ASSERT_TRUE(player.Open(clip));
    ASSERT_TRUE(Eventually([&] { return player.FetchVideoFrame(&frame); }));
    player.Seek(-3);
    EXPECT_EQ(player.GetPosition(), 0);
    ASSERT_TRUE(Eventually([&] { return !player.IsSeeking(); }));
    // The reader may take the first seek before the second is asked for, which is then a seek of its own:
    // the pair is tried until the reader was slower once, which a player without the rule never shows.
    bool dropped = false;
    for (int attempt = 0; attempt < 5 && !dropped; ++attempt) {
        player.Seek(4);
        player.Seek(8);
        dropped = std::abs(player.GetPosition() - 4) < 0.05;
        ASSERT_TRUE(Eventually([&] { return !player.IsSeeking() && player.FetchVideoFrame(&frame); }));
        if (dropped) {
            EXPECT_NEAR(player.GetPosition(), 4, 0.05);
        }
    }
    EXPECT_TRUE(dropped) << "a seek asked for while another waits is dropped";
    EXPECT_TRUE(player.IsPaused()) << "a seek while paused shows its picture and stays paused";
    // Between two pictures too: the first picture after the target shows, and only that one.
    player.Seek(6.01);
    EXPECT_TRUE(Eventually([&] { return !player.IsSeeking() && player.FetchVideoFrame(&frame); }));
    EXPECT_TRUE(player.IsPaused());
    EXPECT_FALSE(player.FetchVideoFrame(&frame));
    player.Seek(40);
    EXPECT_NEAR(player.GetPosition(), 12, 0.1);
}

// A file whose timestamps jump far ahead: its next picture waits for the clock, and after a second the
// player seeks to where the clock is and plays on from that picture; a second jump right after is not
// sought to before 11 s have passed since the first seek.
TEST_F(FFVideoPlayer, APictureThatStaysAheadOfTheClockIsSoughtToAtMostOnceIn11Seconds) {
    const std::string gaps = (home.root() / "gaps.mp4").string();
    ASSERT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=30:duration=3", "-vf",
                                   "setpts=PTS+(gte(N\\,30)+gte(N\\,60))*1000/TB", "-fps_mode", "passthrough",
                                   "-c:v", "mpeg4", "-g", "30", "-pix_fmt", "yuv420p", gaps}));
    ASSERT_TRUE(player.Open(gaps));
    ASSERT_TRUE(Eventually([&] { return player.FetchVideoFrame(&frame); }));
    player.Resume();
    const double start = now;
    const std::string seekLine = "the pictures stopped advancing";
    // The test's clock moves on a little at every look, far slower than the gaps of 1000 s.
    auto stepUntilSought = [&](int times) {
        return Eventually([&] {
            now = now + 0.05;
            player.FetchVideoFrame(&frame);
            return log.Containing(seekLine) >= times;
        });
    };
    ASSERT_TRUE(stepUntilSought(1));
    const double firstSeek = now;
    EXPECT_GE(firstSeek - start, 2.0)
        << "the last picture before the jump is due at 1 s, then a second passes";
    EXPECT_LT(firstSeek - start, 100.0);
    ASSERT_TRUE(Eventually([&] { return player.FetchVideoFrame(&frame); }));
    EXPECT_GT(player.GetPosition(), 1000.0) << "plays on from the picture after the jump";
    ASSERT_TRUE(stepUntilSought(2));
    EXPECT_GE(now - firstSeek, 11.0);
    ASSERT_TRUE(Eventually([&] { return player.FetchVideoFrame(&frame); }));
    EXPECT_GT(player.GetPosition(), 2000.0);
    EXPECT_EQ(log.Containing(seekLine), 2);
}

// Each way an input fails has its own code and message.
TEST_F(FFVideoPlayer, EachFailureHasItsCodeAndMessage) {
    const std::string subtitles =
        home.writeFile("words.srt", "1\n00:00:00,000 --> 00:00:01,000\nHello\n").string();
    const std::string text = home.writeFile("notes.mp4", "not a video at all").string();
    const struct {
        std::string address;
        int code;
        const char* message;
    } cases[] = {
        {(home.root() / "missing.mp4").string(), -1, "Could not open input file."},
        {text, -1, "Could not open input file."},
        {"gopher://127.0.0.1/v.mp4", -1, "Could not open input file."},
        {subtitles, -1, "Failed to open file or configure filtergraph"},
    };
    for (const auto& c : cases) {
        player.Open(c.address);
        ASSERT_TRUE(Eventually([&] { return player.HasError(); })) << c.address;
        EXPECT_EQ(player.GetErrorCode(), c.code) << c.address;
        EXPECT_EQ(player.GetErrorMessage(), c.message) << c.address;
        player.Close();
        EXPECT_FALSE(player.HasError()) << "closed: " << c.address;
    }
}

// The read-ahead is counted in pictures: sound alone keeps the default count, and the count stays within
// what reading can serve.
TEST_F(FFVideoPlayer, ReadsAheadByPicturesOnly) {
    const std::string sound = (home.root() / "tone.m4a").string();
    ASSERT_TRUE(
        vqtest::RunFfmpeg({"-f", "lavfi", "-i", "sine=frequency=440", "-t", "3", "-c:a", "aac", sound}));
    ASSERT_TRUE(player.Open(sound));
    ASSERT_TRUE(Eventually([&] { return player.GetQueuedPackets() >= 0 || player.HasError(); }));
    EXPECT_FALSE(player.SetBufferTime(20));
    player.Close();
    ASSERT_TRUE(player.Open(clip));
    ASSERT_TRUE(Eventually([&] { return player.GetQueuedPackets() >= 0; }));
    EXPECT_TRUE(player.SetBufferTime(20));
    EXPECT_TRUE(player.SetBufferTime(1e9)) << "held within bounds";
    EXPECT_FALSE(player.SetBufferTime(-1));
}

// Sixteen players share the sound device; a seventeenth plays its pictures without sound.
TEST_F(FFVideoPlayer, ASeventeenthPlayerShowsItsPicturesWithoutSound) {
    std::vector<std::unique_ptr<vqFFVideoPlayer>> players;
    for (int i = 0; i <= ff::AudioMixer::kClients; ++i) {
        players.push_back(std::make_unique<vqFFVideoPlayer>([this] { return now.load(); }));
        ASSERT_TRUE(players.back()->Open(clip));
    }
    ASSERT_TRUE(Eventually([&] {
        for (auto& p : players)
            if (!p->IsOpened())
                return false;
        return true;
    }));
    EXPECT_EQ(ff::AudioMixer::Instance().ClientCount(), ff::AudioMixer::kClients);
    for (auto& p : players)
        EXPECT_TRUE(Eventually([&] { return p->FetchVideoFrame(&frame); }));
    players.clear();
    vqFFVideoPlayer::JoinClosing();
    EXPECT_EQ(ff::AudioMixer::Instance().ClientCount(), 0);
}

// Closing hands the state to a thread of its own: the caller goes on at once, the player answers as closed
// and the old state is silent while its threads are still busy, and it leaves the sound device once they
// end.
TEST_F(FFVideoPlayer, CloseNeverWaitsForTheStateToWindDown) {
    const std::thread::id caller = std::this_thread::get_id();
    std::mutex holdMutex;
    std::condition_variable released;
    bool hold = false;
    std::atomic<int> held{0};
    vqFFVideoPlayer holding{[&] {
        std::unique_lock<std::mutex> lock(holdMutex);
        if (std::this_thread::get_id() != caller && hold) {
            ++held;
            released.wait(lock, [&] { return !hold; });
        }
        return now.load();
    }};
    ASSERT_TRUE(holding.Open(clip));
    ASSERT_TRUE(Eventually([&] { return holding.FetchVideoFrame(&frame); }));
    {
        std::lock_guard<std::mutex> lock(holdMutex);
        hold = true;
    }
    ASSERT_TRUE(Eventually([&] { return held > 0; }));
    holding.Close();
    EXPECT_FALSE(holding.IsOpened());
    EXPECT_EQ(holding.GetPosition(), -1.0);
    EXPECT_FALSE(holding.FetchVideoFrame(&frame));
    EXPECT_EQ(holding.GetUrl(), clip);
    std::vector<int16_t> out(512);
    ff::AudioMixer::Instance().Mix(reinterpret_cast<uint8_t*>(out.data()), 1024);
    EXPECT_EQ(std::count(out.begin(), out.end(), 0), 512) << "silent at once";
    {
        std::lock_guard<std::mutex> lock(holdMutex);
        hold = false;
    }
    released.notify_all();
    vqFFVideoPlayer::JoinClosing();
    EXPECT_EQ(ff::AudioMixer::Instance().ClientCount(), 0);
}

// A live source on a loopback UDP port, sent by the ffmpeg program until it is stopped.
class LiveSource {
public:
    // A test pattern with a tone sent as MPEG-TS over UDP to the port.
    explicit LiveSource(int port)
        : m_address("udp://127.0.0.1:" + std::to_string(port)),
          m_args({"-nostdin",
                  "-hide_banner",
                  "-loglevel",
                  "error",
                  "-re",
                  "-f",
                  "lavfi",
                  "-i",
                  "testsrc=size=160x120:rate=10",
                  "-f",
                  "lavfi",
                  "-i",
                  "sine=frequency=440",
                  "-c:v",
                  "mpeg4",
                  "-g",
                  "10",
                  "-c:a",
                  "aac",
                  "-f",
                  "mpegts",
                  m_address + "?pkt_size=1316"}) {}
    // A tone from the start and pictures only after `videoAfter` seconds, served as RTMP on the port.
    static LiveSource RtmpWithLateVideo(int port, const std::string& videoAfter) {
        LiveSource source(port);
        source.m_address = "rtmp://127.0.0.1:" + std::to_string(port) + "/live/late";
        source.m_args = {"-nostdin",
                         "-hide_banner",
                         "-loglevel",
                         "error",
                         "-re",
                         "-f",
                         "lavfi",
                         "-i",
                         "sine=frequency=440",
                         "-itsoffset",
                         videoAfter,
                         "-re",
                         "-f",
                         "lavfi",
                         "-i",
                         "testsrc=size=160x120:rate=10",
                         "-c:a",
                         "aac",
                         "-c:v",
                         "flv1",
                         "-max_interleave_delta",
                         "100000",
                         "-f",
                         "flv",
                         "-listen",
                         "1",
                         source.m_address};
        return source;
    }
    LiveSource(LiveSource&& other) noexcept
        : m_address(std::move(other.m_address)), m_args(std::move(other.m_args)), m_child(other.m_child) {
        other.m_child = -1;
    }
    ~LiveSource() { Stop(); }
    void Start() {
        std::string error;
        m_child = os::Process::spawn("ffmpeg", m_args, &error);
    }
    void Stop() {
        if (m_child <= 0)
            return;
        ::kill(m_child, SIGKILL);
        os::Process::waitForExitStatus(m_child);
        m_child = -1;
    }
    std::string Address() const { return m_address; }

private:
    std::string m_address;
    std::vector<std::string> m_args;
    pid_t m_child = -1;
};

// Starts the source and plays it on the player up to its first picture.
void PlayUpToItsFirstPicture(LiveSource& source, vqFFVideoPlayer& player, vqVideoFrame& frame) {
    source.Start();
    ASSERT_TRUE(player.Open(source.Address()));
    ASSERT_TRUE(Eventually([&] { return player.FetchVideoFrame(&frame) || player.HasError(); }));
    ASSERT_FALSE(player.HasError());
}

// A live stream whose packets stop is opened again, keeping the volume the caller set, and plays on when
// they come again; after three reopenings that bring nothing it fails with a timeout.
TEST_F(FFVideoPlayer, AStalledLiveStreamIsOpenedAgainAndTimesOutAfterThreeTries) {
    LiveSource source(20000 + getpid() % 20000);
    ASSERT_NO_FATAL_FAILURE(PlayUpToItsFirstPicture(source, player, frame));
    EXPECT_FALSE(player.IsPaused()) << "a live stream plays on from its first picture";
    player.SetVolume(0.25f);

    source.Stop();
    now = now + 6;
    ASSERT_TRUE(Eventually([&] { return player.IsSeeking(); }));
    EXPECT_TRUE(Eventually([&] { return log.Containing("stream_resetting...") > 0; }));
    EXPECT_TRUE(player.IsOpened());
    EXPECT_FALSE(player.HasError());
    EXPECT_FALSE(player.FetchVideoFrame(&frame));

    source.Start();
    ASSERT_TRUE(Eventually([&] { return !player.IsSeeking() && player.FetchVideoFrame(&frame); }));
    EXPECT_FALSE(player.HasError());
    EXPECT_FLOAT_EQ(player.GetVolume(), 0.25f);

    source.Stop();
    now = now + 6;
    ASSERT_TRUE(Eventually([&] {
        now = now + 1;
        return player.HasError();
    }));
    EXPECT_EQ(player.GetErrorCode(), -19);
    EXPECT_EQ(player.GetErrorMessage(), "Connection timeout");
    player.Close();
}

// A live stream has no duration, which bounds none of its clocks: its pictures, a tenth of a second
// apart, keep to the clock standing in for its unheard sound, one on each tenth of a second it moves on.
TEST_F(FFVideoPlayer, ALiveStreamsPicturesKeepToItsClockThoughItHasNoDuration) {
    LiveSource source(20000 + (getpid() + 37) % 20000);
    ASSERT_NO_FATAL_FAILURE(PlayUpToItsFirstPicture(source, player, frame));
    EXPECT_EQ(player.GetDuration(), 0);
    for (int step = 0; step < 20; ++step) {
        now = now + 0.1;
        ASSERT_TRUE(Eventually([&] { return player.FetchVideoFrame(&frame) || player.HasError(); })) << step;
        ASSERT_FALSE(player.HasError()) << step;
    }
    player.Close();
}

// A live stream whose sound keeps coming but falls ever further behind its timestamps (here the clock runs
// five times as fast as the sender) is opened again once it is more than 5 s behind, though no gap between
// its packets is that long.
TEST_F(FFVideoPlayer, ALiveStreamFallingMoreThanFiveSecondsBehindIsOpenedAgain) {
    LiveSource source(20000 + (getpid() + 29) % 20000);
    ASSERT_NO_FATAL_FAILURE(PlayUpToItsFirstPicture(source, player, frame));
    EXPECT_TRUE(Eventually([&] {
        now = now + 0.01;
        return log.Containing("begin stream_reset...") > 0;
    }));
    EXPECT_EQ(log.Containing("lastTransportDelay"), 1);
    player.Close();
}

// Closing a player while its stalled live stream is being opened again ends the reopening: the closing
// thread waits for it, frees the state and leaves the mixer.
TEST_F(FFVideoPlayer, APlayerClosedWhileItsStreamIsReopenedWindsDownAtOnce) {
    LiveSource source(20000 + (getpid() + 13) % 20000);
    ASSERT_NO_FATAL_FAILURE(PlayUpToItsFirstPicture(source, player, frame));
    source.Stop();
    now = now + 6;
    ASSERT_TRUE(Eventually([&] { return log.Containing("stream_resetting...") > 0; }));
    const int before = ownMixer->ClientCount();
    player.Close();
    EXPECT_FALSE(player.IsSeeking());
    vqFFVideoPlayer::JoinClosing();
    EXPECT_EQ(ownMixer->ClientCount(), before - 1);
}

// A live stream whose pictures begin after the player opened it with its sound only opens its video when
// the first picture's packet comes, and shows it.
TEST_F(FFVideoPlayer, AVideoStreamThatBeginsLateInALiveStreamOpensWhenItComes) {
    LiveSource source = LiveSource::RtmpWithLateVideo(20000 + (getpid() + 19) % 20000, "6.5");
    source.Start();
    vqFFVideoPlayer late;
    ASSERT_TRUE(late.Open(source.Address()));
    // The source listens soon after it starts: an opening before that fails and is made again.
    ASSERT_TRUE(Eventually([&] {
        if (late.HasError()) {
            late.Close();
            late.Open(source.Address());
        }
        return late.IsOpened();
    }));
    EXPECT_TRUE(Eventually([&] { return late.FetchVideoFrame(&frame); }));
    EXPECT_EQ(std::make_pair(frame.width, frame.height), std::make_pair(160, 120));
    EXPECT_EQ(log.Containing("a video stream began after the start"), 1);
    late.Close();
}

// An HLS stream plays through the loopback server, of H.264 and of MPEG-4 Part 2 pictures (these with their
// headers in the stream: TS keeps no global header, and segments made with one show nothing anywhere); a
// playlist whose segments name local files plays nothing of them.
TEST_F(FFVideoPlayer, PlaysAnHlsStreamButNoSegmentThatNamesALocalFile) {
    const std::vector<std::vector<std::string>> codecs = {{"-c:v", "libx264", "-preset", "veryfast"},
                                                          {"-c:v", "mpeg4", "-flags", "-global_header"}};
    vqtest::FakeHttpServer server;
    std::string localList = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n";
    for (size_t kind = 0; kind < codecs.size(); ++kind) {
        SCOPED_TRACE(codecs[kind][1]);
        const std::string folder = "hls" + std::to_string(kind);
        const std::filesystem::path hls = home.root() / folder;
        std::filesystem::create_directories(hls);
        std::vector<std::string> args = {"-i", clip, "-t", "4"};
        args.insert(args.end(), codecs[kind].begin(), codecs[kind].end());
        for (const char* arg : {"-g", "10", "-c:a", "aac", "-f", "hls", "-hls_time", "2", "-hls_list_size",
                                "0", "-hls_segment_filename"})
            args.push_back(arg);
        args.push_back((hls / "seg%d.ts").string());
        args.push_back((hls / "index.m3u8").string());
        ASSERT_TRUE(vqtest::RunFfmpeg(args));
        for (const auto& entry : std::filesystem::directory_iterator(hls)) {
            vqtest::CannedReply reply;
            reply.body = home.readFile(folder + "/" + entry.path().filename().string());
            reply.contentType =
                entry.path().extension() == ".ts" ? "video/mp2t" : "application/vnd.apple.mpegurl";
            server.on("GET", "/" + folder + "/" + entry.path().filename().string(), reply);
            if (kind == 0 && entry.path().extension() == ".ts")
                localList += "#EXTINF:2,\nfile:" + entry.path().string() + "\n";
        }
        ASSERT_TRUE(player.Open(server.baseUrl() + "/" + folder + "/index.m3u8"));
        ASSERT_TRUE(Eventually([&] { return player.FetchVideoFrame(&frame) || player.HasError(); }));
        EXPECT_FALSE(player.HasError());
        EXPECT_EQ(frame.width, 320);
        player.Close();
    }
    localList += "#EXT-X-ENDLIST\n";
    vqtest::CannedReply local;
    local.body = localList;
    local.contentType = "application/vnd.apple.mpegurl";
    server.on("GET", "/local/index.m3u8", local);

    ASSERT_TRUE(player.Open(server.baseUrl() + "/local/index.m3u8"));
    EXPECT_TRUE(Eventually([&] { return player.HasError(); }));
    EXPECT_FALSE(player.FetchVideoFrame(&frame));
    player.Close();
}

TEST_F(FFVideoPlayer, CropsPicturesOfOddSidesToTheEvenSizeBelow) {
    const std::string odd = (home.root() / "odd.mkv").string();
    ASSERT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "testsrc=size=321x241:rate=10", "-t", "1", "-c:v",
                                   "ffv1", "-pix_fmt", "yuv420p", odd}));
    EXPECT_EQ(player.GetVideoWidth(), -1) << "nothing open";
    ASSERT_TRUE(player.Open(odd));
    ASSERT_TRUE(Eventually([&] { return player.FetchVideoFrame(&frame) || player.HasError(); }));
    EXPECT_EQ(std::make_pair(frame.width, frame.height), std::make_pair(320, 240));
    EXPECT_EQ(std::make_pair(player.GetVideoWidth(), player.GetVideoHeight()), std::make_pair(320, 240));
    EXPECT_EQ(player.GetPictureFormat(), 2);
    EXPECT_GE(frame.planes[1].size(), static_cast<size_t>(frame.lineSizes[1]) * 120);
}

// An MP3 with a cover picture shows the cover, plays to its end by its sound and shows the cover again after
// a seek.
TEST_F(FFVideoPlayer, AnMp3WithACoverShowsItAndEndsByItsSound) {
    const std::string cover = (home.root() / "cover.png").string();
    const std::string song = (home.root() / "song.mp3").string();
    ASSERT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "color=c=red:s=64x48", "-frames:v", "1", cover}));
    ASSERT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=2", "-i", cover, "-map",
                                   "0", "-map", "1", "-c:a", "libmp3lame", "-c:v", "mjpeg", "-disposition:v",
                                   "attached_pic", song}));
    ASSERT_TRUE(player.Open(song));
    ASSERT_TRUE(Eventually([&] { return player.FetchVideoFrame(&frame) || player.HasError(); }));
    EXPECT_EQ(std::make_pair(frame.width, frame.height), std::make_pair(64, 48));
    player.Resume();
    player.Seek(1);
    EXPECT_TRUE(Eventually([&] { return player.FetchVideoFrame(&frame); })) << "the cover again";
    EXPECT_NEAR(player.GetPosition(), 1, 0.05);
    // The sound is taken as a device takes it, and the clock goes with it.
    std::vector<int16_t> out(512);
    EXPECT_TRUE(Eventually([&] {
        ownMixer->Mix(reinterpret_cast<uint8_t*>(out.data()), 1024);
        now = now + 0.01;
        player.FetchVideoFrame(&frame);
        return player.IsAtEnd();
    }));
    EXPECT_FALSE(player.HasError());
}

// Discarding closes the state on the caller's thread: it has left the mixer when the call returns.
TEST_F(FFVideoPlayer, DiscardingTheStateClosesItBeforeReturning) {
    vqFFVideoPlayer discarded{[this] { return now.load(); }, 15, ownMixer.get()};
    ASSERT_TRUE(discarded.Open(clip));
    ASSERT_TRUE(Eventually([&] { return ownMixer->ClientCount() == 1; }));
    discarded.DiscardState();
    EXPECT_EQ(ownMixer->ClientCount(), 0);
    EXPECT_FALSE(discarded.IsOpened());
    EXPECT_EQ(discarded.GetPosition(), -1.0);
}

// With mono on, both loudspeakers carry the first channel of a stereo stream; off, each its own. The
// mixer is the test's own, so it is stereo whichever player of the process opened the shared device first.
TEST_F(FFVideoPlayer, MonoOutputCarriesTheFirstChannelOnBothSides) {
    const std::string leftOnly = (home.root() / "left.m4a").string();
    ASSERT_TRUE(vqtest::RunFfmpeg(
        {"-f", "lavfi", "-i", "aevalsrc=0.5*sin(440*2*PI*t)|0:s=44100:d=6", "-c:a", "aac", leftOnly}));
    for (const bool mono : {true, false}) {
        vqFFVideoPlayer sound{[this] { return now.load(); }, 15, ownMixer.get()};
        ASSERT_TRUE(sound.Open(leftOnly));
        ASSERT_TRUE(Eventually([&] { return sound.IsOpened(); }));
        sound.SetMonoOutput(mono);
        int16_t loudestLeft = 0;
        int16_t loudestRight = 0;
        ASSERT_TRUE(Eventually([&] {
            std::vector<int16_t> out(512);
            ownMixer->Mix(reinterpret_cast<uint8_t*>(out.data()), 1024);
            for (size_t i = 0; i + 1 < out.size(); i += 2) {
                loudestLeft = std::max<int16_t>(loudestLeft, static_cast<int16_t>(std::abs(out[i])));
                loudestRight = std::max<int16_t>(loudestRight, static_cast<int16_t>(std::abs(out[i + 1])));
            }
            return loudestLeft > 8000;
        })) << mono;
        if (mono)
            EXPECT_GT(loudestRight, 8000);
        else
            EXPECT_LT(loudestRight, 100);
        sound.Close();
    }
}

// The first player's sound sets the device's format; a later player of another rate and channel count is
// resampled to it, so its tone keeps its pitch: a 441 Hz tone at 22050 Hz mono still crosses zero 882 times
// a second on the 44100 Hz stereo device (played unconverted it would sound an octave higher).
TEST_F(FFVideoPlayer, ALaterPlayerOfAnotherRateIsResampledToTheDevicesFormat) {
    const std::string first = (home.root() / "first.m4a").string();
    const std::string tone = (home.root() / "tone.m4a").string();
    ASSERT_TRUE(vqtest::RunFfmpeg(
        {"-f", "lavfi", "-i", "anullsrc=r=44100:cl=stereo", "-t", "4", "-c:a", "aac", first}));
    ASSERT_TRUE(vqtest::RunFfmpeg(
        {"-f", "lavfi", "-i", "sine=frequency=441:sample_rate=22050:duration=4", "-c:a", "aac", tone}));
    vqFFVideoPlayer device{[this] { return now.load(); }, 15, ownMixer.get()};
    ASSERT_TRUE(device.Open(first));
    ASSERT_TRUE(Eventually([&] { return ownMixer->ClientCount() == 1; }));
    vqFFVideoPlayer later{[this] { return now.load(); }, 15, ownMixer.get()};
    ASSERT_TRUE(later.Open(tone));
    // Half a second of the left channel, the passes' silent gaps left out.
    std::vector<int16_t> left;
    ASSERT_TRUE(Eventually([&] {
        std::vector<int16_t> out(1024);
        ownMixer->Mix(reinterpret_cast<uint8_t*>(out.data()), 2048);
        for (size_t i = 0; i < out.size(); i += 2)
            if (out[i] != 0 && left.size() < 22050)
                left.push_back(out[i]);
        return left.size() >= 22050;
    }));
    int crossings = 0;
    for (size_t i = 1; i < left.size(); ++i)
        crossings += (left[i - 1] < 0) != (left[i] < 0);
    EXPECT_NEAR(crossings, 441, 30);
    device.Close();
    later.Close();
}

// A file whose sound names no channel layout (a plain WAVE file of two channels) is heard all the same.
TEST_F(FFVideoPlayer, SoundWithoutAChannelLayoutIsHeard) {
    const std::string wave = (home.root() / "plain.wav").string();
    ASSERT_TRUE(vqtest::RunFfmpeg(
        {"-f", "lavfi", "-i", "sine=frequency=440:duration=4", "-ac", "2", "-c:a", "pcm_s16le", wave}));
    vqFFVideoPlayer sound{[this] { return now.load(); }, 15, ownMixer.get()};
    ASSERT_TRUE(sound.Open(wave));
    int16_t loudest = 0;
    EXPECT_TRUE(Eventually([&] {
        std::vector<int16_t> out(1024);
        ownMixer->Mix(reinterpret_cast<uint8_t*>(out.data()), 2048);
        for (int16_t sample : out)
            loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(sample)));
        return loudest > 1000;
    }));
    sound.Close();
}

// A live stream read far ahead of its decoding drops what it holds at its bound and plays on from its next
// key picture.
TEST_F(FFVideoPlayer, ALiveStreamDropsItsReadAheadAtItsBoundAndPlaysOn) {
    vqFFVideoPlayer::SetRealtimeQueueLimit(24 * 1024);
    LiveSource source(20000 + (getpid() + 7) % 20000);
    source.Start();
    ASSERT_TRUE(unheard.Open(source.Address()));
    // The clock stands and no picture is taken: the decoding stops and packets pile up until the bound.
    int most = 0;
    EXPECT_TRUE(Eventually([&] {
        const int queued = unheard.GetQueuedPackets();
        most = std::max(most, queued);
        return most > 3 && queued < most;
    })) << most;
    EXPECT_FALSE(unheard.HasError());
    // Its clock runs again (within the stall limit between packets): the pictures after the drop show.
    EXPECT_TRUE(Eventually([&] {
        now = now + 0.1;
        return unheard.FetchVideoFrame(&frame);
    }));
    EXPECT_FALSE(unheard.IsSeeking()) << "no reset on the way";
    unheard.Close();
    vqFFVideoPlayer::SetRealtimeQueueLimit(64u << 20);
}

}  // namespace

// With sound, the pictures follow what the mixer has taken of it, not the steady clock: here the test's
// clock stands and only the pulls move the player on; a pause stops the sound's clock with the sound, and a
// seek drops it until the sound of the new place is taken.
TEST_F(FFVideoPlayer, PicturesFollowTheSoundTheMixerTakes) {
    vqFFVideoPlayer synced{[this] { return now.load(); }, 15, ownMixer.get()};
    ASSERT_TRUE(synced.Open(clip));
    ASSERT_TRUE(Eventually([&] { return synced.FetchVideoFrame(&frame); }));
    synced.Resume();
    std::vector<int16_t> out(512);
    const auto pull = [&] { ownMixer->Mix(reinterpret_cast<uint8_t*>(out.data()), 1024); };
    const auto pullUntil = [&](double position) {
        return Eventually([&] {
            pull();
            synced.FetchVideoFrame(&frame);
            return synced.GetPosition() >= position;
        });
    };
    ASSERT_TRUE(pullUntil(1.0));
    const double heard = synced.GetPosition();
    EXPECT_LT(heard, 1.1);
    // Pictures due by the sound were shown on the way: none is left before its position.
    EXPECT_FALSE(synced.FetchVideoFrame(&frame));
    now = now + 5;
    EXPECT_NEAR(synced.GetPosition(), heard + 5, 0.05) << "the sound's clock runs on between its pulls";
    synced.Pause();
    const double paused = synced.GetPosition();
    for (int i = 0; i < 20; ++i)
        pull();
    now = now + 1;
    EXPECT_DOUBLE_EQ(synced.GetPosition(), paused);
    synced.Resume();
    synced.Seek(8);
    ASSERT_TRUE(Eventually([&] { return !synced.IsSeeking(); }));
    EXPECT_NEAR(synced.GetPosition(), 8, 0.1);
    ASSERT_TRUE(pullUntil(8.5));
    EXPECT_LT(synced.GetPosition(), 8.6);
    synced.Close();
}

// A clip whose brightness is a twentieth of its time, shown on a clock that jumps 5 s ahead: the pictures
// decoded behind the clock are dropped before they queue, so after the few that waited the next ones shown
// are of the clock's time, not the pictures right after the jump's start.
TEST_F(FFVideoPlayer, PicturesDecodedBehindTheClockAreDroppedBeforeTheyQueue) {
    const std::string ramp = (home.root() / "ramp.mp4").string();
    ASSERT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "color=c=black:s=64x48:r=30:d=8", "-vf",
                                   "geq=lum=min(255\\,T*20):cb=128:cr=128", "-c:v", "mpeg4", "-q:v", "2",
                                   "-pix_fmt", "yuv420p", ramp}));
    PlayFromItsFirstPicture(unheard, ramp);
    if (HasFatalFailure())
        return;
    now = now + 5;
    int brightest = 0;
    // The clock moves on a little at every look, so the next picture comes due.
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(Eventually([&] {
            now = now + 0.01;
            return unheard.FetchVideoFrame(&frame);
        })) << i;
        brightest = std::max(brightest, static_cast<int>(static_cast<unsigned char>(frame.planes[0][0])));
    }
    EXPECT_GE(brightest, 95) << "a picture of 4.75 s or later";
    unheard.Close();
}

// Pictures and sound decode each on their own: while nothing fetches the pictures, which then wait six at
// most, the sound goes on being decoded and heard.
TEST_F(FFVideoPlayer, SoundPlaysOnWhileNoPictureIsFetched) {
    PlayFromItsFirstPicture(player, clip);
    if (HasFatalFailure())
        return;
    std::vector<int16_t> out(512);
    long heard = 0;
    EXPECT_TRUE(Eventually([&] {
        ownMixer->Mix(reinterpret_cast<uint8_t*>(out.data()), 1024);
        heard += std::count_if(out.begin(), out.end(), [](int16_t sample) { return sample != 0; });
        return heard > 4 * 44100;
    })) << heard;
    EXPECT_GT(player.GetPosition(), 3.9);
    player.Close();
}

// The clock the players keep to, chosen for the players opened while it stands.
class MasterClockChoice {
public:
    explicit MasterClockChoice(ff::MasterClock choice) { vqFFVideoPlayer::SetMasterClock(choice); }
    ~MasterClockChoice() { vqFFVideoPlayer::SetMasterClock(ff::MasterClock::Audio); }
};

// The clock moves on by 0.1 s before each look, three pictures' time. Kept to the sound's clock (here the
// external one stands in, nothing being heard), the pictures the frame timer has passed are dropped and the
// position keeps to the clock; with the pictures as the master every picture is shown in turn and the
// position is the last one's.
TEST_F(FFVideoPlayer, PicturesKeepToTheMasterClockOrAreTheMaster) {
    const struct {
        ff::MasterClock choice;
        double position;
    } cases[] = {{ff::MasterClock::Audio, 3.0}, {ff::MasterClock::Video, 1.0}};
    for (const auto& c : cases) {
        MasterClockChoice choice(c.choice);
        vqFFVideoPlayer timed{[this] { return now.load(); }, 15, ownMixer.get()};
        PlayFromItsFirstPicture(timed, clip);
        if (HasFatalFailure())
            return;
        for (int step = 0; step < 30; ++step) {
            now = now + 0.1;
            ASSERT_TRUE(Eventually([&] { return timed.FetchVideoFrame(&frame); }))
                << static_cast<int>(c.choice) << " " << step;
        }
        EXPECT_NEAR(timed.GetPosition(), c.position, 0.05) << static_cast<int>(c.choice);
        timed.Close();
    }
}

// Kept to the external clock, on a test's clock that stands while the mixer takes the sound: the external
// clock stands with it while the sound's clock is within 10 s of it, and takes the sound's clock's reading
// once the two are further apart (the sound, ahead of the master, is stretched meanwhile), except for the
// sound of before a seek.
TEST_F(FFVideoPlayer, TheExternalClockFollowsTheSoundTheMixerTakes) {
    MasterClockChoice choice(ff::MasterClock::External);
    vqFFVideoPlayer timed{[this] { return now.load(); }, 15, ownMixer.get()};
    PlayFromItsFirstPicture(timed, clip);
    if (HasFatalFailure())
        return;
    std::vector<int16_t> out(512);
    double standing = 0;
    long heard = 0;
    EXPECT_TRUE(Eventually([&] {
        ownMixer->Mix(reinterpret_cast<uint8_t*>(out.data()), 1024);
        heard += std::count_if(out.begin(), out.end(), [](int16_t sample) { return sample != 0; });
        const double position = timed.GetPosition();
        if (position >= 10)
            return true;
        standing = std::max(standing, position);
        return false;
    })) << heard;
    EXPECT_LE(standing, 0.05);
    EXPECT_GT(heard, 10 * 44100);
    EXPECT_LE(timed.GetPosition(), 10.1);
    // A seek back to the start holds the clock there: the sound taken before the seek lands is of the old
    // position, more than 10 s away, and is not followed.
    timed.Seek(0);
    ownMixer->Mix(reinterpret_cast<uint8_t*>(out.data()), 1024);
    EXPECT_LE(timed.GetPosition(), 0.05);
    timed.Close();
}

// A tone at a tenth of full scale that turns loud at 6 s, while the test's clock runs a tenth faster than
// the mixer takes the sound. Kept to the sound, the loud part comes after exactly 6 s of sound taken; kept
// to the pictures, which follow the clock, the sound is shrunk to catch up and the loud part comes sooner.
TEST_F(FFVideoPlayer, SoundThatIsNotTheMasterIsStretchedToItsClock) {
    const std::string toned = (home.root() / "toned.mkv").string();
    ASSERT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=30", "-f", "lavfi", "-i",
                                   "aevalsrc=0.1+0.4*between(t\\,6\\,6.5):s=44100:d=8", "-t", "8", "-c:v",
                                   "mpeg4", "-c:a", "pcm_s16le", toned}));
    const struct {
        ff::MasterClock choice;
        double least, most;
    } cases[] = {{ff::MasterClock::Audio, 5.99, 6.01}, {ff::MasterClock::Video, 5.0, 5.8}};
    for (const auto& c : cases) {
        MasterClockChoice choice(c.choice);
        vqFFVideoPlayer timed{[this] { return now.load(); }, 15, ownMixer.get()};
        PlayFromItsFirstPicture(timed, toned);
        if (HasFatalFailure())
            return;
        std::vector<int16_t> out(512);
        long taken = 0;
        bool loud = false;
        ASSERT_TRUE(Eventually([&] {
            ownMixer->Mix(reinterpret_cast<uint8_t*>(out.data()), 1024);
            // Passes the decoding had nothing ready for are silent, and not counted.
            for (size_t i = 0; i < out.size() && !loud; ++i) {
                loud = out[i] > 10000;
                taken += !loud && out[i] != 0 ? 1 : 0;
            }
            now = now + 1.1 * static_cast<double>(out.size()) / 44100;
            timed.FetchVideoFrame(&frame);
            return loud;
        })) << static_cast<int>(c.choice);
        const double seconds = static_cast<double>(taken) / 44100;
        EXPECT_GE(seconds, c.least) << static_cast<int>(c.choice);
        EXPECT_LE(seconds, c.most) << static_cast<int>(c.choice);
        timed.Close();
    }
}

// A clip with a subtitle stream decodes its subtitles and drops them: its pictures and sound play to the
// end as without them.
TEST_F(FFVideoPlayer, AClipWithSubtitlesPlaysToItsEnd) {
    const std::string subtitles = (home.root() / "lines.srt").string();
    home.writeFile("lines.srt",
                   "1\n00:00:00,000 --> 00:00:01,000\nfirst\n\n2\n00:00:01,000 --> 00:00:02,000\n"
                   "second\n");
    const std::string subtitled = (home.root() / "subtitled.mp4").string();
    ASSERT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=10", "-i", subtitles, "-t",
                                   "2", "-c:v", "mpeg4", "-c:s", "mov_text", subtitled}));
    ASSERT_TRUE(player.Open(subtitled));
    ASSERT_TRUE(Eventually([&] { return player.FetchVideoFrame(&frame) || player.HasError(); }));
    ASSERT_FALSE(player.HasError()) << player.GetErrorMessage();
    player.Resume();
    int shown = 1;
    EXPECT_TRUE(Eventually([&] {
        now = now + 0.05;
        shown += player.FetchVideoFrame(&frame) ? 1 : 0;
        return player.IsAtEnd();
    }));
    EXPECT_GT(shown, 10);
    EXPECT_FALSE(player.HasError());
}
