// Small GET requests over one kept-alive loopback connection: vqHttpConnect against a bare, reused libcurl
// easy handle doing the same requests, taken in turn. `speed_vs_curl` is our requests per second over
// libcurl's (the aim is at least 0.95).
#include "base/vqHttpConnect.h"

#include "bench/AlternatingRounds.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sched.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kRequestsPerRound = 10;

size_t keep(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

void BM_SmallGets(benchmark::State& state) {
    // Client and server threads share one core, so neither connection's server thread gets a faster
    // core than the other's and the difference left is the clients' own work.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);

    // A bare loopback server that answers at once, so the clients' own cost shows.
    httplib::Server server;
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(1000000);
    server.Get("/ping", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"result":0,"msg":"ok","data":{"n":1}})", "application/json");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread listener([&server] { server.listen_after_bind(); });
    std::string url = "http://127.0.0.1:" + std::to_string(port) + "/ping?uid=1";

    vqHttpConnect connect;
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Like ours, the peer keeps each reply's header block and body, as any client that hands a reply on does.
    std::string headers;
    std::string body;
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, keep);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keep);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // The same requests as ours: each of ours says "Connection: keep-alive" (its keep-alive flag is on by
    // default) and has a total time limit.
    curl_slist* keepAlive = curl_slist_append(nullptr, "Connection: keep-alive");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, keepAlive);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(connect.timeout));

    auto ours = [&] {
        for (int i = 0; i < kRequestsPerRound; ++i) {
            vqHttpRequest request;
            request.setUrl(url.c_str());
            if (!connect.sendReq(&request) || connect.status != 200) {
                state.SkipWithError("vqHttpConnect request failed");
            }
        }
    };
    auto theirs = [&] {
        for (int i = 0; i < kRequestsPerRound; ++i) {
            headers.clear();
            body.clear();
            long status = 0;
            if (curl_easy_perform(easy) != CURLE_OK ||
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200) {
                state.SkipWithError("libcurl request failed");
            }
        }
    };
    // The machine is shared: short rounds taken in turn keep a burst of outside load from deciding.
    bench::RoundMedians rounds = bench::runAlternatingRounds(state, ours, theirs);
    state.counters["ours_req_per_s"] = kRequestsPerRound / rounds.ours;
    state.counters["curl_req_per_s"] = kRequestsPerRound / rounds.theirs;
    state.counters["speed_vs_curl"] = rounds.speedup;
    curl_easy_cleanup(easy);
    curl_slist_free_all(keepAlive);
    connect.close();
    server.stop();
    listener.join();
}
BENCHMARK(BM_SmallGets)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
