// Slow and flooding clients against the bounded listener and against a plain cpp-httplib server (what the
// demo platform and the local web-app server listened with before), in the same run:
//   wait_ms      how long a normal request waits while 40 clients hold their request heads open;
//   head_peak_mb what the process's peak grows by while the server takes one head of 40,000 lines of 8 KB,
//                and `status` what it answers to that head.
#include "base/vqBoundedHttpServer.h"
#include "bench/PeakMemory.h"
#include "testing/RawHttpClient.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kSlowClients = 40;
constexpr int kHeadLines = 40000;
// Just under the line length cpp-httplib refuses.
constexpr size_t kHeadLineBytes = 8000;

// The two servers behind one face: started on a free loopback port, answering "ok" to everything.
class Listener {
public:
    virtual ~Listener() = default;
    virtual int port() const = 0;
};

class Bounded : public Listener {
public:
    Bounded()
        : m_server({}, [](const vqBoundedHttpServer::Request&) {
              vqBoundedHttpServer::Reply reply;
              reply.body = "ok";
              return reply;
          }) {
        m_server.bind("127.0.0.1", 0);
        m_server.start();
    }
    int port() const override { return m_server.port(); }

private:
    vqBoundedHttpServer m_server;
};

class PlainHttplib : public Listener {
public:
    PlainHttplib() {
        m_server.Get(".*", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::yield();
    }
    ~PlainHttplib() override {
        m_server.stop();
        m_thread.join();
    }
    int port() const override { return m_port; }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

std::unique_ptr<Listener> makeListener(int64_t kind) {
    if (kind == 0)
        return std::make_unique<Bounded>();
    return std::make_unique<PlainHttplib>();
}

const char* nameOf(int64_t kind) {
    return kind == 0 ? "bounded" : "cpp-httplib";
}

// One GET on a new connection; the milliseconds until its answer, or -1 without one within a minute.
double normalRequestMs(int port) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(60, 0);
    const auto start = std::chrono::steady_clock::now();
    auto reply = client.Get("/normal");
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return reply && reply->status == 200 ? ms : -1;
}

void BM_NormalRequestUnderSlowClients(benchmark::State& state) {
    auto listener = makeListener(state.range(0));
    double waited = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<vqtest::RawHttpClient>> slow;
        for (int i = 0; i < kSlowClients; ++i) {
            slow.push_back(std::make_unique<vqtest::RawHttpClient>(listener->port()));
            slow.back()->send("GET /slow HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Line: 1\r\n");
        }
        waited = normalRequestMs(listener->port());
    }
    state.SetLabel(nameOf(state.range(0)));
    state.counters["wait_ms"] = waited;
}

void BM_MemoryForOneHugeHead(benchmark::State& state) {
    auto listener = makeListener(state.range(0));
    double grown = 0;
    int status = 0;
    for (auto _ : state) {
        bench::resetPeak();
        const double before = bench::peakMB();
        vqtest::RawHttpClient client(listener->port());
        client.send("GET /huge HTTP/1.1\r\nHost: 127.0.0.1\r\n");
        const std::string line = "X-Filler: " + std::string(kHeadLineBytes, 'v') + "\r\n";
        for (int i = 0; i < kHeadLines && !client.readable(0) && client.send(line); ++i) {
        }
        client.send("\r\n");
        status = client.receive().status;
        grown = bench::peakMB() - before;
    }
    state.SetLabel(nameOf(state.range(0)));
    state.counters["head_peak_mb"] = grown;
    state.counters["status"] = status;
}

}  // namespace

BENCHMARK(BM_NormalRequestUnderSlowClients)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryForOneHugeHead)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
