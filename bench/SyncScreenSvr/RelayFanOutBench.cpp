// Fan-out through the relay: one sender, 100 receivers, 1 KB messages on loopback, in roll mode and in
// threaded mode, against a bare loop writing the same frames straight to 100 sockets in the same run.
// Reports messages delivered per second, send-to-receipt latency percentiles, the ratio to the bare loop
// and the heap held per idle client (relay connection and client together).
#include "SyncScreenSvr/core/vqRollRegistry.h"
#include "SyncScreenSvr/msg/vqMsgClientSocket.h"
#include "SyncScreenSvr/msg/vqSyncMsgInfo.h"
#include "SyncScreenSvr/msg/vqSyncMsgSvr.h"
#include "SyncScreenSvr/vqSyncScreenManager.h"

#include <arpa/inet.h>
#include <malloc.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kReceivers = 100;
constexpr int kMessageBytes = 1024;

int64_t nowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Receipt times are recorded by whichever thread delivers them.
struct Receipts {
    std::atomic<int> count{0};
    std::mutex lock;
    std::vector<int64_t> latencies;
    static void sink(int event, const char*, const char*, int, void* data, int size, void* user) {
        if (event != vqMsgClientSocket::kEventMessage || size < static_cast<int>(sizeof(int64_t))) {
            return;
        }
        int64_t sent;
        std::memcpy(&sent, data, sizeof(sent));
        auto* self = static_cast<Receipts*>(user);
        {
            std::lock_guard guard(self->lock);
            self->latencies.push_back(nowNanos() - sent);
        }
        ++self->count;
    }
};

void quiet(int, const char*, void*) {}

void waitFor(bool threaded, const std::function<bool()>& done) {
    for (long spins = 0; !done() && spins < 200000000L; ++spins) {
        if (!threaded) {
            vqRollRegistry::step();
        } else {
            std::this_thread::yield();
        }
    }
}

void reportLatency(benchmark::State& state, std::vector<int64_t> latencies) {
    if (latencies.empty()) {
        return;
    }
    std::sort(latencies.begin(), latencies.end());
    state.counters["p50_us"] = latencies[latencies.size() / 2] / 1000.0;
    state.counters["p99_us"] = latencies[latencies.size() * 99 / 100] / 1000.0;
}

// Nanoseconds per fan-out of the bare loop: the same frame written to 100 connected sockets and read back.
double bareFanOutNanos() {
    static double cached = [] {
        int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&where), sizeof(where));
        ::listen(listener, kReceivers);
        socklen_t length = sizeof(where);
        getsockname(listener, reinterpret_cast<sockaddr*>(&where), &length);
        std::vector<int> senders;
        std::vector<int> readers;
        for (int i = 0; i < kReceivers; ++i) {
            int out = ::socket(AF_INET, SOCK_STREAM, 0);
            ::connect(out, reinterpret_cast<sockaddr*>(&where), sizeof(where));
            senders.push_back(out);
            readers.push_back(::accept(listener, nullptr, nullptr));
        }
        std::string frame(kMessageBytes + 8 + 24 + 64, 'f');
        std::vector<char> sink(frame.size());
        const int rounds = 2000;
        int64_t start = nowNanos();
        for (int round = 0; round < rounds; ++round) {
            for (int i = 0; i < kReceivers; ++i) {
                ::send(senders[i], frame.data(), frame.size(), MSG_NOSIGNAL);
            }
            for (int i = 0; i < kReceivers; ++i) {
                size_t got = 0;
                while (got < frame.size()) {
                    ssize_t n = ::recv(readers[i], sink.data(), frame.size() - got, 0);
                    got += n > 0 ? static_cast<size_t>(n) : 0;
                }
            }
        }
        double perFanOut = static_cast<double>(nowNanos() - start) / rounds;
        for (int i = 0; i < kReceivers; ++i) {
            ::close(senders[i]);
            ::close(readers[i]);
        }
        ::close(listener);
        return perFanOut;
    }();
    return cached;
}

void RelayFanOut(benchmark::State& state) {
    bool threaded = state.range(0) != 0;
    vqSyncScreenManager::init(threaded);
    {
        vqRef<vqSyncScreenManager> manager = vqSyncScreenManager::current();
        manager->setLogSink(quiet, nullptr);
        manager->startMsgServer(0);
        int port = manager->msgServer()->listenPort();

        struct mallinfo2 before = mallinfo2();
        Receipts receipts;
        Receipts unused;
        std::vector<vqMsgClientSocket*> receivers;
        std::string list;
        for (int i = 0; i < kReceivers; ++i) {
            std::string id = "vqid_r" + std::to_string(i);
            auto* client = new vqMsgClientSocket(id, Receipts::sink, &receipts);
            client->start({"127.0.0.1"}, port, -1, threaded);
            receivers.push_back(client);
            list += (i ? "," : "") + id;
            // The relay listens with a short backlog: let each one in before the next.
            waitFor(threaded, [&] { return manager->msgServer()->registeredCount() == size_t(i + 1); });
        }
        auto* sender = new vqMsgClientSocket("vqid_sender", Receipts::sink, &unused);
        sender->start({"127.0.0.1"}, port, -1, threaded);
        waitFor(threaded, [&] { return manager->msgServer()->registeredCount() == size_t(kReceivers + 1); });
        struct mallinfo2 idle = mallinfo2();
        state.counters["idle_bytes_per_client"] =
            static_cast<double>(idle.uordblks - before.uordblks) / (kReceivers + 1);

        std::string payload(kMessageBytes, 'm');
        int expected = 0;
        int64_t loopStart = nowNanos();
        for (auto _ : state) {
            int64_t sent = nowNanos();
            std::memcpy(payload.data(), &sent, sizeof(sent));
            sender->sendMessage(list.c_str(), 1, payload.data(), kMessageBytes);
            expected += kReceivers;
            waitFor(threaded, [&] { return receipts.count.load() >= expected; });
        }
        double relayNanos = static_cast<double>(nowNanos() - loopStart) / std::max<int64_t>(1, state.iterations());
        state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kReceivers);
        reportLatency(state, receipts.latencies);
        // How many times longer a fan-out through the relay takes than the bare loop's.
        state.counters["x_bare_loop"] = relayNanos / bareFanOutNanos();
        for (vqMsgClientSocket* client : receivers) {
            client->close();
            client->stop();
        }
        sender->close();
        sender->stop();
    }
    vqSyncScreenManager::deinit();
}

}  // namespace

BENCHMARK(RelayFanOut)->Arg(0)->Arg(1)->ArgNames({"threaded"})->Unit(benchmark::kMicrosecond)->UseRealTime()
    ->MinTime(1.0);

BENCHMARK_MAIN();
