#include "SyncScreenSvr/core/vqRollRegistry.h"
#include "SyncScreenSvr/media/vqBaseInputSourceFilter.h"
#include "SyncScreenSvr/media/vqBaseMediaSourceFilter.h"
#include "SyncScreenSvr/media/vqMediaEvent.h"
#include "SyncScreenSvr/media/vqMediaPlayer.h"
#include "base/vqJson.h"
#include "testing/FfmpegProgram.h"
#include "testing/SyncMediaTestFilters.h"
#include "testing/TempHome.h"
#include "testing/VirtualDisplay.h"
#include "tests/SyncScreenSvr/SyncTestSupport.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace {

using vqtest::PacketRecorder;

class SourcePlayer : public vqMediaPlayer {
public:
    SourcePlayer() : vqMediaPlayer(makers()) {}
    void onEvent(vqMediaEvent* event) override {
        std::lock_guard guard(seenLock_);
        seen_.emplace_back(event->kind(), event->value());
    }
    int count(int32_t kind, int64_t value) {
        std::lock_guard guard(seenLock_);
        return static_cast<int>(std::count(seen_.begin(), seen_.end(), std::make_pair(kind, value)));
    }

protected:
    ~SourcePlayer() override = default;

private:
    static vqMediaFilterMakers makers() {
        vqMediaFilterMakers made = vqMediaFilterMakers::librarySources();
        made.videoDecode = [] { return new PacketRecorder(true); };
        made.audioDecode = [] { return new PacketRecorder(false); };
        return made;
    }
    std::mutex seenLock_;
    std::vector<std::pair<int32_t, int64_t>> seen_;
};

class SourceFilter : public ::testing::Test {
protected:
    void SetUp() override { vqRollRegistry::step(); }
    void TearDown() override {
        player_ = vqRef<SourcePlayer>();
        EXPECT_TRUE(syncTest::rollWhileWaiting([&] { return vqRollRegistry::empty(); }));
    }
    SourcePlayer* open(const std::string& url) {
        player_ = vqRef<SourcePlayer>(new SourcePlayer);
        EXPECT_TRUE(player_->open(url.c_str(), true));
        return player_.get();
    }
    bool reach(int32_t state) {
        return syncTest::rollWhileWaiting([&] { return player_->getState() == state; });
    }
    vqBaseSourceFilter* source() const { return player_->getSource(0); }
    std::vector<PacketRecorder*> recorders() const {
        std::vector<PacketRecorder*> out;
        for (int i = 0; i < player_->getFilterCount(); ++i) {
            if (auto* found = dynamic_cast<PacketRecorder*>(player_->getFilter(i))) {
                out.push_back(found);
            }
        }
        return out;
    }
    // A file made by ffmpeg in the test's folder.
    std::string makeFile(const std::string& name, std::vector<std::string> args) {
        std::string path = (home_.root() / name).string();
        args.push_back(path);
        EXPECT_TRUE(vqtest::RunFfmpeg(args)) << name;
        return path;
    }

    vqtest::TempHome home_;
    vqRef<SourcePlayer> player_;
};

TEST_F(SourceFilter, FileStreamsBecomePinsAndEveryStartIsMarkedWithANewSerial) {
    // Video, audio and a data stream (the timecode track of a MOV file). Every picture is a key frame, one
    // each 10 ms, so that a seek lands on the very picture it asked for.
    std::string path = makeFile("clip.mov", {"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=100", "-f",
                                             "lavfi", "-i", "sine=sample_rate=8000", "-t", "2", "-c:v",
                                             "mjpeg", "-c:a", "pcm_s16le", "-timecode", "00:00:00:00"});
    open(path);
    ASSERT_TRUE(reach(kMediaOpened));
    vqBaseSourceFilter* file = source();
    ASSERT_EQ(file->getStreamCount(), 3);
    EXPECT_EQ(file->getStreamType(2), -1);
    EXPECT_EQ(file->getOutputPinCount(), 2);
    EXPECT_EQ(file->getOutputPin(0)->name(), "vqBaseSourcePacketOutputPin");
    EXPECT_NEAR(file->getDurationSeconds(), 2.0, 0.1);
    ASSERT_NE(file->getMediaInfo(), nullptr);
    EXPECT_EQ(const_cast<vqJson*>(file->getMediaInfo())->getInt("stream_count", 0), 3);
    ASSERT_TRUE(player_->play());
    ASSERT_TRUE(reach(kMediaRunning));
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return player_->count(vqMediaEvent::kEndOfStream, 0) == 1; }));

    std::vector<PacketRecorder*> sinks = recorders();
    ASSERT_EQ(sinks.size(), 2u);
    int32_t firstSerial = -1;
    for (PacketRecorder* sink : sinks) {
        std::vector<PacketRecorder::Got> got = sink->got();
        ASSERT_GT(got.size(), 2u);
        EXPECT_TRUE(got[0].flush) << "the first sample is the flush marker";
        EXPECT_GT(got[0].serial, 1);
        firstSerial = got[0].serial;
        EXPECT_TRUE(std::none_of(got.begin() + 1, got.end(), [](const auto& g) { return g.flush; }));
        EXPECT_TRUE(std::all_of(got.begin(), got.end(), [&](const auto& g) { return g.serial == got[0].serial; }));
    }

    // A seek beyond the end lands 10 ms before it (the last picture, at 1.99 s), a negative one at 0; each
    // with a higher serial.
    struct Seek {
        int64_t to;
        int64_t lowest;
        int64_t highest;
    } seeks[] = {{60000000, 1990000, 1990000}, {-5000000, 0, 0}};
    for (const Seek& s : seeks) {
        std::vector<size_t> before;
        for (PacketRecorder* sink : sinks) {
            before.push_back(sink->got().size());
        }
        ASSERT_TRUE(player_->seek(s.to));
        // Packets read before the seek may still be on their way: wait for the marker and one after it.
        std::vector<PacketRecorder::Got> got;
        auto marker = got.end();
        ASSERT_TRUE(syncTest::rollWhileWaiting([&] {
            got = sinks[0]->got();
            marker = std::find_if(got.begin() + static_cast<long>(before[0]), got.end(), [](const auto& g) { return g.flush; });
            return marker != got.end() && marker + 1 != got.end();
        }));
        EXPECT_GT(marker->serial, firstSerial);
        firstSerial = marker->serial;
        ASSERT_NE(marker + 1, got.end());
        EXPECT_GE((marker + 1)->ptsUs, s.lowest) << s.to;
        EXPECT_LE((marker + 1)->ptsUs, s.highest) << s.to;
    }
}

TEST_F(SourceFilter, FilesThatWouldOpenOtherFilesOrAddressesOpenNothing) {
    std::string clip = makeFile("clip.ts", {"-f", "lavfi", "-i", "testsrc2=size=64x48:rate=5", "-t", "1", "-c:v",
                                           "mpeg2video"});
    std::string frames = makeFile("frame%03d.png", {"-f", "lavfi", "-i", "testsrc2=size=64x48:rate=5", "-t", "1"});
    (void)frames;
    struct Case {
        std::string name;
        std::string text;
    } cases[] = {
        {"list.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n../clip.ts\n#EXT-X-ENDLIST\n"},
        {"abs.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n" + clip + "\n#EXT-X-ENDLIST\n"},
        {"web.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nhttp://127.0.0.1:9/a.ts\n#EXT-X-ENDLIST\n"},
        {"up.ffconcat", "ffconcat version 1.0\nfile ../clip.ts\n"},
        {"abs.ffconcat", "ffconcat version 1.0\nfile " + clip + "\n"},
        {"file.ffconcat", "ffconcat version 1.0\nfile file:" + clip + "\n"},
        {"web.ffconcat", "ffconcat version 1.0\nfile http://127.0.0.1:9/a.ts\n"},
    };
    std::filesystem::create_directories(home_.root() / "sub");
    for (const Case& c : cases) {
        std::string path = (home_.root() / "sub" / c.name).string();
        std::ofstream(path) << c.text;
        open(path);
        EXPECT_TRUE(reach(kMediaFailed)) << c.name;
        EXPECT_TRUE(syncTest::rollWhileWaiting([&] { return player_->count(vqMediaEvent::kOpen, -1) == 1; })) << c.name;
    }
    for (const std::string& url : std::vector<std::string>{(home_.root() / "frame%03d.png").string(), "vqinput://../gdi_capture?desktop=1",
                                   "vqinput://gdi/capture?desktop=1", "vqinput://?desktop=1"}) {
        open(url);
        EXPECT_TRUE(reach(kMediaFailed)) << url;
    }
    open(clip);  // the plain file itself opens
    EXPECT_TRUE(reach(kMediaOpened));
    EXPECT_EQ(vqBaseMediaSourceFilter::protocolWhitelist("http://host/a.mp4"), "http,tcp");
    EXPECT_EQ(vqBaseMediaSourceFilter::protocolWhitelist("/tmp/a.mp4"), "file");
    EXPECT_EQ(vqBaseMediaSourceFilter::protocolWhitelist("concat:a|b"), "none");
}

TEST_F(SourceFilter, DeviceUrlsOpenTheirDeviceOrFailWithTheOpenEvent) {
    SourcePlayer* player = open("vqinput://no_such_device?x=1");
    ASSERT_TRUE(reach(kMediaFailed));
    EXPECT_TRUE(syncTest::rollWhileWaiting([&] { return player->count(vqMediaEvent::kOpen, -1) == 1; }));
    vqBaseSourceFilter* failed = dynamic_cast<vqBaseSourceFilter*>(player->getFilter(0));
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(failed->isOpenFailed());
    EXPECT_TRUE(failed->open("vqinput://no_such_device?x=2")) << "a failed source may be opened again";
    EXPECT_FALSE(failed->open("vqinput://no_such_device?x=3")) << "refused while the open is requested";

    std::string why;
    if (!vqtest::VirtualDisplay::ensure(&why, "1920x1080x24")) {
        GTEST_SKIP() << why;
    }
    open("vqinput://gdi_capture");  // no options: no target, the device refuses
    ASSERT_TRUE(reach(kMediaFailed));
    open("vqinput://gdi_capture?desktop=1&frame_rate=20");
    ASSERT_TRUE(reach(kMediaOpened));
    vqBaseSourceFilter* screen = source();
    EXPECT_FALSE(screen->open("vqinput://gdi_capture?desktop=1")) << "refused once open";
    EXPECT_EQ(screen->getOutputPin(0)->name(), "vqBaseInputPacketOutputPin");
    vqJson* info = const_cast<vqJson*>(screen->getMediaInfo());
    EXPECT_STREQ(info->getString("name", ""), "vqinput");
    EXPECT_STREQ(info->getString("url", ""), "vqinput://gdi_capture?desktop=1&frame_rate=20");
    ASSERT_TRUE(player_->play());
    ASSERT_TRUE(reach(kMediaRunning));
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return recorders().size() == 1 && recorders()[0]->got().size() >= 3; }));
    std::vector<PacketRecorder::Got> got = recorders()[0]->got();
    EXPECT_TRUE(got[0].flush);
    EXPECT_FALSE(got[1].flush);
    EXPECT_GE(got[2].ptsUs - got[1].ptsUs, 50000) << "20 pictures a second";
}

}  // namespace
