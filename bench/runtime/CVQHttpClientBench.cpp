// The queued HTTP client against libcurl's multi interface on the same loopback server.
// BM_ThousandRequests: 1,000 small GETs through the client with 4 workers, and the same 1,000 through one
// multi handle limited to 4 connections, taken in turn; `speed_vs_multi` is our requests per second over
// the multi handle's (the aim is at least 0.8). Replies are counted once their callback ran on the UI
// thread, which the benchmark pumps frame by frame as the program's main loop would.
// BM_IdleQueueToCallback: the median time from queueing one request on an idle client to its callback.
#include "runtime/CVQHttpClient.h"

#include "bench/AlternatingRounds.h"
#include "testing/EngineHarness.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kRequests = 1000;
constexpr int kWorkers = 4;

size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

// A bare loopback server that answers at once.
class LoopbackServer {
public:
    LoopbackServer() {
        server_.set_tcp_nodelay(true);
        server_.set_keep_alive_max_count(1000000);
        server_.Get("/ping", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"result":0,"msg":"ok","data":{"n":1}})", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        listener_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~LoopbackServer() {
        server_.stop();
        listener_.join();
    }
    int port() const { return port_; }

private:
    httplib::Server server_;
    std::thread listener_;
    int port_ = 0;
};

class Counter : public cocos2d::CCObject {
public:
    void onReply(int status, vqHttpResponse*, void*) {
        ++answered;
        if (status != 200)
            ++failed;
    }
    int answered = 0;
    int failed = 0;
};

// A started client and the engine whose frames deliver its replies.
class ClientRig {
public:
    explicit ClientRig(int port) : client_(CVQHttpClient::create()) {
        client_->retain();
        client_->Start("127.0.0.1", nullptr, port, kWorkers);
    }
    ~ClientRig() {
        client_->CancelRequestsOf(nullptr);
        client_->Stop();
        client_->WaitForWorkers();
        client_->release();
    }
    // Queues count requests and runs frames until every callback ran; false when one failed.
    bool run(int count) {
        Counter counter;
        for (int i = 0; i < count; ++i) {
            client_->Request("/ping?uid=1", &counter, httpresponse_selector(Counter::onReply), nullptr);
        }
        while (counter.answered < count)
            harness_.step();
        return counter.failed == 0;
    }

private:
    vqtest::EngineHarness harness_;
    CVQHttpClient* client_;
};

// The same requests through one multi handle with at most kWorkers connections.
bool runMulti(CURLM* multi, const std::string& url, int count) {
    std::vector<CURL*> handles;
    for (int i = 0; i < count; ++i) {
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_multi_add_handle(multi, easy);
        handles.push_back(easy);
    }
    int running = 0;
    do {
        curl_multi_perform(multi, &running);
        if (running > 0)
            curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    } while (running > 0);
    bool ok = true;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE && message->data.result != CURLE_OK)
            ok = false;
    }
    for (CURL* easy : handles) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
    return ok;
}

void BM_ThousandRequests(benchmark::State& state) {
    LoopbackServer server;
    ClientRig rig(server.port());
    CURLM* multi = curl_multi_init();
    curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, static_cast<long>(kWorkers));
    std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/ping?uid=1";

    auto ours = [&] {
        if (!rig.run(kRequests))
            state.SkipWithError("a client request failed");
    };
    auto theirs = [&] {
        if (!runMulti(multi, url, kRequests))
            state.SkipWithError("a multi request failed");
    };
    bench::RoundMedians rounds = bench::runAlternatingRounds(state, ours, theirs);
    state.counters["ours_req_per_s"] = kRequests / rounds.ours;
    state.counters["multi_req_per_s"] = kRequests / rounds.theirs;
    state.counters["speed_vs_multi"] = rounds.speedup;
    curl_multi_cleanup(multi);
}
BENCHMARK(BM_ThousandRequests)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_IdleQueueToCallback(benchmark::State& state) {
    LoopbackServer server;
    ClientRig rig(server.port());
    std::vector<double> micros;
    for (auto _ : state) {
        micros.push_back(bench::secondsOf([&] {
                             if (!rig.run(1))
                                 state.SkipWithError("the request failed");
                         }) *
                         1e6);
    }
    state.counters["median_us"] = bench::median(micros);
}
BENCHMARK(BM_IdleQueueToCallback)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
