// The IM socket against a bare blocking socket, on the same loopback IM server in the same run.
//
// BM_TenThousandRoundTrips: 10,000 small chat messages, one at a time, each waiting for its
// acknowledgement. Ours: queued with CJsonSocket::Send, sent by its worker, the acknowledgement handed to
// the UI thread and to the sender's callback in a frame that the bench runs back to back. The peer: the
// same frames written and read on a blocking socket by the bench thread itself. Reported: messages per
// second and the median round trip of each, and `speed_vs_bare` (ours over the bare socket's messages per
// second; the hand-over to the UI thread is the price of ours).
#include "runtime/im/CJsonSocket.h"

#include "base/vqJson.h"
#include "bench/AlternatingRounds.h"
#include "runtime/im/CJsonMsg.h"
#include "testing/EngineHarness.h"
#include "testing/FakeApp.h"
#include "testing/FakeImServer.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "tools/demo-server/im/ImFrames.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int kMessages = 10000;

using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

class Sender : public cocos2d::CCObject {
public:
    static void OnAck(cocos2d::CCObject* target, CJsonMsg* ack, int) {
        auto* sender = static_cast<Sender*>(target);
        ++(ack ? sender->acked : sender->lost);
    }
    int acked = 0;
    int lost = 0;
};

// One round of round trips: messages per second and the median round trip in microseconds.
struct Round {
    double perSecond = 0;
    double medianMicros = 0;
};

Round summarise(const std::vector<double>& trips, double totalMicros) {
    return Round{kMessages / (totalMicros / 1e6), bench::median(trips)};
}

Round oursRound(vqtest::EngineHarness& harness, CJsonSocket& socket) {
    Sender* sender = new Sender();
    vqJson body;
    body.setString("text", "hello, class");
    std::vector<double> trips;
    trips.reserve(kMessages);
    const auto start = Clock::now();
    for (int i = 0; i < kMessages && sender->lost == 0; ++i) {
        const auto sent = Clock::now();
        CJsonMsg* message = CJsonMsg::create();
        message->Set("Chat.Speak", nullptr, &body, "Chat.SpeakAckS");
        message->SetCallback(sender, &Sender::OnAck, i);
        socket.Send(message);
        while (sender->acked <= i && sender->lost == 0)
            harness.step();
        trips.push_back(microsSince(sent));
    }
    Round round = summarise(trips, microsSince(start));
    sender->release();
    return round;
}

// The same frames on a blocking socket that the bench thread writes and reads itself.
class BareClient {
public:
    explicit BareClient(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        int on = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        roundTrip(demo::EncodeImFrame("User.Login", R"({"token":"bench"})"));
    }
    ~BareClient() { ::close(fd_); }

    bool roundTrip(const std::string& wire) {
        if (::send(fd_, wire.data(), wire.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(wire.size()))
            return false;
        demo::ImFrame answer;
        for (;;) {
            demo::ImFrameDecoder::Status status = decoder_.next(&answer);
            if (status != demo::ImFrameDecoder::Status::NeedMore)
                return status == demo::ImFrameDecoder::Status::Frame;
            char buffer[4096];
            ssize_t got = ::recv(fd_, buffer, sizeof(buffer), 0);
            if (got <= 0)
                return false;
            decoder_.feed(buffer, static_cast<size_t>(got));
        }
    }

private:
    int fd_;
    demo::ImFrameDecoder decoder_;
};

Round bareRound(BareClient& client) {
    vqJson body;
    body.setString("text", "hello, class");
    std::vector<double> trips;
    trips.reserve(kMessages);
    const auto start = Clock::now();
    for (int i = 0; i < kMessages; ++i) {
        const auto sent = Clock::now();
        CJsonMsg message;
        message.Set("Chat.Speak", nullptr, &body, "Chat.SpeakAckS");
        if (!client.roundTrip(message.ToWire()))
            break;
        trips.push_back(microsSince(sent));
    }
    return summarise(trips, microsSince(start));
}

void BM_TenThousandRoundTrips(benchmark::State& state) {
    vqtest::EngineHarness harness;
    vqtest::FakeApp app;
    vqtest::ScopedAppServices registered(app);
    vqtest::FakeImServer server;
    vqIMSession session;
    session.allowedHosts = {"127.0.0.1"};
    CJsonSocket* socket = CJsonSocket::create(session);
    socket->retain();
    socket->Connect("127.0.0.1", server.port(), "bench", 60, false);
    server.waitForFrames("User.Login", 1);
    BareClient bare(server.port());

    std::vector<Round> ours, theirs;
    bench::runAlternatingRounds(
        state, [&] { ours.push_back(oursRound(harness, *socket)); },
        [&] { theirs.push_back(bareRound(bare)); });
    socket->Stop();
    socket->release();

    std::vector<double> oursRate, oursTrip, bareRate, bareTrip;
    for (const Round& round : ours) {
        oursRate.push_back(round.perSecond);
        oursTrip.push_back(round.medianMicros);
    }
    for (const Round& round : theirs) {
        bareRate.push_back(round.perSecond);
        bareTrip.push_back(round.medianMicros);
    }
    state.counters["ours_msgs_per_s"] = bench::median(oursRate);
    state.counters["ours_median_rtt_us"] = bench::median(oursTrip);
    state.counters["bare_msgs_per_s"] = bench::median(bareRate);
    state.counters["bare_median_rtt_us"] = bench::median(bareTrip);
    state.counters["speed_vs_bare"] = bench::median(oursRate) / bench::median(bareRate);
}
BENCHMARK(BM_TenThousandRoundTrips)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
