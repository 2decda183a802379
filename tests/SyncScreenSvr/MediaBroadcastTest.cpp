/*
 * Runs screen and sound broadcasting from the host's side, over real sockets. One fixture rolls
 * the library on a test thread and checks receivers against a relay played by the test, and a
 * broadcaster's send queue without a connection. A second fixture adds a virtual display, a
 * PulseAudio daemon and the library's own relay, then follows picture and sound from capture to
 * the receiver's window and speaker. Calls into the library go through one mutex, and results come
 * back as recorded events that the tests poll for.
 */
#include "SyncScreenSvr/core/vqRollRegistry.h"
#include "SyncScreenSvr/media/vqMediaClientSocket.h"
#include "SyncScreenSvr/media/vqMediaNetPlayer.h"
#include "SyncScreenSvr/media/vqMediaState.h"
#include "SyncScreenSvr/media/vqSyncMediaData.h"
#include "SyncScreenSvr/media/vqSyncMediaWire.h"
#include "SyncScreenSvr/vqSyncScreenManager.h"
#include "SyncScreenSvr/vqSyncScreenSvr.h"
#include "testing/PulseTestServer.h"
#include "testing/SyncMediaRecording.h"
#include "testing/SyncMediaPeer.h"
#include "testing/TempHome.h"
#include "testing/VirtualDisplay.h"
#include "testing/X11TestScreen.h"
#include "tests/SyncScreenSvr/SyncTestSupport.h"

#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// What the host's media callback heard: (event, broadcaster).
struct MediaEvents {
    // The sink may run on a library thread while the test thread searches the list, so each access
    // takes this lock.
    std::mutex lock;
    std::vector<std::pair<int, bool>> seen;
    static void sink(int event, bool broadcaster, vqSyncMediaData*, void* user) {
        // The user pointer is the object given when the callback was registered.
        auto* self = static_cast<MediaEvents*>(user);
        std::lock_guard guard(self->lock);
        self->seen.emplace_back(event, broadcaster);
    }
    // Events are remembered and not used up by has(), so a test that repeats a scenario has to
    // clear them, or old ones satisfy its waits.
    void clear() {
        std::lock_guard guard(lock);
        seen.clear();
    }
    bool has(int event, bool broadcaster) {
        std::lock_guard guard(lock);
        return std::find(seen.begin(), seen.end(), std::make_pair(event, broadcaster)) != seen.end();
    }
};

// A host in threaded mode: the library's threads run by themselves, its roll on a thread of the test.
class MediaHost : public ::testing::Test {
protected:
    static constexpr int kFinalRolls = 3;

    // A host calls the library and rolls it from its one UI thread: the test's calls and looks into the
    // library never overlap a roll.
    template <class Call>
    auto hosted(Call call) {
        // The lock is held until the call has returned its value. The mutex is not recursive:
        // calling hosted() from inside a hosted call would deadlock.
        std::lock_guard guard(library_);
        return call();
    }

    void SetUp() override {
        config_ = (home_.root() / "syncscreen.json").string();
        // The settings file and the environment variables have to be in place before
        // init_sync_svr.
        std::ofstream(config_) << settingsText();
        setenv("VQSYNC_CONFIG", config_.c_str(), 1);
        // The receivers' speaker: SDL's disk driver writes what it plays into a file.
        played_ = (home_.root() / "played.raw").string();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", played_.c_str(), 1);
        ASSERT_TRUE(init_sync_svr(true));
        set_sync_screen_log_func(syncTest::LogLines::sink, &log_);
        set_sync_client_media_callback(MediaEvents::sink, &events_);
        // Set before the thread starts, since its loop would otherwise end at once. It also tells
        // TearDown that there is something to stop.
        rolling_ = true;
        roll_ = std::thread([this] {
            while (rolling_) {
                hosted([] { return sync_svr_thread_roll(0.01f); });
                // Sleeping outside the lock gives the test's own calls a chance to get in between
                // two rolls.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    // This also runs when SetUp skipped or failed early. rolling_ is then still false, so no
    // unstarted thread is joined and no library is ended that never began.
    void TearDown() override {
        // The host rolls and ends the library on one thread: the roll thread stops first (two threads
        // stepping the library at once free its objects under each other), then this thread rolls what
        // the test's last calls posted and ends the library.
        if (rolling_) {
            rolling_ = false;
            roll_.join();
            for (int step = 0; step < kFinalRolls; ++step)
                sync_svr_thread_roll(0.01f);
            deinit_sync_svr();
        }
        unsetenv("VQSYNC_CONFIG");
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    // Whether the receivers' speaker has played anything but silence.
    bool soundPlayed() {
        // A file that is not there yet reads as empty and counts as silence, so this can be polled
        // from the start.
        std::ifstream in(played_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        return std::any_of(bytes.begin(), bytes.end(), [](char b) { return b != 0; });
    }
    // SetUp asks for this text, so a derived fixture can change the settings by overriding it. The
    // limit of 100000 bytes is what the queue test below counts against.
    virtual const char* settingsText() const { return "{\"frame_rate\": 20, \"max_send_queue_bytes\": 100000}"; }
    void useServer(int port) {
        // The written NUL ends the address and the literal's own NUL ends the list.
        const char addresses[] = "127.0.0.1\0";
        ASSERT_TRUE(hosted([&] { return set_sync_server_info(const_cast<char*>(addresses), port); }));
    }
    // Gives an empty reference while there is no client. It takes no lock itself, so it belongs
    // inside hosted().
    vqRef<vqMediaNetBasePlayer> playerOf(bool broadcaster) {
        vqRef<vqMediaClientSocket> socket = vqSyncScreenManager::current()->mediaClient(broadcaster);
        return socket ? socket->player() : vqRef<vqMediaNetBasePlayer>();
    }
    bool receiverHasInput() {
        return hosted([&] {
            vqRef<vqMediaNetBasePlayer> player = playerOf(false);
            // The cast gives null both for a missing player and for one of another type, so either
            // counts as having no input.
            auto* receiving = dynamic_cast<vqMediaNetPlayer*>(player.get());
            return receiving && receiving->hasInput();
        });
    }
    // Stricter than receiverHasInput: the source must exist and the player must have reached the
    // running state.
    bool receiverRunning() {
        return hosted([&] {
            vqRef<vqMediaNetBasePlayer> player = playerOf(false);
            auto* receiving = dynamic_cast<vqMediaNetPlayer*>(player.get());
            return receiving && receiving->hasInput() && player->getState() == kMediaRunning;
        });
    }


    // Declared first and therefore destroyed last: the settings, the sound file and a derived
    // fixture's daemon live in this directory.
    vqtest::TempHome home_;
    std::string config_;
    std::string played_;
    syncTest::LogLines log_;
    MediaEvents events_;
    std::mutex library_;
    std::atomic<bool> rolling_{false};
    std::thread roll_;
};

// The relay's side of one connection, written by the test.
class FakeRelay {
public:
    FakeRelay() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, so the system picks a free one, and getsockname
        // below reads it back.
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&where), sizeof(where));
        ::listen(listener_, 1);
        socklen_t length = sizeof(where);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&where), &length);
        port_ = ntohs(where.sin_port);
    }
    // peer_ is still -1 when nobody connected; closing that merely returns an error.
    ~FakeRelay() {
        ::close(peer_);
        ::close(listener_);
    }
    int port() const { return port_; }
    // Takes the client's connection and reads its hello; its kind, or -1.
    int acceptHello() {
        pollfd waiting{listener_, POLLIN, 0};
        // Waiting at most 10 seconds keeps a client that never connects from blocking the test in
        // accept.
        if (::poll(&waiting, 1, 10000) != 1) {
            return -1;
        }
        peer_ = ::accept(listener_, nullptr, nullptr);
        timeval wait{10, 0};
        setsockopt(peer_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
        // A hello is 12 bytes: the 8-byte frame header, as send() writes it, and a 4-byte record
        // that starts with the kind.
        uint8_t frame[12];
        // MSG_WAITALL joins a hello that arrives in pieces. The 10-second receive timeout ends the
        // wait with fewer bytes, which counts as a failure.
        if (::recv(peer_, frame, sizeof(frame), MSG_WAITALL) != 12) {
            return -1;
        }
        return frame[8];
    }
    bool send(const std::vector<uint8_t>& record) {
        // The length counts the header too and goes out high byte first: a 4-byte record is sent
        // as 0, 0, 0, 12, 0, 0, 0, 1 and then its bytes.
        uint32_t total = static_cast<uint32_t>(record.size() + 8);
        std::vector<uint8_t> frame = {uint8_t(total >> 24), uint8_t(total >> 16), uint8_t(total >> 8), uint8_t(total), 0, 0, 0, 1};
        frame.insert(frame.end(), record.begin(), record.end());
        // MSG_NOSIGNAL turns a connection closed by the client into a false result; without it
        // SIGPIPE could end the whole test program.
        return ::send(peer_, frame.data(), frame.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(frame.size());
    }

private:
    int listener_ = -1;
    int peer_ = -1;
    int port_ = 0;
};

std::vector<uint8_t> serialised(vqSyncMediaData* record) {
    // The bytes are copied, so they outlive the record they came from.
    return std::vector<uint8_t>(record->getData(), record->getData() + record->getSize());
}

std::vector<uint8_t> hello(int32_t kind) {
    vqRef<vqSyncMediaData> record(vqSyncMediaData::create(kind, nullptr, 0));
    return serialised(record.get());
}

// The recording's format with its video entry changed.
std::vector<uint8_t> formatWith(int32_t codecId, int32_t width) {
    const std::vector<uint8_t>& bytes = vqtest::SyncMediaRecording::shared().format;
    // The downcast relies on the recording's bytes really being a format record; the kind is read
    // from the bytes, not from the 0 passed here.
    vqRef<vqSyncMediaFormatData> format(static_cast<vqSyncMediaFormatData*>(
        vqSyncMediaData::create(0, bytes.data(), static_cast<int32_t>(bytes.size()))));
    vqRef<vqSyncMediaFormatData> changed(new vqSyncMediaFormatData);
    changed->setKind(vqSyncMediaData::kFormat);
    changed->setStreamCount(format->getStreamCount());
    for (int32_t i = 0; i < format->getStreamCount(); ++i) {
        changed->entry(i) = format->entry(i);
        // Other entries are copied unchanged, so a refusal can be put down to the codec or width
        // set here.
        if (changed->entry(i).codecType == vqSyncMediaWire::kMediaVideo) {
            changed->entry(i).codecId = codecId;
            changed->entry(i).width = width;
        }
    }
    return serialised(changed.get());
}

// A packet record (before any format) whose frame is frameBytes long.
std::vector<uint8_t> packetFrameOf(size_t frameBytes) {
    vqRef<vqSyncMediaPacketData> packet(new vqSyncMediaPacketData);
    packet->setKind(vqSyncMediaData::kPacket);
    // The payload fills what the 8-byte frame header and the packet header leave over. frameBytes
    // must be at least their sum, as the unsigned subtraction would wrap round.
    std::vector<uint8_t> payload(frameBytes - 8 - vqSyncMediaPacketData::kHeaderSize, 1);
    packet->setPayload(payload.data(), static_cast<int32_t>(payload.size()));
    packet->streamIndex = 0;
    return serialised(packet.get());
}

// A packet record that claims a negative payload: it does not load and is dropped.
std::vector<uint8_t> negativePayload() {
    std::vector<uint8_t> bytes = packetFrameOf(200);
    // These four bytes hold the payload size, counted from the start of the record without its
    // frame header. All bits set is -1 in either byte order.
    bytes[44] = bytes[45] = bytes[46] = bytes[47] = 0xFF;
    return bytes;
}

// Each case feeds a fresh receiver some records. Those that close it are a repeated format, a
// wrong codec, an absurd width and an oversized frame; hellos, early packets and a record that
// does not load are passed over.
TEST_F(MediaHost, AReceiverIgnoresHellosAndClosesOnAFormatItMustNotFollow) {
    // Without a recording there is no format to change and no first packet to take, so this has to
    // come before both.
    if (vqtest::SyncMediaRecording::shared().packets.empty()) {
        GTEST_SKIP() << "the ffmpeg program could not make the recording";
    }
    std::vector<uint8_t> good = formatWith(vqSyncMediaWire::kCodecH264, 1920);
    std::vector<uint8_t> early = vqtest::SyncMediaRecording::shared().packets[0].record;
    struct Case {
        const char* what;
        std::vector<std::vector<uint8_t>> records;
        bool closes;
    } cases[] = {
        {"hellos of both kinds", {hello(1), hello(2)}, false},
        {"a packet before the format", {early}, false},
        {"a second format", {good, good}, true},
        {"another codec", {formatWith(vqSyncMediaWire::kCodecBmp, 1920)}, true},
        {"an absurd width", {formatWith(vqSyncMediaWire::kCodecH264, 100000)}, true},
        {"a frame of exactly 2 MiB", {packetFrameOf(0x200000)}, false},
        {"a frame one byte over 2 MiB", {packetFrameOf(0x200000 + 1)}, true},
        {"a negative payload size", {negativePayload()}, false},
    };
    for (const Case& c : cases) {
        // Each pass has its own relay on its own port, so nothing left from one connection reaches
        // the next.
        FakeRelay relay;
        useServer(relay.port());
        // Without this the connect and close events of the previous pass would satisfy the waits
        // below.
        events_.clear();
        ASSERT_TRUE(hosted([&] { return start_sync_media_client_receiver(relay.port()); })) << c.what;
        EXPECT_EQ(relay.acceptHello(), 2) << c.what << ": the receiver's hello";
        ASSERT_TRUE(syncTest::waitUntil([&] { return events_.has(1, false); })) << c.what;
        for (const std::vector<uint8_t>& record : c.records) {
            // A receiver may close while a frame it refuses is still arriving.
            bool sent = relay.send(record);
            // A failed send is accepted just where the receiver is meant to close.
            ASSERT_TRUE(sent || c.closes) << c.what;
        }
        // Closed (4), or broken (3) for a frame the socket cannot take.
        auto ended = [&] { return events_.has(4, false) || events_.has(3, false); };
        if (c.closes) {
            EXPECT_TRUE(syncTest::waitUntil(ended)) << c.what;
        } else {
            // Still listening: a format that follows makes the network source.
            ASSERT_TRUE(relay.send(good));
            // An input made from this format shows that the records before it neither ended the
            // connection nor took the place of the one format a receiver follows.
            EXPECT_TRUE(syncTest::waitUntil([&] { return receiverHasInput(); })) << c.what;
            EXPECT_FALSE(ended()) << c.what;
        }
        // Stopping and then waiting for the end matters for the next pass, because a second
        // receiver is refused while one exists. Where the receiver has already closed, the
        // recorded event ends the wait at once.
        ASSERT_TRUE(hosted([&] { return stop_sync_media_client_receiver(); }));
        EXPECT_TRUE(syncTest::waitUntil(ended)) << c.what;
    }
}

TEST_F(MediaHost, AReceiverThatFindsNoRelayHearsAFailedConnect) {
    int port = syncTest::freePort();
    useServer(port);
    // Starting succeeds although nobody listens on the port; the failure arrives afterwards as
    // event 2.
    ASSERT_TRUE(hosted([&] { return start_sync_media_client_receiver(port); }));
    EXPECT_TRUE(syncTest::waitUntil([&] { return events_.has(2, false); }));
    // The failed receiver is still there to be stopped.
    EXPECT_TRUE(hosted([&] { return stop_sync_media_client_receiver(); }));
}

TEST_F(MediaHost, ABroadcasterPastItsQueueLimitDropsPacketsButTheFormatAndStartsAgainAtAKeyFrame) {
    // The socket is made directly, apart from the manager's clients, with true for the
    // broadcasting side.
    vqRef<vqMediaClientSocket> socket(new vqMediaClientSocket(true));  // never connected: nothing leaves
    vqRef<vqSyncMediaFormatData> format(new vqSyncMediaFormatData);
    format->setKind(vqSyncMediaData::kFormat);
    format->setStreamCount(2);
    format->entry(0).codecType = vqSyncMediaWire::kMediaVideo;
    format->entry(1).codecType = vqSyncMediaWire::kMediaAudio;
    // The format is the first record in the queue, which is why the counts below start from 1.
    ASSERT_TRUE(socket->sendMediaRecord(format.get()));
    // Three packets of 30000 bytes fit under the limit of 100000, making 4 records with the
    // format. A fourth would pass 120000, so the queued packets go and the format alone remains.
    // From then on sound and plain pictures are refused until a key frame arrives, since a decoder
    // could not use pictures whose key frame was dropped.
    struct Step {
        const char* what;
        int32_t stream;
        bool key;
        bool queued;
        size_t queuedRecords;
    } steps[] = {
        {"key frame", 0, true, true, 2},
        {"picture", 0, false, true, 3},
        {"picture", 0, false, true, 4},
        {"picture past the limit", 0, false, false, 1},
        {"sound before the key frame", 1, false, false, 1},
        {"picture before the key frame", 0, false, false, 1},
        {"the next key frame", 0, true, true, 2},
        {"sound after it", 1, false, true, 3},
    };
    std::vector<uint8_t> payload(30000, 7);
    for (const Step& step : steps) {
        vqRef<vqSyncMediaPacketData> packet(new vqSyncMediaPacketData);
        packet->setKind(vqSyncMediaData::kPacket);
        packet->setPayload(payload.data(), static_cast<int32_t>(payload.size()));
        packet->streamIndex = step.stream;
        packet->flags = step.key ? vqSyncMediaPacketData::kKeyFlag : 0;
        // The result tells whether this packet was queued, so false is the expected answer for the
        // dropped ones.
        EXPECT_EQ(socket->sendMediaRecord(packet.get()), step.queued) << step.what;
        EXPECT_EQ(socket->queuedCount(), step.queuedRecords) << step.what << ": the format always stays";
        EXPECT_LE(socket->queuedBytes(), 100000u) << step.what;
    }
    EXPECT_TRUE(log_.contains("media broadcast dropped"));
}

// Adds what a real broadcast needs: a 1920x1080 X display, a sound daemon and a running relay.
// Tests are skipped where the display or the daemon cannot be had.
class MediaBroadcast : public MediaHost {
protected:
    void SetUp() override {
        std::string why;
        if (!vqtest::VirtualDisplay::ensure(&why, "1920x1080x24")) {
            GTEST_SKIP() << why;
        }
        pulse_ = std::make_unique<vqtest::PulseTestServer>(home_.root() / "pulse");
        if (!pulse_->running()) {
            GTEST_SKIP() << "the PulseAudio daemon could not start";
        }
        // Comes after both skips, so that a skipped test never starts the library, and after the
        // display and daemon, so that both are up when it does.
        MediaHost::SetUp();
        // Another process can take a free port before the relay binds it, so a failed start is
        // tried again with a new one, five times at most. port_ stays 0 until a start succeeds.
        for (int attempt = 0; attempt < 5 && !port_; ++attempt) {
            int port = syncTest::freePort();
            port_ = hosted([&] { return start_sync_media_svr(port); }) ? port : 0;
        }
        ASSERT_NE(port_, 0);
        useServer(port_);
    }

    // No queue limit is set here, so the library's own default applies.
    const char* settingsText() const override { return "{\"frame_rate\": 20}"; }

    std::unique_ptr<vqtest::PulseTestServer> pulse_;
    // The host's screen and windows outlive the library, which may draw into them until it has ended.
    std::optional<vqtest::X11TestScreen> screen_;
    int port_ = 0;
};

// The host window's background. Pixels that still have it were not drawn over by the picture.
constexpr uint32_t kHostColour = 0x336699;

// The pattern's gradients (blue changes too fast for the encoder to keep) at a few points of the area.
bool showsThePattern(vqtest::X11TestScreen& screen, uint32_t window) {
    for (auto [x, y] : {std::pair{100, 100}, std::pair{300, 40}, std::pair{600, 400}}) {
        // The picture begins 24 rows down in the window, so the screen point (100, 100) is looked
        // up at (100, 124).
        std::vector<uint32_t> shown = screen.pixels(window, x, 24 + y, 1, 1);
        uint32_t expected = vqtest::X11TestScreen::patternAt(x, y);
        // Shifts of 8 and 16 select green and red. Each may differ by up to 24, as encoding does
        // not keep exact values.
        for (int shift : {8, 16}) {
            // The empty check has to come first, since shown[0] does not exist when no pixel could
            // be read.
            if (shown.empty() ||
                std::abs(static_cast<int>((shown[0] >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > 24) {
                return false;
            }
        }
    }
    return true;
}

// The relay, the receiver and the broadcaster all run in this one process. The receivers join
// first, so that they see the stream from its first record.
TEST_F(MediaBroadcast, TheScreenAndSpeakerReachEveryReceiverThroughTheRelay) {
    vqtest::X11TestScreen& screen = screen_.emplace();
    screen.paintPattern();
    // The host's window the receiver shows the picture in, made before the receiver starts.
    uint32_t testApp = screen.titledWindow("testApp", 1280, 600, 640, 480, kHostColour, static_cast<uint32_t>(getpid()));
    // The tone gives the sound capture something other than silence, which soundPlayed() looks
    // for.
    pid_t tone = pulse_->playTone(4.0);
    ASSERT_GT(tone, 0);
    // A receiver with no broadcaster yet: connected, hello sent, then nothing.
    ASSERT_TRUE(hosted([&] { return start_sync_media_client_receiver(port_); }));
    ASSERT_TRUE(syncTest::waitUntil([&] { return events_.has(1, false); }));
    EXPECT_FALSE(hosted([&] { return start_sync_media_client_receiver(port_); })) << "one receiver a process";
    // A second receiver on a bare socket, which shows the records as the relay passes them on. It
    // says hello before the broadcaster starts.
    vqtest::MediaPeer pupil(port_);
    ASSERT_TRUE(pupil.sayReceiver());

    ASSERT_TRUE(hosted([&] { return start_sync_media_client_boardcast(port_); }));
    ASSERT_TRUE(syncTest::waitUntil([&] { return events_.has(1, true); }));

    // Another pupil's PC sees what the broadcaster sends: the format, then packets from a key frame.
    std::optional<vqtest::Bytes> first = pupil.readRecord();
    ASSERT_TRUE(first);
    // Create gives null for bytes that do not load, so the result is checked before its kind is
    // read.
    vqRef<vqSyncMediaData> format(vqSyncMediaData::create(0, first->data(), static_cast<int32_t>(first->size())));
    ASSERT_TRUE(format);
    ASSERT_EQ(format->getKind(), vqSyncMediaData::kFormat);
    auto* streams = static_cast<vqSyncMediaFormatData*>(format.get());
    // The order matters below: stream 0 is the picture and stream 1 the sound.
    ASSERT_EQ(streams->getStreamCount(), 2);
    EXPECT_EQ(streams->entry(0).codecId, vqSyncMediaWire::kCodecH264);
    EXPECT_EQ(streams->entry(0).width, 1920);
    EXPECT_EQ(streams->entry(1).codecId, vqSyncMediaWire::kCodecAac);
    int video = 0;
    int audio = 0;
    bool firstVideoKey = false;
    // Runs until both streams have delivered ten packets, whichever lags. Every record here must
    // be a packet, so a format sent again would fail the test.
    while (video < 10 || audio < 10) {
        std::optional<vqtest::Bytes> next = pupil.readRecord();
        ASSERT_TRUE(next);
        vqRef<vqSyncMediaData> record(vqSyncMediaData::create(0, next->data(), static_cast<int32_t>(next->size())));
        ASSERT_TRUE(record);
        ASSERT_EQ(record->getKind(), vqSyncMediaData::kPacket);
        auto* packet = static_cast<vqSyncMediaPacketData*>(record.get());
        if (packet->streamIndex == 0) {
            // Takes the flag from the first video packet and leaves it alone for later ones. A
            // decoder can start there only if that packet is a key frame.
            firstVideoKey = video == 0 ? packet->isKeyFrame() : firstVideoKey;
            ++video;
        } else {
            ++audio;
        }
    }
    EXPECT_TRUE(firstVideoKey);

    // The library's own receiver made its network source from the format and plays it.
    ASSERT_TRUE(syncTest::waitUntil([&] { return receiverRunning(); }));
    // The receiver must still be connected after it began to play; event 4 would mean that it
    // closed.
    EXPECT_FALSE(events_.has(4, false));
    EXPECT_TRUE(syncTest::waitUntil([&] { return soundPlayed(); })) << "the speaker's tone reaches the receiver's speaker";
    EXPECT_TRUE(syncTest::waitUntil([&] { return showsThePattern(screen, testApp); }))
        << "the screen's top left, unscaled, 24 pixels down in the host's window";
    // Row 10 lies above row 24, where the picture starts.
    EXPECT_EQ(screen.pixels(testApp, 10, 10, 1, 1), std::vector<uint32_t>{kHostColour}) << "the strip above stays";
    // The picture is 480 - 44 = 436 rows high and starts at row 24, so it ends before row 460. Row
    // 470 lies below it and must keep the host's colour.
    EXPECT_EQ(screen.pixels(testApp, 10, 480 - 10, 1, 1), std::vector<uint32_t>{kHostColour})
        << "the area is 44 pixels less high than the window";

    // Stopping the broadcaster closes its connection and releases its player.
    ASSERT_TRUE(hosted([&] { return stop_sync_media_client_boardcast(); }));
    // The broadcaster's end is awaited before the receiver is stopped, so each side's close event
    // is checked by itself.
    ASSERT_TRUE(syncTest::waitUntil([&] { return events_.has(4, true); }));
    ASSERT_TRUE(hosted([&] { return stop_sync_media_client_receiver(); }));
    ASSERT_TRUE(syncTest::waitUntil([&] { return events_.has(4, false); }));
    os::Process::terminateChild(tone);
    // Waiting collects the ended child, which would otherwise stay behind as a zombie process.
    os::Process::waitForExitStatus(tone);
}

}  // namespace
