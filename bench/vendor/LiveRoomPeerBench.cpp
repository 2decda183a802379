// The live-room peer against bare UDP in the same run.
//
// BM_ReliableVsBareUdp: 10,000 messages of 200 bytes from a client peer to a server peer on loopback,
// reliable and ordered, against the same payloads sent as bare datagrams (no reliability) between two
// sockets. Rounds alternate which goes first. `peer_msgs_per_s` and `udp_msgs_per_s` are medians;
// `rate_vs_udp` is ours over bare UDP (aim: at least 0.33); `median_ms` and `p99_ms` are the peer's
// one-way latencies. BM_SimulatedLinkAt10PercentLoss: the same messages through the transport's state
// machine over a simulated link losing 10 % of datagrams; `delivered_per_sim_s` is the rate on its clock.
#include "vendor/liveroom/Peer.h"

#include "bench/AlternatingRounds.h"
#include "testing/SimulatedLiveRoomLink.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using namespace vendor::liveroom;

// The queue limits, the receive loops and the rates in both benchmarks depend on this one count.
constexpr int kMessages = 10000;
constexpr size_t kPayload = 200;

int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One round's result: the time from before the sender thread starts to the last arrival, and one
// latency per message in order of arrival.
struct PeerRun {
    double seconds = 0;
    std::vector<double> latenciesMs;
};

// Connects two peers, then sends from a second thread while this one receives. The receive loop
// has no timeout and ends only after kMessages user packets, so it relies on reliable delivery.
PeerRun runPeers() {
    PeerSettings settings;
    settings.maxIncoming = 1;
    // The sender never paces itself, so the queue limit of 20,000 leaves room for a whole run of
    // 10,000 waiting messages.
    settings.maxQueuedPackets = kMessages * 2;
    Peer server;
    server.setSettings(settings);
    Peer client;
    server.startup(0, "127.0.0.1");
    client.startup();
    client.connect("127.0.0.1", server.localPort(), "", 12, 20);
    // The first packet of any kind ends this wait, which keeps connecting out of the measured
    // time.
    while (!client.receive())
        std::this_thread::yield();
    PeerRun run;
    const int64_t start = nowNs();
    std::thread sender([&] {
        for (int i = 0; i < kMessages; ++i) {
            BitStream stream;
            stream.writeUInt8(kIdUserPacket);
            // Stamped before the message is filled and queued, so the latency covers that work and
            // any time spent waiting in queues.
            const int64_t stamp = nowNs();
            stream.writeBytes(&stamp, sizeof stamp);
            // One id byte, 8 stamp bytes and 191 of filler make the 200 bytes of kPayload.
            stream.writeBytes(std::string(kPayload - 1 - sizeof stamp, 'p').data(),
                              kPayload - 1 - sizeof stamp);
            client.send(stream);
        }
    });
    int got = 0;
    while (got < kMessages) {
        auto packet = server.receive();
        if (!packet) {
            std::this_thread::yield();
            continue;
        }
        // Packets with another id are not counted and carry no stamp to read.
        if (packet->data[0] != kIdUserPacket)
            continue;
        int64_t stamp = 0;
        // Copied out because the stamp starts at byte 1, which need not be aligned for an int64_t.
        std::memcpy(&stamp, packet->data.data() + 1, sizeof stamp);
        run.latenciesMs.push_back(static_cast<double>(nowNs() - stamp) / 1e6);
        ++got;
    }
    run.seconds = static_cast<double>(nowNs() - start) / 1e9;
    sender.join();
    return run;
}

// Returns datagrams received per second, not sent: lost ones are left out of the count.
double runBareUdp() {
    const int receiver = ::socket(AF_INET, SOCK_DGRAM, 0);
    const int sender = ::socket(AF_INET, SOCK_DGRAM, 0);
    // A run carries 2,000,000 bytes of payload, so this asks for about twice that; the kernel may
    // grant less.
    const int buffer = 4 * 1024 * 1024;
    ::setsockopt(receiver, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(receiver, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // The port was left at 0, so bind picks a free one; reading it back into the same struct gives
    // the sender its destination.
    socklen_t size = sizeof address;
    ::getsockname(receiver, reinterpret_cast<sockaddr*>(&address), &size);
    // With no retransmission, a lost datagram would leave recv blocked forever. After 100 ms of
    // silence it fails and ends the loop, and that wait counts in the measured time.
    timeval wait{0, 100000};
    ::setsockopt(receiver, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    const int64_t start = nowNs();
    std::thread sending([&] {
        const std::string payload(kPayload, 'p');
        for (int i = 0; i < kMessages; ++i)
            ::sendto(sender, payload.data(), payload.size(), 0, reinterpret_cast<sockaddr*>(&address),
                     sizeof address);
    });
    char bytes[kPayload];
    int got = 0;
    while (got<kMessages&& ::recv(receiver, bytes, sizeof bytes, 0)> 0)
        ++got;
    const double seconds = static_cast<double>(nowNs() - start) / 1e9;
    sending.join();
    ::close(sender);
    ::close(receiver);
    return got / seconds;
}

void BM_ReliableVsBareUdp(benchmark::State& state) {
    std::vector<double> peerRates, udpRates, latencies;
    int round = 0;
    for (auto _ : state) {
        for (int order = 0; order < 2; ++order) {
            // Round 0 runs the peers first, round 1 bare UDP first, and so on; each side runs once
            // per round.
            if ((order + round) % 2 == 0) {
                PeerRun run = runPeers();
                peerRates.push_back(kMessages / run.seconds);
                latencies.insert(latencies.end(), run.latenciesMs.begin(), run.latenciesMs.end());
            } else {
                udpRates.push_back(runBareUdp());
            }
        }
        ++round;
    }
    // The percentiles are read by index from all rounds together: five rounds give 50,000
    // latencies, with the median at index 25,000 and p99 at 49,500.
    std::sort(latencies.begin(), latencies.end());
    state.counters["peer_msgs_per_s"] = bench::median(peerRates);
    state.counters["udp_msgs_per_s"] = bench::median(udpRates);
    state.counters["rate_vs_udp"] = bench::median(peerRates) / bench::median(udpRates);
    state.counters["median_ms"] = latencies.empty() ? 0 : latencies[latencies.size() / 2];
    state.counters["p99_ms"] = latencies.empty() ? 0 : latencies[latencies.size() * 99 / 100];
}
BENCHMARK(BM_ReliableVsBareUdp)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_SimulatedLinkAt10PercentLoss(benchmark::State& state) {
    double rate = 0;
    for (auto _ : state) {
        const Address serverAddress{0x7F000001, 6000}, clientAddress{0x7F000001, 5000};
        PeerSettings serverSettings;
        serverSettings.maxIncoming = 1;
        serverSettings.maxQueuedPackets = kMessages * 2;
        PeerCore server(serverSettings);
        PeerCore client(PeerSettings{});
        vqtest::SimulatedLink link({10, 0, 5}, 99);
        link.add(serverAddress, &server);
        link.add(clientAddress, &client);
        // Simulated time, advanced by one per link step; the rate below treats a tick as a
        // millisecond.
        int64_t now = 0;
        client.connect(serverAddress, "", 50, 20, now);
        while (!client.receive())
            link.step(++now);
        // The clock runs on from connecting, so only the ticks after this point count.
        const int64_t start = now;
        for (int i = 0; i < kMessages; ++i)
            client.send(serverAddress,
                        std::string(1, static_cast<char>(kIdUserPacket)) + std::string(kPayload - 1, 'p'));
        int got = 0;
        while (got < kMessages) {
            link.step(++now);
            // Empties the server's queue after each tick; the comparison adds 1 for a user packet
            // and 0 for others.
            while (auto packet = server.receive())
                got += packet->data[0] == kIdUserPacket;
        }
        // For example, 10,000 messages over 2,000 ticks give 5,000 per simulated second, however
        // long the run really took.
        rate = kMessages * 1000.0 / static_cast<double>(now - start);
    }
    state.counters["delivered_per_sim_s"] = rate;
}
BENCHMARK(BM_SimulatedLinkAt10PercentLoss)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
