// A screen broadcast to a class, under Xvfb at 1920x1080x24 with a PulseAudio null output playing a tone.
// A pattern client changes the whole screen every 16 ms (a moving gradient and a box) and stamps every
// picture with a counter drawn as black and white blocks, noting the monotonic time of each stamp. The
// library runs the media relay and one broadcaster; receivers are sockets that count records without
// decoding (pupils' PCs, whose decoding is not this machine's load) and the library's own receiver, which
// paints into a "testApp" window whose stamps are read back from the window as they change. Runs of
// VQ_BENCH_SECONDS (60 by default) each:
//   A, B, C: 20 frames a second to 1, 10 and 40 counting receivers: the stream's rate at a receiver (the
//            broadcaster's uplink, encoded once) and what the relay sends in all;
//   D:       20 a second to 39 counting receivers and the painting receiver, which joins a quarter into
//            the run (time to its first picture, first video packet a key frame); a counting receiver
//            stops reading through the middle third (the process's resident memory, the painting
//            receiver's delays meanwhile, and a key frame first when it reads again); distinct stamps
//            painted a second, capture-to-display delays and the sound's longest gap;
//   E:       as D at the default 12 a second, without the stall;
//   then ffmpeg: x11grab at 20 a second with the same libx264 settings over TCP on loopback to a second
//            ffmpeg that decodes to null; CPU time a picture on both sides beside ours and the ratios.
#include "SyncScreenSvr/core/vqSyncTime.h"
#include "SyncScreenSvr/media/vqSyncMediaData.h"
#include "SyncScreenSvr/vqSyncScreenSvr.h"
#include "testing/PulseTestServer.h"
#include "testing/SyncMediaPeer.h"
#include "testing/VirtualDisplay.h"
#include "testing/X11TestScreen.h"

#include <pthread.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStampBits = 16;
constexpr int kStampBlock = 32;
constexpr int kWindowX = 1280, kWindowY = 600, kWindowWidth = 640, kWindowHeight = 480;
constexpr int kPictureTop = 24;  // where the receiver's picture starts in its window

double runSeconds() {
    const char* text = std::getenv("VQ_BENCH_SECONDS");
    double value = text ? std::atof(text) : 0;
    return value >= 5 ? value : 60;
}

void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

double threadCpu(std::thread& thread) {
    clockid_t clock{};
    timespec used{};
    if (pthread_getcpuclockid(thread.native_handle(), &clock) != 0 || clock_gettime(clock, &used) != 0) {
        return 0;
    }
    return used.tv_sec + used.tv_nsec / 1e9;
}

double processCpu() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

double percentile(std::vector<double> values, int p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * static_cast<size_t>(p) / 100)];
}

// The pattern client: four full-screen pictures kept on the server, shown in turn every 16 ms with a box
// that moves and the stamp on top.
class StampedScreen {
public:
    StampedScreen() {
        connection_ = xcb_connect(nullptr, nullptr);
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        uint32_t values[] = {0, 1};
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen_->root, 0, 0, screen_->width_in_pixels,
                          screen_->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(connection_, window_);
        gc_ = xcb_generate_id(connection_);
        xcb_create_gc(connection_, gc_, window_, 0, nullptr);
        int width = screen_->width_in_pixels;
        std::vector<uint32_t> rows(static_cast<size_t>(width) * 64);
        for (int shift = 0; shift < 4; ++shift) {
            uint32_t pixmap = xcb_generate_id(connection_);
            xcb_create_pixmap(connection_, screen_->root_depth, pixmap, window_, screen_->width_in_pixels,
                              screen_->height_in_pixels);
            for (int top = 0; top < screen_->height_in_pixels; top += 64) {
                for (int y = 0; y < 64; ++y) {
                    for (int x = 0; x < width; ++x) {
                        rows[static_cast<size_t>(y * width + x)] = vqtest::X11TestScreen::patternAt(x, top + y, shift * 40);
                    }
                }
                xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc_, static_cast<uint16_t>(width), 64, 0,
                              static_cast<int16_t>(top), 0, screen_->root_depth, static_cast<uint32_t>(rows.size() * 4),
                              reinterpret_cast<const uint8_t*>(rows.data()));
            }
            pictures_.push_back(pixmap);
        }
        sync();
    }
    ~StampedScreen() { xcb_disconnect(connection_); }

    // Shows picture `stamp` and notes when the server has it.
    void show(int stamp) {
        xcb_copy_area(connection_, pictures_[static_cast<size_t>(stamp) % pictures_.size()], window_, gc_, 0, 0, 0, 0,
                      screen_->width_in_pixels, screen_->height_in_pixels);
        fill(0xFFFFFF, {{static_cast<int16_t>(700 + stamp * 7 % 900), 300, 200, 200}});
        std::vector<xcb_rectangle_t> white, black;
        for (int bit = 0; bit < kStampBits; ++bit) {
            xcb_rectangle_t block{static_cast<int16_t>(bit * kStampBlock), 0, kStampBlock, kStampBlock};
            (stamp >> bit & 1 ? white : black).push_back(block);
        }
        fill(0xFFFFFF, white);
        fill(0x000000, black);
        sync();
        std::lock_guard guard(lock_);
        shownAt_[stamp] = vqSyncTime::monotonicMicros();
    }
    int64_t shownAt(int stamp) {
        std::lock_guard guard(lock_);
        auto found = shownAt_.find(stamp);
        return found == shownAt_.end() ? -1 : found->second;
    }

private:
    void fill(uint32_t colour, const std::vector<xcb_rectangle_t>& rectangles) {
        xcb_change_gc(connection_, gc_, XCB_GC_FOREGROUND, &colour);
        xcb_poly_fill_rectangle(connection_, window_, gc_, static_cast<uint32_t>(rectangles.size()), rectangles.data());
    }
    void sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

    xcb_connection_t* connection_ = nullptr;
    xcb_screen_t* screen_ = nullptr;
    uint32_t window_ = 0;
    uint32_t gc_ = 0;
    std::vector<uint32_t> pictures_;
    std::mutex lock_;
    std::map<int, int64_t> shownAt_;
};

// A pupil's PC: reads and counts records, never decodes.
class CountingReceiver {
public:
    explicit CountingReceiver(int port) : peer_(port, 64 * 1024) {
        joinedUs_ = vqSyncTime::monotonicMicros();
        peer_.sayReceiver();
        reader_ = std::thread([this] { read(); });
    }
    ~CountingReceiver() {
        stopReading();
        reader_.join();
    }
    // The reader ends at its next record or time-out.
    void stopReading() { reading_ = false; }
    void stall(bool stalled) {
        if (!stalled) {
            resumed_ = true;
        }
        stalled_ = stalled;
    }
    int64_t bytes() const { return bytes_; }
    int64_t firstVideoUs() const { return firstVideoUs_; }
    int64_t joinedUs() const { return joinedUs_; }
    bool firstVideoWasKey() const { return firstVideoKey_; }
    bool keyFirstAfterResume() const { return keyAfterResume_; }

private:
    void read() {
        bool awaitingAfterResume = true;
        while (reading_) {
            if (stalled_) {
                pause(0.01);
                continue;
            }
            std::optional<vqtest::Bytes> record = peer_.readRecord();
            if (!record) {
                continue;
            }
            bytes_ += static_cast<int64_t>(record->size());
            vqRef<vqSyncMediaData> parsed(vqSyncMediaData::create(0, record->data(), static_cast<int32_t>(record->size())));
            auto* packet = parsed && parsed->getKind() == vqSyncMediaData::kPacket
                               ? static_cast<vqSyncMediaPacketData*>(parsed.get())
                               : nullptr;
            if (!packet || packet->streamIndex != 0) {
                continue;
            }
            if (firstVideoUs_ < 0) {
                firstVideoUs_ = vqSyncTime::monotonicMicros();
                firstVideoKey_ = packet->isKeyFrame();
            }
            if (resumed_ && awaitingAfterResume) {
                awaitingAfterResume = false;
                keyAfterResume_ = packet->isKeyFrame();
            }
        }
    }

    vqtest::MediaPeer peer_;
    std::thread reader_;
    std::atomic<bool> reading_{true};
    std::atomic<bool> stalled_{false};
    std::atomic<bool> resumed_{false};
    std::atomic<int64_t> bytes_{0};
    std::atomic<int64_t> firstVideoUs_{-1};
    std::atomic<int64_t> joinedUs_{0};
    std::atomic<bool> firstVideoKey_{false};
    std::atomic<bool> keyAfterResume_{false};
};

// Reads the stamp in the painting receiver's window every few milliseconds; a new one is a paint.
class PaintWatcher {
public:
    struct Paint {
        int64_t atUs;
        double delayMs;
    };

    PaintWatcher(StampedScreen& screen, uint32_t window) : screen_(screen), window_(window) {
        watcher_ = std::thread([this] { watch(); });
    }
    ~PaintWatcher() { stop(); }
    void stop() {
        if (watching_.exchange(false)) {
            watcher_.join();
        }
    }
    std::vector<Paint> paints() {
        std::lock_guard guard(lock_);
        return paints_;
    }
    double cpu() { return threadCpu(watcher_); }

private:
    void watch() {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        int last = read(connection);  // an earlier run's last picture is no paint of this one
        while (watching_) {
            int stamp = read(connection);
            int64_t shown = stamp > last ? screen_.shownAt(stamp) : -1;
            if (shown >= 0) {
                int64_t now = vqSyncTime::monotonicMicros();
                last = stamp;
                std::lock_guard guard(lock_);
                paints_.push_back({now, (now - shown) / 1000.0});
            }
            pause(0.003);
        }
        xcb_disconnect(connection);
    }
    int read(xcb_connection_t* connection) {
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, 0, kPictureTop, kStampBits * kStampBlock,
                          kStampBlock, ~0u),
            nullptr);
        int stamp = -1;
        if (image && xcb_get_image_data_length(image) == kStampBits * kStampBlock * kStampBlock * 4) {
            const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
            stamp = 0;
            for (int bit = 0; bit < kStampBits; ++bit) {
                uint32_t centre = pixels[kStampBlock / 2 * kStampBits * kStampBlock + bit * kStampBlock + kStampBlock / 2];
                int green = centre >> 8 & 0xFF;
                if (green > 160) {
                    stamp |= 1 << bit;
                } else if (green > 90) {
                    stamp = -1;  // between two pictures, or not the stamp at all
                    break;
                }
            }
        }
        std::free(image);
        return stamp;
    }

    StampedScreen& screen_;
    uint32_t window_;
    std::thread watcher_;
    std::atomic<bool> watching_{true};
    std::mutex lock_;
    std::vector<Paint> paints_;
};

struct Run {
    int frameRate = 20;
    int counting = 1;
    bool painting = false;
    bool stall = false;
};

struct RunResult {
    double streamKBps = 0;  // at one receiver: what the broadcaster sends
    double relayMBps = 0;   // at all counting receivers together
    int receivers = 0;
    double cpuPerSecond = 0;  // the process, pattern client and stamp reader left out
    std::vector<PaintWatcher::Paint> paints;
    double joinToFirstPaint = -1;
    double lateJoinToVideo = -1;
    bool lateVideoKey = false;
    double stallResidentGrowth = 0;
    bool keyAfterStall = false;
    std::vector<double> stallDelays, calmDelays;
    double soundGapMs = -1;
};

class Bench {
public:
    Bench(const std::filesystem::path& folder, StampedScreen& screen, std::thread& painter, int port)
        : folder_(folder), screen_(screen), painter_(painter), port_(port) {}

    RunResult run(const Run& run) {
        std::ofstream(folder_ / "syncscreen.json") << "{\"frame_rate\": " << run.frameRate << "}";
        std::filesystem::remove(folder_ / "played.raw");
        RunResult result;
        double seconds = runSeconds();
        std::vector<std::unique_ptr<CountingReceiver>> receivers;
        for (int i = 0; i < run.counting; ++i) {
            receivers.push_back(std::make_unique<CountingReceiver>(port_));
        }
        start_sync_media_client_boardcast(port_);
        auto started = Clock::now();
        int64_t startedUs = vqSyncTime::monotonicMicros();
        auto at = [&](double fraction) { std::this_thread::sleep_until(started + std::chrono::duration<double>(seconds * fraction)); };
        at(0.1);  // the encoder's start left out of the rates
        double cpuFrom = measuredCpu();
        std::vector<int64_t> bytesFrom;
        for (auto& receiver : receivers) {
            bytesFrom.push_back(receiver->bytes());
        }
        std::unique_ptr<PaintWatcher> watcher;
        std::unique_ptr<CountingReceiver> late;
        int64_t joinedUs = 0;
        if (run.painting) {
            at(0.25);
            joinedUs = vqSyncTime::monotonicMicros();
            start_sync_media_client_receiver(port_);
            watcher = std::make_unique<PaintWatcher>(screen_, window_);
            late = std::make_unique<CountingReceiver>(port_);
        }
        double residentBefore = residentMiB();
        double residentMost = residentBefore;
        if (run.stall) {
            at(1.0 / 3);
            receivers.back()->stall(true);
            residentBefore = residentMiB();
            while (Clock::now() < started + std::chrono::duration<double>(seconds * 2 / 3)) {
                residentMost = std::max(residentMost, residentMiB());
                pause(0.1);
            }
            receivers.back()->stall(false);
        }
        at(1.0);
        double cpuTo = measuredCpu();
        double measured = seconds * 0.9;
        for (size_t i = 0; i < receivers.size(); ++i) {
            if (!(run.stall && i + 1 == receivers.size())) {
                double rate = (receivers[i]->bytes() - bytesFrom[i]) / measured;
                result.relayMBps += rate / (1024 * 1024);
                result.streamKBps = i == 0 ? rate / 1024 : result.streamKBps;
                ++result.receivers;
            }
        }
        if (run.stall) {
            result.stallResidentGrowth = residentMost - residentBefore;
            result.keyAfterStall = receivers.back()->keyFirstAfterResume();
        }
        if (watcher) {
            double watcherCpu = watcher->cpu();
            watcher->stop();
            cpuTo -= watcherCpu;
            result.paints = watcher->paints();
            if (!result.paints.empty()) {
                result.joinToFirstPaint = (result.paints.front().atUs - joinedUs) / 1e6;
            }
            int64_t stallFrom = startedUs + static_cast<int64_t>(seconds / 3 * 1e6);
            int64_t stallTo = startedUs + static_cast<int64_t>(seconds * 2 / 3 * 1e6);
            for (const PaintWatcher::Paint& paint : result.paints) {
                bool inStall = run.stall && paint.atUs >= stallFrom && paint.atUs < stallTo;
                (inStall ? result.stallDelays : result.calmDelays).push_back(paint.delayMs);
            }
            result.lateJoinToVideo = late->firstVideoUs() < 0 ? -1 : (late->firstVideoUs() - late->joinedUs()) / 1e6;
            result.lateVideoKey = late->firstVideoWasKey();
            stop_sync_media_client_receiver();
            result.soundGapMs = longestSoundGapMs();
        }
        result.cpuPerSecond = (cpuTo - cpuFrom) / measured;
        stop_sync_media_client_boardcast();
        for (auto& receiver : receivers) {
            receiver->stopReading();
        }
        receivers.clear();
        late.reset();
        pause(1.0);
        return result;
    }

    void setWindow(uint32_t window) { window_ = window; }

private:
    double measuredCpu() { return processCpu() - threadCpu(painter_); }

    // The longest run of silence between the first and the last sound the receiver played.
    double longestSoundGapMs() {
        std::ifstream in(folder_ / "played.raw", std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        const auto* samples = reinterpret_cast<const int16_t*>(bytes.data());
        size_t frames = bytes.size() / 4;
        size_t first = frames, last = 0;
        for (size_t i = 0; i < frames; ++i) {
            if (std::abs(samples[2 * i]) > 300) {
                first = std::min(first, i);
                last = i;
            }
        }
        size_t longest = 0, run = 0;
        for (size_t i = first; i < last; ++i) {
            run = std::abs(samples[2 * i]) > 300 ? 0 : run + 1;
            longest = std::max(longest, run);
        }
        return first < last ? longest * 1000.0 / 44100 : -1;
    }

    std::filesystem::path folder_;
    StampedScreen& screen_;
    std::thread& painter_;
    int port_;
    uint32_t window_ = 0;
};

// ffmpeg's capture and libx264 encode with our settings, sent over TCP to an ffmpeg that decodes to null.
struct PeerResult {
    double senderMsPerPicture = 0;
    double receiverMsPerPicture = 0;
};

double waitCpu(pid_t pid) {
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

pid_t spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    return posix_spawnp(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

PeerResult ffmpegPeer(int port) {
    std::string seconds = std::to_string(runSeconds());
    std::string address = "tcp://127.0.0.1:" + std::to_string(port);
    pid_t receiver = spawn({"ffmpeg", "-hide_banner", "-loglevel", "error", "-i", address + "?listen=1", "-f", "null", "-"});
    pause(0.5);
    pid_t sender = spawn({"ffmpeg", "-hide_banner", "-loglevel", "error", "-f", "x11grab", "-framerate", "20",
                          "-video_size", "1920x1080", "-i", std::getenv("DISPLAY"), "-t", seconds, "-pix_fmt", "yuv420p", "-c:v", "libx264",
                          "-profile:v", "main", "-preset", "ultrafast", "-tune", "zerolatency", "-crf", "20", "-f",
                          "mpegts", address});
    PeerResult result;
    if (receiver < 0 || sender < 0) {
        return result;
    }
    double pictures = runSeconds() * 20;
    result.senderMsPerPicture = waitCpu(sender) / pictures * 1000;
    result.receiverMsPerPicture = waitCpu(receiver) / pictures * 1000;
    return result;
}

int paintedSeconds(const std::vector<PaintWatcher::Paint>& paints, double* average, int* fewest) {
    if (paints.size() < 2) {
        *average = 0;
        *fewest = 0;
        return 0;
    }
    int64_t from = paints.front().atUs;
    std::map<int64_t, int> perSecond;
    for (const PaintWatcher::Paint& paint : paints) {
        ++perSecond[(paint.atUs - from) / 1000000];
    }
    perSecond.erase(std::prev(perSecond.end()));  // the last second is cut short
    *fewest = 1 << 30;
    int total = 0;
    for (const auto& [second, count] : perSecond) {
        *fewest = std::min(*fewest, count);
        total += count;
    }
    *average = perSecond.empty() ? 0 : static_cast<double>(total) / static_cast<double>(perSecond.size());
    return static_cast<int>(perSecond.size());
}

void reportPainting(const char* what, const RunResult& run) {
    double average = 0;
    int fewest = 0;
    paintedSeconds(run.paints, &average, &fewest);
    std::vector<double> delays = run.calmDelays;
    delays.insert(delays.end(), run.stallDelays.begin(), run.stallDelays.end());
    std::printf("%s: painted %.1f distinct stamps a second (fewest in one second %d); capture to display p50 %.0f ms "
                "p95 %.0f ms; first picture %.2f s after joining; sound's longest gap %.0f ms\n",
                what, average, fewest, percentile(delays, 50), percentile(delays, 95), run.joinToFirstPaint,
                run.soundGapMs);
}

}  // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::string why;
    if (!vqtest::VirtualDisplay::ensure(&why, "1920x1080x24")) {
        std::printf("skipped: %s\n", why.c_str());
        return 0;
    }
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("vq-broadcast-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    vqtest::PulseTestServer pulse(folder / "pulse");
    if (!pulse.running()) {
        std::printf("skipped: the PulseAudio daemon did not start\n");
        return 0;
    }
    setenv("VQSYNC_CONFIG", (folder / "syncscreen.json").c_str(), 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (folder / "played.raw").c_str(), 1);
    pid_t tone = pulse.playTone(runSeconds() * 6 + 60);

    StampedScreen screen;
    vqtest::X11TestScreen host;
    uint32_t window = host.titledWindow("testApp", kWindowX, kWindowY, kWindowWidth, kWindowHeight, 0x336699,
                                        static_cast<uint32_t>(getpid()));
    std::atomic<bool> running{true};
    std::thread painter([&] {
        auto next = Clock::now();
        for (int stamp = 0; running; ++stamp) {
            screen.show(stamp % (1 << kStampBits));
            next += std::chrono::milliseconds(16);
            std::this_thread::sleep_until(next);
        }
    });

    init_sync_svr(true);
    set_sync_screen_log_func([](int, const char*, void*) {}, nullptr);
    std::thread roll([&] {
        while (running) {
            sync_svr_thread_roll(0.002f);
            pause(0.002);
        }
    });
    int port = 0;
    for (int attempt = 0; attempt < 5 && !port; ++attempt) {
        int candidate = 20000 + static_cast<int>(getpid() % 20000) + attempt;
        port = start_sync_media_svr(candidate) ? candidate : 0;
    }
    const char addresses[] = "127.0.0.1\0";
    set_sync_server_info(const_cast<char*>(addresses), port);

    Bench bench(folder, screen, painter, port);
    bench.setWindow(window);
    std::printf("%.0f s a run\n", runSeconds());
    std::vector<RunResult> fanOut;
    for (int receivers : {1, 10, 40}) {
        fanOut.push_back(bench.run({20, receivers, false, false}));
        std::printf("20/s to %d counting receivers: stream %.0f KiB/s at a receiver, relay sends %.2f MiB/s (%.1f "
                    "streams); CPU %.2f s a second\n",
                    receivers, fanOut.back().streamKBps, fanOut.back().relayMBps,
                    fanOut.back().relayMBps * 1024 / std::max(1.0, fanOut.back().streamKBps),
                    fanOut.back().cpuPerSecond);
    }
    double lowest = 1e18, highest = 0;
    for (const RunResult& run : fanOut) {
        lowest = std::min(lowest, run.streamKBps);
        highest = std::max(highest, run.streamKBps);
    }
    std::printf("encode once: the uplink differs by %.1f %% between 1, 10 and 40 receivers (aim at most 5 %%)\n",
                lowest > 0 ? (highest - lowest) / lowest * 100 : 0.0);

    RunResult full = bench.run({20, 39, true, true});
    reportPainting("20/s, painting receiver", full);
    std::printf("late joiner: first video packet %.2f s after joining, a key frame: %s (aim: within the key-frame "
                "interval plus 0.5 s, 2.5 s)\n",
                full.lateJoinToVideo, full.lateVideoKey ? "yes" : "no");
    std::printf("stalled receiver (%.0f s, about %.1f MiB of stream; the relay drops a backlog past 8 MiB): resident "
                "memory grew %.1f MiB (aim at most the limit plus 16 MiB); painting receiver p95 %.0f ms while "
                "stalled, %.0f ms otherwise; a key frame first after: %s\n",
                runSeconds() / 3, runSeconds() / 3 * fanOut.back().streamKBps / 1024, full.stallResidentGrowth, percentile(full.stallDelays, 95), percentile(full.calmDelays, 95),
                full.keyAfterStall ? "yes" : "no");
    RunResult defaults = bench.run({12, 39, true, false});
    reportPainting("12/s, painting receiver", defaults);

    PeerResult peer = ffmpegPeer(port + 1);
    double oursSending = fanOut.front().cpuPerSecond / 20 * 1000;
    double painted = 0;
    int fewest = 0;
    paintedSeconds(full.paints, &painted, &fewest);
    double oursReceiving = painted > 0 ? (full.cpuPerSecond - fanOut.back().cpuPerSecond) / painted * 1000 : 0;
    std::printf("CPU a picture: broadcaster %.1f ms, ffmpeg x11grab+libx264 %.1f ms (ratio %.2f, aim at most 1.3); "
                "painting receiver %.1f ms, ffmpeg decode %.1f ms (ratio %.2f, aim at most 1.3)\n",
                oursSending, peer.senderMsPerPicture,
                peer.senderMsPerPicture > 0 ? oursSending / peer.senderMsPerPicture : 0.0, oursReceiving,
                peer.receiverMsPerPicture, peer.receiverMsPerPicture > 0 ? oursReceiving / peer.receiverMsPerPicture : 0.0);
    std::printf("beside the classroom peer's anchors: about 10 updates a second by default, 14 to 20 at best, the "
                "sender's uplink full at about 30 receivers, about 10 s to the first picture, no sound\n");

    running = false;
    roll.join();
    painter.join();
    stop_sync_media_svr();
    deinit_sync_svr();
    os::Process::terminateChild(tone);
    os::Process::waitForExitStatus(tone);
    std::filesystem::remove_all(folder);
    return 0;
}
