// A screen broadcast to a class, under Xvfb at 1920x1080x24 with a PulseAudio null output playing a tone.
// A pattern client changes the whole screen every 16 ms (a moving gradient and a box) and stamps every
// picture with a counter drawn as black and white blocks, noting the monotonic time of each stamp. This
// process runs the message and media relays and one broadcaster. Receivers are sockets that count records
// without decoding (pupils' PCs, whose decoding is not this machine's load) and full receivers: host
// processes (sync_full_receiver_host) that load the shared library and log every new stamp their
// "testApp" window shows. Runs of VQ_BENCH_SECONDS (60 by default) each:
//   - 20 pictures a second to 1, 10 and 40 counting receivers: the stream's rate at a receiver (the
//     broadcaster's uplink, encoded once) and what the relay sends in all;
//   - 20 a second to 36 counting and 4 full receivers, the last full one and a counting one joining
//     halfway: distinct stamps painted a second, capture-to-display delays, the late joiners' first
//     picture and first video packet, the sound's longest gap;
//   - the same with a counting receiver that stops reading through the middle half: this process's
//     resident memory, the full receivers' delays meanwhile (against the same half of the run without a
//     stall, in which the late joiner starts too), a key frame first when it reads again;
//   - the same at the default 12 a second, and a "slide" (a still picture with a small area changing once a
//     second) at 20;
//   - the same work by ffmpeg's tools: ffmpeg's x11grab at 20 a second encoding with libx264 as our
//     broadcaster does (profile, preset, tune, quality, key-frame interval, rate cap, threads, scaler),
//     over TCP on loopback to ffplay, which decodes, converts and shows every picture in a window as our
//     full receivers do; CPU time a picture on both sides beside ours, and the ratios.
#include "SyncScreenSvr/core/vqSyncSettings.h"
#include "SyncScreenSvr/core/vqSyncTime.h"
#include "SyncScreenSvr/media/vqBaseVideoStreamEncodeFilter.h"
#include "SyncScreenSvr/media/vqSyncMediaData.h"
#include "SyncScreenSvr/vqSyncScreenSvr.h"
#include "testing/PulseTestServer.h"
#include "testing/SyncMediaPeer.h"
#include "testing/VirtualDisplay.h"
#include "bench/SyncScreenSvr/BroadcastStamp.h"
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
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;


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
    // The "slide": one still picture whose small area changes once a second (the stamp still every time).
    void setSlide(bool slide) { slide_ = slide; }

    void show(int stamp) {
        bool slide = slide_;
        if (!slide || !wasSlide_) {
            xcb_copy_area(connection_, pictures_[static_cast<size_t>(stamp) % pictures_.size()], window_, gc_, 0, 0, 0,
                          0, screen_->width_in_pixels, screen_->height_in_pixels);
        }
        wasSlide_ = slide;
        if (!slide) {
            fill(0xFFFFFF, {{static_cast<int16_t>(700 + stamp * 7 % 900), 300, 200, 200}});
        } else if (stamp % 62 == 0) {
            fill(static_cast<uint32_t>(stamp * 0x10305) & 0xFFFFFF, {{900, 600, 240, 160}});
        }
        std::vector<xcb_rectangle_t> white, black;
        for (int bit = 0; bit < broadcastStamp::kBits; ++bit) {
            constexpr auto kBlock = static_cast<uint16_t>(broadcastStamp::kBlock);
            xcb_rectangle_t block{static_cast<int16_t>(bit * kBlock), 0, kBlock, kBlock};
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
    std::atomic<bool> slide_{false};
    bool wasSlide_ = false;  // the painter's own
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
        int64_t lastPts = INT64_MIN;
        int64_t normalStep = 0;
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
            // What the sockets held still comes first after the stall; the relay's drop shows as a jump.
            int64_t step = lastPts == INT64_MIN ? 0 : packet->pts - lastPts;
            if (resumed_ && awaitingAfterResume && normalStep > 0 && step > 10 * normalStep) {
                awaitingAfterResume = false;
                keyAfterResume_ = packet->isKeyFrame();
            }
            if (!resumed_ && step > 0) {
                normalStep = step;
            }
            lastPts = packet->pts;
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

// The longest run of silence between the first and the last sound in a file of 16-bit stereo samples
// at 44.1 kHz; -1 without sound.
double soundGapMs(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    size_t frames = samples.size() / 2;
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
    return first < last ? static_cast<double>(longest) * 1000.0 / 44100 : -1;
}

// A full receiver: a host process of its own (sync_full_receiver_host) that paints into its own
// "testApp" window and logs every new stamp it shows.
class FullReceiver {
public:
    struct Paint {
        int64_t atUs;
        double delayMs;
    };

    FullReceiver(const std::filesystem::path& folder, int index, int messagePort, int mediaPort)
        : log_(folder / ("paints-" + std::to_string(index))), sound_(folder / ("sound-" + std::to_string(index))) {
        static const int kPlaces[][2] = {{1280, 0}, {1280, 540}, {640, 540}, {0, 540}};
        startedUs_ = vqSyncTime::monotonicMicros();
        pid_ = spawn({VQ_FULL_RECEIVER_HOST, std::to_string(messagePort), std::to_string(mediaPort),
                      std::to_string(kPlaces[index % 4][0]), std::to_string(kPlaces[index % 4][1]), log_.string(),
                      sound_.string()});
    }
    // Ends the process: its CPU seconds.
    double finish() {
        if (pid_ <= 0) {
            return 0;
        }
        kill(pid_, SIGTERM);
        return waitCpu(std::exchange(pid_, -1));
    }
    std::vector<Paint> paints(StampedScreen& screen) const {
        std::vector<Paint> out;
        std::ifstream in(log_);
        int stamp = 0;
        long long atUs = 0;
        while (in >> stamp >> atUs) {
            int64_t shown = screen.shownAt(stamp);
            if (shown >= 0 && shown <= atUs) {
                out.push_back({atUs, (atUs - shown) / 1000.0});
            }
        }
        return out;
    }
    int64_t startedUs() const { return startedUs_; }
    double longestSoundGapMs() const { return soundGapMs(sound_); }

private:
    std::filesystem::path log_;
    std::filesystem::path sound_;
    int64_t startedUs_ = 0;
    pid_t pid_ = -1;
};

struct Run {
    int frameRate = 20;
    int counting = 1;
    int full = 0;  // full receivers; the last of them joins halfway
    bool stall = false;
    bool slide = false;
};

struct RunResult {
    double streamKBps = 0;  // at one receiver: what the broadcaster sends
    double relayMBps = 0;   // at all counting receivers together
    double cpuPerSecond = 0;  // this process (relay and broadcaster), the pattern client left out
    std::vector<std::vector<FullReceiver::Paint>> paints;  // per full receiver
    std::vector<double> fullCpu;                           // seconds, per full receiver
    double lateFirstPaint = -1;  // seconds from the late full receiver's start to its first picture
    double lateJoinToVideo = -1;
    bool lateVideoKey = false;
    double stallResidentGrowth = 0;
    bool keyAfterStall = false;
    std::vector<double> middleDelays,
        otherDelays;         // paints in the middle half of the run (a stall's), the rest
    double soundGapMs = -1;  // the worst of the full receivers
};

class Bench {
public:
    Bench(const std::filesystem::path& folder, StampedScreen& screen, std::thread& painter, int messagePort,
          int mediaPort)
        : folder_(folder), screen_(screen), painter_(painter), messagePort_(messagePort), port_(mediaPort) {}

    RunResult run(const Run& run) {
        std::ofstream(folder_ / "syncscreen.json") << "{\"frame_rate\": " << run.frameRate << "}";
        RunResult result;
        screen_.setSlide(run.slide);
        double seconds = runSeconds();
        std::vector<std::unique_ptr<CountingReceiver>> receivers;
        for (int i = 0; i < run.counting; ++i) {
            receivers.push_back(std::make_unique<CountingReceiver>(port_));
        }
        std::vector<std::unique_ptr<FullReceiver>> full;
        for (int i = 0; i + 1 < run.full; ++i) {
            full.push_back(std::make_unique<FullReceiver>(folder_, i, messagePort_, port_));
        }
        start_sync_media_client_boardcast(port_);
        auto started = Clock::now();
        int64_t startedUs = vqSyncTime::monotonicMicros();
        auto at = [&](double fraction) {
            std::this_thread::sleep_until(started + std::chrono::duration<double>(seconds * fraction));
        };
        at(0.1);  // the encoder's start left out of the rates
        double cpuFrom = measuredCpu();
        std::vector<int64_t> bytesFrom;
        for (auto& receiver : receivers) {
            bytesFrom.push_back(receiver->bytes());
        }
        double residentBefore = residentMiB();
        double residentMost = residentBefore;
        if (run.stall) {
            at(0.25);
            receivers.back()->stall(true);
            residentBefore = residentMiB();
        }
        std::unique_ptr<CountingReceiver> late;
        if (run.full > 0) {
            at(0.5);
            full.push_back(std::make_unique<FullReceiver>(folder_, run.full - 1, messagePort_, port_));
            late = std::make_unique<CountingReceiver>(port_);
        }
        if (run.stall) {
            while (Clock::now() < started + std::chrono::duration<double>(seconds * 0.75)) {
                residentMost = std::max(residentMost, residentMiB());
                pause(0.1);
            }
            receivers.back()->stall(false);
        }
        at(1.0);
        double measured = seconds * 0.9;
        result.cpuPerSecond = (measuredCpu() - cpuFrom) / measured;
        for (size_t i = 0; i < receivers.size(); ++i) {
            if (!(run.stall && i + 1 == receivers.size())) {
                double rate = static_cast<double>(receivers[i]->bytes() - bytesFrom[i]) / measured;
                result.relayMBps += rate / (1024 * 1024);
                result.streamKBps = i == 0 ? rate / 1024 : result.streamKBps;
            }
        }
        if (run.stall) {
            result.stallResidentGrowth = residentMost - residentBefore;
            result.keyAfterStall = receivers.back()->keyFirstAfterResume();
        }
        int64_t middleFrom = startedUs + static_cast<int64_t>(seconds * 0.25 * 1e6);
        int64_t middleTo = startedUs + static_cast<int64_t>(seconds * 0.75 * 1e6);
        for (auto& receiver : full) {
            result.fullCpu.push_back(receiver->finish());
            result.paints.push_back(receiver->paints(screen_));
            for (const FullReceiver::Paint& paint : result.paints.back()) {
                bool middle = paint.atUs >= middleFrom && paint.atUs < middleTo;
                (middle ? result.middleDelays : result.otherDelays).push_back(paint.delayMs);
            }
            result.soundGapMs = std::max(result.soundGapMs, receiver->longestSoundGapMs());
        }
        if (!full.empty() && !result.paints.back().empty()) {
            result.lateFirstPaint = (result.paints.back().front().atUs - full.back()->startedUs()) / 1e6;
        }
        if (late) {
            result.lateJoinToVideo = late->firstVideoUs() < 0 ? -1 : (late->firstVideoUs() - late->joinedUs()) / 1e6;
            result.lateVideoKey = late->firstVideoWasKey();
            late->stopReading();
        }
        stop_sync_media_client_boardcast();
        for (auto& receiver : receivers) {
            receiver->stopReading();
        }
        receivers.clear();
        late.reset();
        screen_.setSlide(false);
        pause(1.0);
        return result;
    }

private:
    double measuredCpu() { return processCpu() - threadCpu(painter_); }

    std::filesystem::path folder_;
    StampedScreen& screen_;
    std::thread& painter_;
    int messagePort_;
    int port_;
};

// ffmpeg's capture and libx264 encode with our broadcaster's settings, sent over TCP to ffplay, which
// decodes and shows the pictures in a window on the same display.
struct PeerResult {
    double senderMsPerPicture = 0;
    double receiverMsPerPicture = 0;
};

PeerResult ffmpegPeer(int port) {
    std::string seconds = std::to_string(runSeconds());
    std::string address = "tcp://127.0.0.1:" + std::to_string(port);
    pid_t receiver = spawn({"ffplay", "-hide_banner", "-loglevel", "error", "-an", "-autoexit", "-window_title",
                            "peer", "-i", address + "?listen=1"});
    pause(0.5);
    const vqSyncSettings settings;
    const std::string maxRate = std::to_string(settings.vbvMaxrateKbps) + "k";
    const std::string bufferSize = std::to_string(settings.vbvMaxrateKbps * 3 / 2) + "k";
    pid_t sender = spawn({"ffmpeg",
                          "-nostdin",
                          "-hide_banner",
                          "-loglevel",
                          "error",
                          "-f",
                          "x11grab",
                          "-framerate",
                          "20",
                          "-video_size",
                          "1920x1080",
                          "-i",
                          std::getenv("DISPLAY"),
                          "-t",
                          seconds,
                          "-sws_flags",
                          "fast_bilinear",
                          "-pix_fmt",
                          "yuv420p",
                          "-c:v",
                          "libx264",
                          "-profile:v",
                          "main",
                          "-preset",
                          "ultrafast",
                          "-tune",
                          "zerolatency",
                          "-crf",
                          "20",
                          "-g",
                          std::to_string(20 * settings.keyframeSeconds),
                          "-maxrate",
                          maxRate,
                          "-bufsize",
                          bufferSize,
                          "-threads",
                          std::to_string(vqBaseVideoStreamEncodeFilter::kThreads),
                          "-f",
                          "mpegts",
                          address});
    PeerResult result;
    if (receiver < 0 || sender < 0) {
        return result;
    }
    double pictures = runSeconds() * 20;
    result.senderMsPerPicture = waitCpu(sender) / pictures * 1000;
    result.receiverMsPerPicture = waitCpu(receiver) / pictures * 1000;
    return result;
}

// Distinct stamps a second of one receiver, over its whole seconds (the last one, cut short, left out).
void perSecond(const std::vector<FullReceiver::Paint>& paints, double* average, int* fewest) {
    std::map<int64_t, int> counts;
    for (const FullReceiver::Paint& paint : paints) {
        ++counts[(paint.atUs - paints.front().atUs) / 1000000];
    }
    if (!counts.empty()) {
        counts.erase(std::prev(counts.end()));
    }
    int total = 0;
    *fewest = counts.empty() ? 0 : 1 << 30;
    for (const auto& [second, count] : counts) {
        *fewest = std::min(*fewest, count);
        total += count;
    }
    *average = counts.empty() ? 0 : static_cast<double>(total) / static_cast<double>(counts.size());
}

// The full receivers' capture-to-display delays over the whole run.
std::vector<double> reportedDelays(const RunResult& run) {
    std::vector<double> delays = run.otherDelays;
    delays.insert(delays.end(), run.middleDelays.begin(), run.middleDelays.end());
    return delays;
}

// Per picture painted, the full receivers' CPU on average.
double reportPainting(const char* what, const RunResult& run) {
    double lowestAverage = 1e9, cpu = 0;
    int fewest = 1 << 30, painted = 0;
    for (size_t i = 0; i < run.paints.size(); ++i) {
        double average = 0;
        int least = 0;
        perSecond(run.paints[i], &average, &least);
        lowestAverage = std::min(lowestAverage, average);
        fewest = std::min(fewest, least);
        cpu += run.fullCpu[i];
        painted += static_cast<int>(run.paints[i].size());
    }
    std::vector<double> delays = reportedDelays(run);
    std::printf("%s, %zu full receivers: each painted at least %.1f distinct stamps a second on average (fewest in "
                "one second %d); capture to display p50 %.0f ms p95 %.0f ms (aims 100 and 150); the one started "
                "halfway painted its first picture after %.2f s (aim 2.5 s); the sound's longest gap %.0f ms (aim "
                "100)\n",
                what, run.paints.size(), lowestAverage, fewest, percentile(delays, 50), percentile(delays, 95),
                run.lateFirstPaint, run.soundGapMs);
    return painted > 0 ? cpu / painted * 1000 : 0;
}

}  // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::string why;
    if (!vqtest::VirtualDisplay::ensure(&why, "1920x1080x24")) {
        std::fprintf(stderr, "cannot measure: %s\n", why.c_str());
        return 1;
    }
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("vq-broadcast-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    vqtest::PulseTestServer pulse(folder / "pulse");
    if (!pulse.running()) {
        std::fprintf(stderr, "cannot measure: the PulseAudio daemon did not start\n");
        std::filesystem::remove_all(folder);
        return 1;
    }
    setenv("VQSYNC_CONFIG", (folder / "syncscreen.json").c_str(), 1);
    pid_t tone = pulse.playTone(runSeconds() * 6 + 60);

    StampedScreen screen;
    std::atomic<bool> running{true};
    std::thread painter([&] {
        auto next = Clock::now();
        for (int stamp = 0; running; ++stamp) {
            screen.show(stamp % (1 << broadcastStamp::kBits));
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
        int candidate = 20000 + static_cast<int>(getpid() % 20000) + 3 * attempt;
        if (start_sync_media_svr(candidate) && start_sync_msg_svr(candidate + 1))
            port = candidate;
        else
            stop_sync_media_svr();  // a media relay that started waits for no message relay
    }
    if (!port) {
        // Receivers without relays count nothing: every figure would be a zero nobody measured.
        std::fprintf(stderr, "cannot measure: the relays did not start on any of 5 port pairs\n");
        running = false;
        roll.join();
        painter.join();
        deinit_sync_svr();
        os::Process::terminateChild(tone);
        os::Process::waitForExitStatus(tone);
        std::filesystem::remove_all(folder);
        return 1;
    }
    const char addresses[] = "127.0.0.1\0";
    set_sync_server_info(const_cast<char*>(addresses), port + 1);

    Bench bench(folder, screen, painter, port + 1, port);
    std::printf("%.0f s a run\n", runSeconds());
    std::vector<RunResult> fanOut;
    for (int receivers : {1, 10, 40}) {
        fanOut.push_back(bench.run({20, receivers, 0, false}));
        std::printf("20/s to %d counting receivers: stream %.0f KiB/s at a receiver, relay sends %.2f MiB/s (%.1f "
                    "streams); CPU of relay and broadcaster %.2f s a second\n",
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

    RunResult calm = bench.run({20, 36, 4, false});
    double receiverCpu = reportPainting("20/s", calm);
    std::printf("late joiner: a counting receiver's first video packet %.2f s after joining, a key frame: %s\n",
                calm.lateJoinToVideo, calm.lateVideoKey ? "yes" : "no");
    RunResult stalled = bench.run({20, 36, 4, true});
    reportPainting("20/s with a stalled receiver", stalled);
    std::printf(
        "stalled receiver (%.0f s, about %.1f MiB of stream; the relay drops a backlog past 8 MiB): resident "
        "memory grew %.1f MiB (aim at most the limit plus 16 MiB); full receivers' p95 %.0f ms while "
        "stalled, %.0f ms in the same half of the run without a stall (aim within 10 %%; the late joiner "
        "starts in it; whole run without a stall %.0f ms); after the relay's drop a key frame first: %s\n",
        runSeconds() / 2, runSeconds() / 2 * calm.streamKBps / 1024, stalled.stallResidentGrowth,
        percentile(stalled.middleDelays, 95), percentile(calm.middleDelays, 95),
        percentile(reportedDelays(calm), 95), stalled.keyAfterStall ? "yes" : "no");
    RunResult defaults = bench.run({12, 36, 4, false});
    reportPainting("12/s", defaults);
    RunResult slide = bench.run({20, 36, 4, false, true});
    reportPainting("slide at 20/s", slide);
    std::printf("slide at 20/s: stream %.0f KiB/s at a receiver (a changing screen: %.0f KiB/s)\n", slide.streamKBps,
                calm.streamKBps);

    PeerResult peer = ffmpegPeer(port + 2);
    double oursSending = fanOut.front().cpuPerSecond / 20 * 1000;
    std::printf("CPU a picture: broadcaster (with the relay) %.1f ms, ffmpeg x11grab+libx264 %.1f ms (ratio %.2f, aim "
                "at most 1.3); one full receiver's decode, convert and paint %.1f ms, ffplay's decode and display %.1f ms (ratio "
                "%.2f, aim at most 1.3)\n",
                oursSending, peer.senderMsPerPicture,
                peer.senderMsPerPicture > 0 ? oursSending / peer.senderMsPerPicture : 0.0, receiverCpu,
                peer.receiverMsPerPicture, peer.receiverMsPerPicture > 0 ? receiverCpu / peer.receiverMsPerPicture : 0.0);
    std::printf("beside the classroom peer's anchors: about 10 updates a second by default, 14 to 20 at best, the "
                "sender's uplink full at about 30 receivers, about 10 s to the first picture, no sound\n");

    running = false;
    roll.join();
    painter.join();
    stop_sync_media_svr();
    stop_sync_msg_svr();
    deinit_sync_svr();
    os::Process::terminateChild(tone);
    os::Process::waitForExitStatus(tone);
    std::filesystem::remove_all(folder);
    return 0;
}
