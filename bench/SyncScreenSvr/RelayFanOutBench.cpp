// Fan-out through the relay: one sender, 100 or 300 receivers, 1 KB messages on loopback, in roll mode and
// in threaded mode. Two cases: one message in flight at a time, and a sender streaming 100 messages a
// second. In the same rounds a bare loop writes the same frames straight to as many connected sockets and
// reads them back, so the figures sit beside the floor the machine gives. Reports send-to-receipt latency
// percentiles, messages lost or out of order, the ratio to the bare loop, and the heap held per idle client
// (relay connection and client together).
#include "SyncScreenSvr/core/vqRollRegistry.h"
#include "SyncScreenSvr/msg/vqMsgClientSocket.h"
#include "SyncScreenSvr/msg/vqSyncMsgInfo.h"
#include "SyncScreenSvr/msg/vqSyncMsgSvr.h"
#include "SyncScreenSvr/vqSyncScreenManager.h"
#include "bench/AlternatingRounds.h"
#include "bench/SyncScreenSvr/RelayBenchSetup.h"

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
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kMessageBytes = 1024;
constexpr int kStreamRate = 100;      // messages a second
constexpr int kStreamMessages = 100;  // per round
constexpr int kSentAtBytes = sizeof(int64_t);

int64_t nowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Receipt times of every receiver, recorded by whichever thread delivers them; a message whose sequence
// number is not the one after the receiver's last counts as out of order.
struct Receipts {
    std::atomic<int> count{0};
    std::atomic<int> outOfOrder{0};
    std::mutex lock;
    std::vector<int64_t> latencies;
    void clear() {
        std::lock_guard guard(lock);
        latencies.clear();
        count = 0;
    }
};

struct Receiver {
    Receipts* receipts = nullptr;
    int lastSequence = -1;
    static void sink(int event, const char*, const char*, int msgId, void* data, int size, void* user) {
        if (event != vqMsgClientSocket::kEventMessage || size < kSentAtBytes) {
            return;
        }
        int64_t sent;
        std::memcpy(&sent, data, sizeof(sent));
        int64_t latency = nowNanos() - sent;
        auto* self = static_cast<Receiver*>(user);
        if (msgId != self->lastSequence + 1) {
            ++self->receipts->outOfOrder;
        }
        self->lastSequence = msgId;
        {
            std::lock_guard guard(self->receipts->lock);
            self->receipts->latencies.push_back(latency);
        }
        ++self->receipts->count;
    }
};

// Steps the roll (roll mode) or yields (threaded) until done() holds or a minute passed.
void waitFor(bool threaded, const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        if (threaded) {
            std::this_thread::yield();
        } else {
            vqRollRegistry::step();
        }
    }
}

// The floor: the same frames written straight to connected sockets and read back on the other ends.
class BareFanOut {
public:
    explicit BareFanOut(int receivers) : frame_(kMessageBytes + 8 + 24 + 64, 'f'), sink_(frame_.size()) {
        int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&where), sizeof(where));
        ::listen(listener, SOMAXCONN);
        socklen_t length = sizeof(where);
        getsockname(listener, reinterpret_cast<sockaddr*>(&where), &length);
        for (int i = 0; i < receivers; ++i) {
            int out = ::socket(AF_INET, SOCK_STREAM, 0);
            ::connect(out, reinterpret_cast<sockaddr*>(&where), sizeof(where));
            senders_.push_back(out);
            readers_.push_back(::accept(listener, nullptr, nullptr));
        }
        ::close(listener);
    }
    ~BareFanOut() {
        for (size_t i = 0; i < senders_.size(); ++i) {
            ::close(senders_[i]);
            ::close(readers_[i]);
        }
    }
    // One message to every socket; the latency of each receipt from the start of the loop.
    void fanOut(std::vector<int64_t>* latencies) {
        int64_t start = nowNanos();
        for (int out : senders_) {
            ::send(out, frame_.data(), frame_.size(), MSG_NOSIGNAL);
        }
        for (int in : readers_) {
            size_t got = 0;
            while (got < frame_.size()) {
                ssize_t n = ::recv(in, sink_.data(), frame_.size() - got, 0);
                got += n > 0 ? static_cast<size_t>(n) : 0;
            }
            latencies->push_back(nowNanos() - start);
        }
    }

private:
    std::string frame_;
    std::vector<char> sink_;
    std::vector<int> senders_;
    std::vector<int> readers_;
};

// A relay with its receivers and one sender, all connected and registered. The receivers stand for the
// pupils' machines; here they share one, so they are stepped in the roll by one thread like the bare
// loop's reader, and do not bury the relay's threads under hundreds of their own.
class Classroom {
public:
    Classroom(bool threaded, int receivers) : threaded_(threaded), receiverCount_(receivers) {
        vqSyncScreenManager::init(threaded);
        if (threaded) {
            receiving_ = std::thread([this] {
                while (!leaving_) {
                    vqRollRegistry::step();
                }
            });
        }
        manager_ = vqSyncScreenManager::current();
        manager_->setLogSink(bench::quietLog, nullptr);
        manager_->startMsgServer(0);
        int port = manager_->msgServer()->listenPort();
        struct mallinfo2 before = mallinfo2();
        receivers_.resize(static_cast<size_t>(receivers));
        for (int i = 0; i < receivers; ++i) {
            std::string id = "vqid_r" + std::to_string(i);
            receivers_[i].receipts = &receipts_;
            auto* client = new vqMsgClientSocket(id, Receiver::sink, &receivers_[i]);
            client->start({"127.0.0.1"}, port, -1, false);
            clients_.push_back(client);
            list_ += (i ? "," : "") + id;
        }
        sender_ = new vqMsgClientSocket("vqid_sender", nullptr, nullptr);
        sender_->start({"127.0.0.1"}, port, -1, false);
        waitFor(threaded, [&] { return manager_->msgServer()->registeredCount() == size_t(receivers + 1); });
        struct mallinfo2 idle = mallinfo2();
        idleBytesPerClient_ = static_cast<double>(idle.uordblks - before.uordblks) / (receivers + 1);
    }
    ~Classroom() {
        for (vqMsgClientSocket* client : clients_) {
            client->close();
            client->stop();
        }
        sender_->close();
        sender_->stop();
        if (receiving_.joinable()) {
            leaving_ = true;
            receiving_.join();
        }
        manager_ = vqRef<vqSyncScreenManager>();
        vqSyncScreenManager::deinit();
    }
    void send() {
        std::string payload(kMessageBytes, 'm');
        int64_t sent = nowNanos();
        std::memcpy(payload.data(), &sent, sizeof(sent));
        sender_->sendMessage(list_.c_str(), sequence_++, payload.data(), kMessageBytes);
    }
    void waitForAll() {
        int expected = sequence_ * receiverCount_;
        waitFor(threaded_, [&] { return receipts_.count.load() + lost_ >= expected; });
    }
    // Sends at the stream's rate for one round, then waits for the last receipts.
    void stream() {
        auto interval = std::chrono::nanoseconds(1000000000LL / kStreamRate);
        auto next = std::chrono::steady_clock::now();
        for (int i = 0; i < kStreamMessages; ++i) {
            send();
            next += interval;
            while (std::chrono::steady_clock::now() < next) {
                if (threaded_) {
                    std::this_thread::sleep_until(next);
                } else {
                    vqRollRegistry::step();
                }
            }
        }
        waitForAll();
    }
    // Latencies of the round, and the receipts missing from it (counted as lost).
    std::vector<int64_t> takeRound() {
        int expected = sequence_ * receiverCount_;
        lost_ = std::max(0, expected - receipts_.count.load());
        std::lock_guard guard(receipts_.lock);
        return std::move(receipts_.latencies);
    }
    int lost() const { return lost_; }
    int outOfOrder() const { return receipts_.outOfOrder.load(); }
    double idleBytesPerClient() const { return idleBytesPerClient_; }

private:
    bool threaded_;
    int receiverCount_;
    vqRef<vqSyncScreenManager> manager_;
    Receipts receipts_;
    std::vector<Receiver> receivers_;
    std::vector<vqMsgClientSocket*> clients_;
    vqMsgClientSocket* sender_ = nullptr;
    std::string list_;
    int sequence_ = 0;
    int lost_ = 0;
    double idleBytesPerClient_ = 0;
    std::thread receiving_;
    std::atomic<bool> leaving_{false};
};

// Runs the rounds in the mode state.range(0) names: `relayRound` sends through the relay and answers its
// latencies, then `bareRound` adds the bare loop's for the same messages. Reports both side by side.
template <typename RelayRound, typename BareRound>
void runRounds(benchmark::State& state, int messagesPerRound, RelayRound relayRound, BareRound bareRound) {
    bench::raiseDescriptorLimit();
    const int receivers = static_cast<int>(state.range(1));
    Classroom room(state.range(0) != 0, receivers);
    BareFanOut bare(receivers);
    std::vector<int64_t> ours;
    std::vector<int64_t> floor;
    for (auto _ : state) {
        std::vector<int64_t> round = relayRound(room);
        ours.insert(ours.end(), round.begin(), round.end());
        bareRound(bare, &floor);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * messagesPerRound * receivers);
    state.counters["p50_us"] = bench::percentile(ours, 50);
    state.counters["p99_us"] = bench::percentile(ours, 99);
    state.counters["bare_p99_us"] = bench::percentile(floor, 99);
    state.counters["x_bare_p99"] =
        bench::percentile(floor, 99) > 0 ? bench::percentile(ours, 99) / bench::percentile(floor, 99) : 0;
    state.counters["lost"] = room.lost();
    state.counters["out_of_order"] = room.outOfOrder();
    state.counters["idle_bytes_per_client"] = room.idleBytesPerClient();
}

// One message in flight: each round sends one message to every receiver and waits for all receipts.
void RelayFanOut(benchmark::State& state) {
    runRounds(
        state, 1,
        [](Classroom& room) {
            room.send();
            room.waitForAll();
            return room.takeRound();
        },
        [](BareFanOut& bare, std::vector<int64_t>* floor) { bare.fanOut(floor); });
}

// A sender streaming 100 messages a second; a round is one second of the stream, and the bare loop sends
// as many messages at the same pace in the same round.
void RelayStreamingFanOut(benchmark::State& state) {
    runRounds(
        state, kStreamMessages,
        [](Classroom& room) {
            room.stream();
            return room.takeRound();
        },
        [](BareFanOut& bare, std::vector<int64_t>* floor) {
            auto next = std::chrono::steady_clock::now();
            for (int i = 0; i < kStreamMessages; ++i) {
                bare.fanOut(floor);
                next += std::chrono::nanoseconds(1000000000LL / kStreamRate);
                std::this_thread::sleep_until(next);
            }
        });
    state.counters["goal_p99_us"] = 5000;
    state.counters["goal_met"] = (state.counters["p99_us"] < 5000 && state.counters["lost"] == 0 &&
                                  state.counters["out_of_order"] == 0)
                                     ? 1
                                     : 0;
}

}  // namespace

BENCHMARK(RelayFanOut)
    ->ArgsProduct({{0, 1}, {100, 300}})
    ->ArgNames({"threaded", "receivers"})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MinTime(1.0);
BENCHMARK(RelayStreamingFanOut)
    ->Args({0, 300})
    ->Args({1, 300})
    ->ArgNames({"threaded", "receivers"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

BENCHMARK_MAIN();
