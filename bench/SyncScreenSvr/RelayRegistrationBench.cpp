// A whole class connecting at once: 500 message clients started together on loopback, timed until the
// relay registered every one of them, in roll mode and in threaded mode. Beside it, in the same rounds, the
// bare floor: 500 plain sockets connecting to a plain listener that accepts them all. The goal is every
// client registered within 5 s.
#include "SyncScreenSvr/core/vqRollRegistry.h"
#include "SyncScreenSvr/msg/vqMsgClientSocket.h"
#include "SyncScreenSvr/msg/vqSyncMsgSvr.h"
#include "SyncScreenSvr/vqSyncScreenManager.h"
#include "bench/AlternatingRounds.h"
#include "bench/SyncScreenSvr/RelayBenchSetup.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kClients = 500;
constexpr double kGoalSeconds = 5.0;

// Seconds until the relay registered every client started at once; registered count through `registered`.
double registerClass(bool threaded, size_t* registered) {
    vqSyncScreenManager::init(threaded);
    double seconds = 0;
    {
        vqRef<vqSyncScreenManager> manager = vqSyncScreenManager::current();
        manager->setLogSink(bench::quietLog, nullptr);
        manager->startMsgServer(0);
        vqRef<vqSyncMsgSvr> relay = manager->msgServer();
        int port = relay->listenPort();
        std::vector<vqMsgClientSocket*> clients;
        for (int i = 0; i < kClients; ++i) {
            clients.push_back(new vqMsgClientSocket("vqid_c" + std::to_string(i), nullptr, nullptr));
        }
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        seconds = bench::secondsOf([&] {
            for (vqMsgClientSocket* client : clients) {
                client->start({"127.0.0.1"}, port, -1, threaded);
            }
            while (relay->registeredCount() < size_t(kClients) &&
                   std::chrono::steady_clock::now() < deadline) {
                if (threaded) {
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                } else {
                    vqRollRegistry::step();
                }
            }
        });
        *registered = relay->registeredCount();
        for (vqMsgClientSocket* client : clients) {
            client->close();
            client->stop();
        }
    }
    vqSyncScreenManager::deinit();
    return seconds;
}

// Seconds for plain sockets to connect at once to a plain listener that accepts them all.
double bareConnects() {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&where), sizeof(where));
    ::listen(listener, SOMAXCONN);
    socklen_t length = sizeof(where);
    getsockname(listener, reinterpret_cast<sockaddr*>(&where), &length);
    std::vector<int> handles;
    double seconds = bench::secondsOf([&] {
        for (int i = 0; i < kClients; ++i) {
            int out = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(out, reinterpret_cast<sockaddr*>(&where), sizeof(where));
            handles.push_back(out);
        }
        for (int i = 0; i < kClients; ++i) {
            handles.push_back(::accept(listener, nullptr, nullptr));
        }
    });
    for (int handle : handles) {
        ::close(handle);
    }
    ::close(listener);
    return seconds;
}

void RelayRegistersAClassConnectingAtOnce(benchmark::State& state) {
    bench::raiseDescriptorLimit();
    bool threaded = state.range(0) != 0;
    size_t fewest = kClients;
    std::vector<double> ours;
    std::vector<double> bare;
    for (auto _ : state) {
        size_t registered = 0;
        // Alternate which goes first, so neither always meets a machine the other warmed or loaded.
        if (ours.size() % 2 == 0) {
            ours.push_back(registerClass(threaded, &registered));
            bare.push_back(bareConnects());
        } else {
            bare.push_back(bareConnects());
            ours.push_back(registerClass(threaded, &registered));
        }
        fewest = std::min(fewest, registered);
    }
    double seconds = bench::median(ours);
    double bareSeconds = bench::median(bare);
    state.counters["clients"] = kClients;
    state.counters["registered_fewest"] = static_cast<double>(fewest);
    state.counters["seconds"] = seconds;
    state.counters["bare_seconds"] = bareSeconds;
    state.counters["x_bare"] = bareSeconds > 0 ? seconds / bareSeconds : 0;
    state.counters["goal_met"] = (fewest == size_t(kClients) && seconds <= kGoalSeconds) ? 1 : 0;
}

}  // namespace

BENCHMARK(RelayRegistersAClassConnectingAtOnce)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"threaded"})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
