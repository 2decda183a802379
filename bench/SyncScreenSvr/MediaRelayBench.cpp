// Fan-out of a screen broadcast through the media relay: a recorded 1080p H.264 and AAC stream at 20 video
// frames a second from one broadcaster to 40 receivers on loopback for 60 s. In the same run a bare loop
// writes the same frames straight to 40 connected sockets, so the figures sit beside the floor the machine
// gives. With stalled=1 one receiver stops reading for the first 30 s: the relay's resident memory must stay
// within its queue limit plus 16 MiB, the others' latency must not suffer, and the stalled one must start
// again at a video key frame. Reports records and bytes a second per receiver, send-to-receipt percentiles,
// the process's CPU time and peak resident memory (relay and peers share the process) and the ratios.
#include "SyncScreenSvr/media/vqSyncMediaSvr.h"
#include "SyncScreenSvr/vqSyncScreenManager.h"
#include "bench/SyncScreenSvr/RelayBenchSetup.h"
#include "testing/SyncMediaPeer.h"
#include "testing/SyncMediaRecording.h"

#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kReceivers = 40;
constexpr int kFramesPerSecond = 20;
constexpr int kSeconds = 60;
constexpr int kStallSeconds = 30;

using Clock = std::chrono::steady_clock;

int64_t nowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The broadcast: the recording's packets over and over, numbered on, each video frame 1/20 s after the last.
struct Broadcast {
    const vqtest::SyncMediaRecording& recording = vqtest::SyncMediaRecording::shared();
    std::vector<std::atomic<int64_t>> sentAt;
    explicit Broadcast(size_t packets) : sentAt(packets) {}

    // Calls write(record) for every packet at its time; the send time is noted just before.
    template <typename Write>
    void play(Write write) {
        auto next = Clock::now();
        for (size_t i = 0; i < sentAt.size(); ++i) {
            const auto& packet = recording.packets[i % recording.packets.size()];
            vqtest::Bytes record = packet.record;
            vqWire::putLittleEndian64(record.data() + 20, i);
            if (packet.stream == recording.videoStream) {
                std::this_thread::sleep_until(next);
                next += std::chrono::microseconds(1000000 / kFramesPerSecond);
            }
            sentAt[i] = nowMicros();
            write(record);
        }
    }
    bool isVideoKey(size_t i) const { return recording.isVideoKey(i % recording.packets.size()); }
};

// What one receiver read: latencies of the packets and whether it restarted at key frames after gaps.
struct Inbox {
    std::vector<int64_t> latencies;
    int64_t records = 0;
    int64_t bytes = 0;
    int gaps = 0;
    int gapsNotAtKey = 0;
};

void readAll(vqtest::MediaPeer& peer, const Broadcast& broadcast, Inbox* inbox, Clock::time_point startReading) {
    std::this_thread::sleep_until(startReading);
    int64_t last = -1;
    while (last + 1 < static_cast<int64_t>(broadcast.sentAt.size())) {
        std::optional<vqtest::Bytes> record = peer.readRecord();
        if (!record) {
            return;
        }
        ++inbox->records;
        inbox->bytes += static_cast<int64_t>(record->size());
        if (vqWire::littleEndian32(record->data()) != 100) {
            continue;
        }
        auto position = static_cast<int64_t>(vqWire::littleEndian64(record->data() + 20));
        inbox->latencies.push_back(nowMicros() - broadcast.sentAt[static_cast<size_t>(position)]);
        if (position != last + 1) {
            ++inbox->gaps;
            inbox->gapsNotAtKey += !broadcast.isVideoKey(static_cast<size_t>(position));
        }
        last = position;
    }
}

struct RunResult {
    std::vector<int64_t> latencies;  // of the receivers that kept reading
    double recordsPerSecond = 0;
    double bytesPerSecond = 0;
    double cpu = 0;
    double peakResidentMiB = 0;
    int stalledGaps = 0;
    int stalledGapsNotAtKey = 0;
};

// Plays the broadcast to the peers (index 0 stalls when asked) through write, sampling memory meanwhile.
template <typename Write>
RunResult run(std::vector<std::unique_ptr<vqtest::MediaPeer>>& peers, bool stalled, Write write) {
    const auto& recording = vqtest::SyncMediaRecording::shared();
    size_t videoPackets = std::max<size_t>(1, std::count_if(recording.packets.begin(), recording.packets.end(),
                                                            [&](const auto& p) { return p.stream == recording.videoStream; }));
    Broadcast broadcast(static_cast<size_t>(kSeconds) * kFramesPerSecond * recording.packets.size() / videoPackets);
    std::vector<Inbox> inboxes(peers.size());
    auto start = Clock::now();
    std::vector<std::thread> readers;
    for (size_t i = 0; i < peers.size(); ++i) {
        auto from = stalled && i == 0 ? start + std::chrono::seconds(kStallSeconds) : start;
        readers.emplace_back(readAll, std::ref(*peers[i]), std::cref(broadcast), &inboxes[i], from);
    }
    std::atomic<bool> playing{true};
    double peak = residentMiB();
    std::thread sampler([&] {
        while (playing) {
            peak = std::max(peak, residentMiB());
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    double cpuBefore = cpuSeconds();
    broadcast.play(write);
    for (std::thread& reader : readers) {
        reader.join();
    }
    playing = false;
    sampler.join();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    RunResult result;
    result.cpu = cpuSeconds() - cpuBefore;
    result.peakResidentMiB = peak;
    for (size_t i = 0; i < inboxes.size(); ++i) {
        if (stalled && i == 0) {
            result.stalledGaps = inboxes[i].gaps;
            result.stalledGapsNotAtKey = inboxes[i].gapsNotAtKey;
            continue;
        }
        result.latencies.insert(result.latencies.end(), inboxes[i].latencies.begin(), inboxes[i].latencies.end());
        result.recordsPerSecond += static_cast<double>(inboxes[i].records) / seconds;
        result.bytesPerSecond += static_cast<double>(inboxes[i].bytes) / seconds;
    }
    auto reading = static_cast<double>(inboxes.size() - (stalled ? 1 : 0));
    result.recordsPerSecond /= reading;
    result.bytesPerSecond /= reading;
    return result;
}

RunResult throughRelay(bool stalled) {
    vqSyncScreenManager::init(true);
    RunResult result;
    {
        vqRef<vqSyncScreenManager> manager = vqSyncScreenManager::current();
        std::atomic<int> joined{0};
        manager->setLogSink(
            [](int, const char* text, void* user) {
                if (std::strstr(text, "Media receiver client bitrate")) {
                    ++*static_cast<std::atomic<int>*>(user);
                }
            },
            &joined);
        manager->startMediaServer(0);
        int port = manager->mediaServer()->listenPort();
        std::vector<std::unique_ptr<vqtest::MediaPeer>> peers;
        for (int i = 0; i < kReceivers; ++i) {
            peers.push_back(std::make_unique<vqtest::MediaPeer>(port, stalled && i == 0 ? 4096 : 0));
            peers.back()->sayReceiver();
        }
        vqtest::MediaPeer broadcaster(port);
        broadcaster.sayBroadcaster();
        // Every receiver is known before the format goes, so each gets the whole broadcast.
        while (joined < kReceivers) {
            std::this_thread::yield();
        }
        broadcaster.sendRecord(vqtest::SyncMediaRecording::shared().format);
        result = run(peers, stalled, [&](const vqtest::Bytes& record) { broadcaster.sendRecord(record); });
    }
    vqSyncScreenManager::deinit();
    return result;
}

// The floor: the same frames written by one loop to 40 connected sockets.
RunResult bareLoop() {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&where), sizeof(where));
    ::listen(listener, kReceivers);
    socklen_t length = sizeof(where);
    getsockname(listener, reinterpret_cast<sockaddr*>(&where), &length);
    std::vector<std::unique_ptr<vqtest::MediaPeer>> peers;
    std::vector<int> ends;
    for (int i = 0; i < kReceivers; ++i) {
        peers.push_back(std::make_unique<vqtest::MediaPeer>(ntohs(where.sin_port)));
        ends.push_back(::accept(listener, nullptr, nullptr));
    }
    auto writeAll = [&](const vqtest::Bytes& record) {
        uint8_t header[8] = {};
        vqWire::putBigEndian32(header, static_cast<uint32_t>(record.size() + 8));
        vqWire::putBigEndian32(header + 4, 1);
        for (int handle : ends) {
            ::send(handle, header, sizeof(header), MSG_NOSIGNAL);
            ::send(handle, record.data(), record.size(), MSG_NOSIGNAL);
        }
    };
    RunResult result = run(peers, false, writeAll);
    for (int handle : ends) {
        ::close(handle);
    }
    ::close(listener);
    return result;
}

void MediaRelayFanOut(benchmark::State& state) {
    bench::raiseDescriptorLimit();
    bool stalled = state.range(0) != 0;
    if (vqtest::SyncMediaRecording::shared().packets.empty()) {
        state.SkipWithError("the ffmpeg program could not make the recording");
        return;
    }
    RunResult relay;
    RunResult bare;
    for (auto _ : state) {
        relay = throughRelay(stalled);
        bare = bareLoop();
    }
    state.counters["records_per_s_per_receiver"] = relay.recordsPerSecond;
    state.counters["bytes_per_s_per_receiver"] = relay.bytesPerSecond;
    state.counters["x_bare_throughput"] = bare.bytesPerSecond > 0 ? relay.bytesPerSecond / bare.bytesPerSecond : 0;
    state.counters["p50_ms"] = bench::percentile(relay.latencies, 50);
    state.counters["p99_ms"] = bench::percentile(relay.latencies, 99);
    state.counters["bare_p99_ms"] = bench::percentile(bare.latencies, 99);
    state.counters["process_cpu_s"] = relay.cpu;
    state.counters["peak_resident_MiB"] = relay.peakResidentMiB;
    state.counters["goal_p99_ms"] = 20;
    if (stalled) {
        state.counters["stalled_restarts"] = relay.stalledGaps;
        state.counters["stalled_restarts_not_at_key"] = relay.stalledGapsNotAtKey;
        state.counters["memory_limit_MiB"] = 8 + 16;
    }
}

}  // namespace

BENCHMARK(MediaRelayFanOut)->Arg(0)->Arg(1)->ArgNames({"stalled"})->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

BENCHMARK_MAIN();
