// The demo platform against its aims: started from the seed in under 500 ms, at least 5,000 small
// authenticated requests per second from 4 client threads over kept-alive connections, and a fresh
// database for a test in under 50 ms. The requests are also sent to a bare httplib server answering the
// same bytes, taken in turn: `share_of_bare_httplib` is the demo's rate over the bare server's.
#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoPasswords.h"
#include "tools/demo-server/DemoSeed.h"
#include "tools/demo-server/DemoServer.h"

#include "bench/AlternatingRounds.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Times the demo platform's start, its request rate and the copying of a seeded database. Each
// benchmark begins with seededDatabase(), which returns null when the database cannot be opened or
// seeded. The request benchmark signs in once, then sendAll() puts the same load in turn on the
// demo server and on a bare one that returns the body the demo gave. Start and reset report their
// worst round, the requests a rate from the median.
constexpr int kClientThreads = 4;
// 10,000 over 4 threads is 2,500 each. The integer division in sendAll() would drop a remainder
// while the rate is still worked out from kRequests, so keep this a multiple of kClientThreads.
constexpr int kRequests = 10000;
constexpr const char* kPath = "/rest/asset/userasset.ashx";

std::unique_ptr<demo::DemoDatabase> seededDatabase() {
    auto db = std::make_unique<demo::DemoDatabase>();
    std::string error;
    if (!db->open("") || !demo::DemoSeed::Build(demo::DemoSeed::DefaultFolder(), *db, &error))
        return nullptr;
    return db;
}

// kRequests GETs of path, split over the client threads, each on its own kept-alive connection. False
// when any is not answered with 200.
bool sendAll(int port, const std::string& cookie) {
    // Written by all client threads, hence atomic. A failed reply only clears it; the thread still
    // sends the rest of its requests.
    std::atomic<bool> good{true};
    std::vector<std::thread> clients;
    for (int t = 0; t < kClientThreads; ++t) {
        clients.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            httplib::Headers headers = {{"Cookie", cookie}};
            for (int i = 0; i < kRequests / kClientThreads; ++i) {
                auto reply = client.Get(kPath, headers);
                if (!reply || reply->status != 200)
                    good = false;
            }
        });
    }
    for (std::thread& client : clients)
        client.join();
    return good;
}

void BM_StartFromSeed(benchmark::State& state) {
    double worst = 0;
    for (auto _ : state) {
        double seconds = bench::secondsOf([&] {
            // Database and server are locals of the timed block, so destroying them is in the
            // measured time too. The server refers to the database and is declared after it, so it
            // goes first.
            auto db = seededDatabase();
            demo::DemoServer server(*db, {});
            std::string error;
            if (!db || !server.start(&error))
                state.SkipWithError("the demo platform does not start");
        });
        worst = std::max(worst, seconds);
    }
    state.counters["worst_start_ms"] = worst * 1000;
}
BENCHMARK(BM_StartFromSeed)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_AuthenticatedRequests(benchmark::State& state) {
    auto db = seededDatabase();
    demo::DemoServer server(*db, {});
    std::string error;
    if (!db || !server.start(&error)) {
        state.SkipWithError("the demo platform does not start");
        return;
    }
    httplib::Client login("127.0.0.1", server.port());
    auto signedIn = login.Post(
        "/user/sso", httplib::Params{{"uid", "pupil01"}, {"pwd", demo::DemoPasswords::AsSent("pupil123")}});
    const std::string cookie = signedIn ? signedIn->get_header_value("Set-Cookie") : "";
    if (cookie.empty()) {
        state.SkipWithError("no session");
        return;
    }
    // A Cookie header carries only the name and value: "a=1; Path=/" is cut to "a=1". Without a
    // ';' find() gives npos and the whole text is kept.
    const std::string sessionCookie = cookie.substr(0, cookie.find(';'));
    const std::string body = httplib::Client("127.0.0.1", server.port())
                                 .Get(kPath, httplib::Headers{{"Cookie", sessionCookie}})
                                 ->body;

    httplib::Server bare;
    // Each client sends 2,500 requests over one connection. At httplib's far lower default the
    // server would close it partway, and the reconnects would be timed as well.
    bare.set_keep_alive_max_count(1000000);
    bare.set_tcp_nodelay(true);
    bare.Get(kPath, [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/json");
    });
    int barePort = bare.bind_to_any_port("127.0.0.1");
    std::thread bareListener([&] { bare.listen_after_bind(); });

    bench::RoundMedians medians = bench::runAlternatingRounds(
        state,
        [&] {
            if (!sendAll(server.port(), sessionCookie))
                state.SkipWithError("a demo request failed");
        },
        [&] {
            if (!sendAll(barePort, sessionCookie))
                state.SkipWithError("a bare request failed");
        });
    // listen_after_bind() blocks its thread until stop(), and the thread must be joined before the
    // server and the body it refers to go out of scope.
    bare.stop();
    bareListener.join();
    state.counters["requests_per_second"] = kRequests / medians.ours;
    // Both medians are times for the same number of requests, so the inverted ratio compares
    // rates: 2 s for the demo against 1 s for the bare server gives 0.5.
    state.counters["share_of_bare_httplib"] = medians.ours > 0 ? medians.theirs / medians.ours : 0;
}
BENCHMARK(BM_AuthenticatedRequests)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ResetForATest(benchmark::State& state) {
    auto seeded = seededDatabase();
    double worst = 0;
    for (auto _ : state) {
        // Built and destroyed outside the timed block, so worst_reset_ms covers opening and
        // copying alone.
        demo::DemoDatabase fresh;
        double seconds = bench::secondsOf([&] {
            if (!seeded || !fresh.open("") || !seeded->copyTo(fresh))
                state.SkipWithError("no copy");
        });
        worst = std::max(worst, seconds);
    }
    state.counters["worst_reset_ms"] = worst * 1000;
}
BENCHMARK(BM_ResetForATest)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
