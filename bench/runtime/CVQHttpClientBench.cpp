// The queued HTTP client against a plain libcurl multi loop, on the same loopback server and the same cores.
//
// BM_ThousandRequests/cores/paced: 1,000 small GETs through the client with 4 workers, and the same 1,000
// through one libcurl multi handle on its own thread that keeps 4 reused easy handles in flight. Both read
// every reply's JSON off the UI thread and hand it to the UI thread through the director's cross-thread
// queue, and a reply counts once a frame on the UI thread has taken it. Both run pinned to the same
// `cores` cores (the loopback server runs outside them); with paced=1 the UI thread runs 60 frames a
// second as the program does, with paced=0 frames back to back. `speed_vs_loop` is our requests per
// second over the loop's (goal: at least 0.9); `_switches_per_req` counts the process's context switches
// per request of each.
//
// BM_ReplyBurst: 200 replies of 100 KB of JSON queued at once, frames at 60 a second. The longest frame of
// the UI thread while they arrive, ours against the way replies were delivered before (all waiting replies
// in one frame, each parsed there). `ours_vs_goal` is our longest frame over the 8 ms goal (at most 1); the
// `_burst_ms` figures are the time from queueing the burst to its last callback.
//
// BM_IdleQueueToCallback: the median time from queueing one request on an idle client to its callback.
#include "runtime/CVQHttpClient.h"

#include "base/vqClock.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "bench/AlternatingRounds.h"
#include "engine/core/CCDirector.h"
#include "testing/EngineHarness.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kRequests = 1000;
constexpr int kWorkers = 4;
constexpr int kBurst = 200;
constexpr double kFrameGoalMs = 8;
constexpr auto kFramePeriod = std::chrono::microseconds(16667);

std::string bigJson() {
    std::string text = R"({"result":0,"msg":"ok","data":[)";
    for (int i = 0; text.size() < 100 * 1024; ++i) {
        std::string n = std::to_string(i);
        text.append(i > 0 ? "," : "").append(R"({"id":)").append(n).append(R"(,"name":"item )").append(n);
        text.append(R"(","score":)")
            .append(std::to_string(i * 7 % 100))
            .append(R"(,"tags":["a","b"],"done":false})");
    }
    return text + "]}";
}

// A bare loopback server that answers at once.
class LoopbackServer {
public:
    LoopbackServer() : big_(bigJson()) {
        server_.set_tcp_nodelay(true);
        server_.set_keep_alive_max_count(1000000);
        server_.Get("/ping", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"result":0,"msg":"ok","data":{"n":1}})", "application/json");
        });
        server_.Get("/big", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(big_, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        listener_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~LoopbackServer() {
        server_.stop();
        listener_.join();
    }
    int port() const { return port_; }

private:
    std::string big_;
    httplib::Server server_;
    std::thread listener_;
    int port_ = 0;
};

// Pins the calling thread, and every thread it starts from then on, to the first `count` cores it may use.
class ScopedPin {
public:
    explicit ScopedPin(int count) {
        pthread_getaffinity_np(pthread_self(), sizeof before_, &before_);
        cpu_set_t pinned;
        CPU_ZERO(&pinned);
        for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&pinned) < count; ++cpu) {
            if (CPU_ISSET(cpu, &before_))
                CPU_SET(cpu, &pinned);
        }
        pthread_setaffinity_np(pthread_self(), sizeof pinned, &pinned);
    }
    ~ScopedPin() { pthread_setaffinity_np(pthread_self(), sizeof before_, &before_); }

private:
    cpu_set_t before_;
};

class Counter : public cocos2d::CCObject {
public:
    void onReply(int status, vqHttpResponse* response, void*) {
        ++answered;
        if (status != 200)
            ++failed;
        if (response && readJson) {
            vqJson* json = response->getJson();
            if (!json || json->getInt("result", -1) != 0)
                ++failed;
        }
    }
    // As replies were handled before: the body parsed on the UI thread when it is delivered.
    void onReplyParsedHere(int status, vqHttpResponse* response, void*) {
        ++answered;
        vqJson json;
        if (status != 200 || !response || !json.parse(response->body.c_str()) ||
            json.getInt("result", -1) != 0)
            ++failed;
    }
    int answered = 0;
    int failed = 0;
    bool readJson = true;
};

// Runs frames on the UI thread until done() holds, at 60 a second when paced; the longest frame in seconds.
double runFrames(vqtest::EngineHarness& harness, bool paced, const std::function<bool()>& done) {
    double longest = 0;
    auto next = std::chrono::steady_clock::now();
    for (;;) {
        longest = std::max(longest, bench::secondsOf([&] { harness.step(); }));
        if (done())
            return longest;
        if (paced) {
            next += kFramePeriod;
            std::this_thread::sleep_until(next);
        }
    }
}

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
    CVQHttpClient& client() { return *client_; }
    vqtest::EngineHarness& harness() { return harness_; }
    // Queues count requests and runs frames until every callback ran; the longest frame in seconds, or a
    // negative value when a request failed.
    double run(const char* path, int count, bool paced, SEL_HttpResponse callback = nullptr) {
        Counter counter;
        for (int i = 0; i < count; ++i) {
            client_->Request(path, &counter, callback ? callback : httpresponse_selector(Counter::onReply),
                             nullptr);
        }
        double longest = runFrames(harness_, paced, [&] { return counter.answered >= count; });
        return counter.failed == 0 ? longest : -1;
    }

private:
    vqtest::EngineHarness harness_;
    CVQHttpClient* client_;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// The fair peer: one multi handle keeping kWorkers reused easy handles in flight on its own thread, each
// reply read into a tree there and handed to the UI thread, as ours are.
class CurlLoop {
public:
    CurlLoop(const std::string& url, cocos2d::CCDirector& director) : director_(director) {
        multi_ = curl_multi_init();
        for (size_t i = 0; i < handles_.size(); ++i) {
            handles_[i] = curl_easy_init();
            curl_easy_setopt(handles_[i], CURLOPT_URL, url.c_str());
            curl_easy_setopt(handles_[i], CURLOPT_WRITEFUNCTION, collect);
            curl_easy_setopt(handles_[i], CURLOPT_WRITEDATA, &bodies_[i]);
            curl_easy_setopt(handles_[i], CURLOPT_PRIVATE, &bodies_[i]);
            curl_easy_setopt(handles_[i], CURLOPT_NOSIGNAL, 1L);
        }
    }
    ~CurlLoop() {
        for (CURL* easy : handles_)
            curl_easy_cleanup(easy);
        curl_multi_cleanup(multi_);
    }
    // Runs count GETs on a thread started here and frames until the UI thread took every reply.
    bool run(vqtest::EngineHarness& harness, int count, bool paced) {
        std::atomic<int> failed{0};
        int delivered = 0;
        std::thread loop([&] { transfer(count, &failed, &delivered); });
        runFrames(harness, paced, [&] { return delivered >= count; });
        loop.join();
        return failed == 0;
    }

private:
    void transfer(int count, std::atomic<int>* failed, int* delivered) {
        int started = 0;
        for (CURL* easy : handles_) {
            if (started < count) {
                curl_multi_add_handle(multi_, easy);
                ++started;
            }
        }
        for (int finished = 0; finished < count;) {
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
                if (message->msg != CURLMSG_DONE)
                    continue;
                CURL* easy = message->easy_handle;
                if (message->data.result != CURLE_OK)
                    ++*failed;
                std::string* body = nullptr;
                curl_easy_getinfo(easy, CURLINFO_PRIVATE, &body);
                // Read here, as our workers read theirs, so the UI thread gets the tree either way.
                auto json = std::make_shared<vqJson>();
                if (!json->parse(body->c_str()))
                    ++*failed;
                director_.runOnUIThread([json, delivered, failed] {
                    if (json->getInt("result", -1) != 0)
                        ++*failed;
                    ++*delivered;
                });
                body->clear();
                curl_multi_remove_handle(multi_, easy);
                ++finished;
                if (started < count) {
                    curl_multi_add_handle(multi_, easy);
                    ++started;
                }
            }
            if (finished < count)
                curl_multi_poll(multi_, nullptr, 0, 100, nullptr);
        }
    }

    cocos2d::CCDirector& director_;
    CURLM* multi_;
    std::array<CURL*, kWorkers> handles_{};
    std::array<std::string, kWorkers> bodies_;
};

// Context switches of the whole process (voluntary and forced) while work runs.
long switchesDuring(const std::function<void()>& work) {
    auto count = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_nvcsw + usage.ru_nivcsw;
    };
    long before = count();
    work();
    return count() - before;
}

void BM_ThousandRequests(benchmark::State& state) {
    const int cores = static_cast<int>(state.range(0));
    const bool paced = state.range(1) != 0;
    LoopbackServer server;
    ScopedPin pin(cores);
    ClientRig rig(server.port());
    CurlLoop loop("http://127.0.0.1:" + std::to_string(server.port()) + "/ping?uid=1",
                  rig.harness().director());

    long oursSwitches = 0;
    long loopSwitches = 0;
    auto ours = [&] {
        oursSwitches += switchesDuring([&] {
            if (rig.run("/ping?uid=1", kRequests, paced) < 0)
                state.SkipWithError("a client request failed");
        });
    };
    auto theirs = [&] {
        loopSwitches += switchesDuring([&] {
            if (!loop.run(rig.harness(), kRequests, paced))
                state.SkipWithError("a loop request failed");
        });
    };
    bench::RoundMedians rounds = bench::runAlternatingRounds(state, ours, theirs);
    state.counters["ours_req_per_s"] = kRequests / rounds.ours;
    state.counters["loop_req_per_s"] = kRequests / rounds.theirs;
    state.counters["speed_vs_loop"] = rounds.speedup;
    // Where one core is shared, a thread per connection pays in switches what one loop does not.
    const double requests = static_cast<double>(kRequests) * static_cast<double>(state.iterations());
    state.counters["ours_switches_per_req"] = static_cast<double>(oursSwitches) / requests;
    state.counters["loop_switches_per_req"] = static_cast<double>(loopSwitches) / requests;
}
BENCHMARK(BM_ThousandRequests)
    ->ArgNames({"cores", "paced"})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

int64_t neverSpent() {
    return 0;
}

void BM_ReplyBurst(benchmark::State& state) {
    LoopbackServer server;
    ClientRig rig(server.port());
    std::vector<double> ours;
    std::vector<double> before;
    std::vector<double> oursTotal;
    std::vector<double> beforeTotal;
    for (auto _ : state) {
        // The budget's own clock against one that never moves: every waiting reply in one frame.
        for (bool budgeted : {ours.size() % 2 == 0, ours.size() % 2 != 0}) {
            rig.client().SetDeliveryClock(budgeted ? vq_now_microseconds : neverSpent);
            SEL_HttpResponse callback = budgeted ? httpresponse_selector(Counter::onReply)
                                                 : httpresponse_selector(Counter::onReplyParsedHere);
            double longest = 0;
            double total = bench::secondsOf([&] { longest = rig.run("/big", kBurst, true, callback); });
            if (longest < 0)
                state.SkipWithError("a burst request failed");
            (budgeted ? ours : before).push_back(longest * 1e3);
            (budgeted ? oursTotal : beforeTotal).push_back(total * 1e3);
        }
    }
    state.counters["ours_longest_frame_ms"] = bench::median(ours);
    state.counters["before_longest_frame_ms"] = bench::median(before);
    state.counters["goal_ms"] = kFrameGoalMs;
    state.counters["ours_vs_goal"] = bench::median(ours) / kFrameGoalMs;
    state.counters["before_vs_ours"] = bench::median(before) / bench::median(ours);
    state.counters["ours_burst_ms"] = bench::median(oursTotal);
    state.counters["before_burst_ms"] = bench::median(beforeTotal);
}
BENCHMARK(BM_ReplyBurst)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_IdleQueueToCallback(benchmark::State& state) {
    LoopbackServer server;
    ClientRig rig(server.port());
    std::vector<double> micros;
    for (auto _ : state) {
        micros.push_back(bench::secondsOf([&] {
                             if (rig.run("/ping?uid=1", 1, false) < 0)
                                 state.SkipWithError("the request failed");
                         }) *
                         1e6);
    }
    state.counters["median_us"] = bench::median(micros);
}
BENCHMARK(BM_IdleQueueToCallback)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
