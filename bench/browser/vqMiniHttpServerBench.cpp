// The local web-app server serving a web-app package on loopback against cpp-httplib in the same run:
// 10,000 GETs of 1-20 KB files, one connection each as its replies close, against httplib's own static
// mount of the same folder; and a 50 MB file read in 1 MB ranges against httplib serving that file the way
// it serves large files, a content provider that reads only the range asked for (its static mount reads
// the whole file for every range).

#include "bench/AlternatingRounds.h"
#include "browser/server/vqMiniHttpServer.h"
#include "testing/EngineHarness.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kSmallFiles = 200;
constexpr int kGets = 10000;
constexpr int64_t kLargeBytes = 50LL << 20;
constexpr int64_t kRangeBytes = 1LL << 20;
constexpr int kRounds = 5;

size_t countBytes(char*, size_t size, size_t count, void* total) {
    *static_cast<int64_t*>(total) += static_cast<int64_t>(size * count);
    return size * count;
}

// A package folder of small pages and scripts and one large media file.
struct Package {
    Package() {
        const fs::path folder = harness.home().root() / "package";
        fs::create_directories(folder);
        for (int i = 0; i < kSmallFiles; ++i) {
            std::ofstream(folder / ("f" + std::to_string(i) + ".js")) << std::string(1024 + (i * 97) % (19 * 1024), 'x');
        }
        std::ofstream large(folder / "large.mp4", std::ios::binary);
        const std::string block(kRangeBytes, 'v');
        for (int64_t written = 0; written < kLargeBytes; written += kRangeBytes)
            large << block;
        path = folder.string();
    }
    vqtest::EngineHarness harness;
    std::string path;
};

// GETs of the small files, each on a new connection; the bytes received.
int64_t getSmallFiles(const std::string& base, const std::string& suffix) {
    CURL* curl = curl_easy_init();
    int64_t total = 0;
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, countBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &total);
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    for (int i = 0; i < kGets; ++i) {
        const std::string url = base + "/f" + std::to_string(i % kSmallFiles) + ".js" + suffix;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_perform(curl);
    }
    curl_easy_cleanup(curl);
    return total;
}

int64_t getLargeInRanges(const std::string& base, const std::string& suffix) {
    CURL* curl = curl_easy_init();
    int64_t total = 0;
    const std::string url = base + "/large.mp4" + suffix;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, countBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &total);
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    for (int64_t from = 0; from < kLargeBytes; from += kRangeBytes) {
        const std::string range = std::to_string(from) + "-" + std::to_string(from + kRangeBytes - 1);
        curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str());
        curl_easy_perform(curl);
    }
    curl_easy_cleanup(curl);
    return total;
}

// Serves one file through a content provider: httplib answers a range by asking only for its bytes.
void serveStreamed(httplib::Server& server, const std::string& route, const std::string& path) {
    server.Get(route, [path](const httplib::Request&, httplib::Response& res) {
        auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
        res.set_content_provider(static_cast<size_t>(fs::file_size(path)), "video/mp4",
                                 [file](size_t offset, size_t length, httplib::DataSink& sink) {
                                     std::vector<char> block(std::min<size_t>(length, 256 * 1024));
                                     file->seekg(static_cast<std::streamoff>(offset));
                                     file->read(block.data(), static_cast<std::streamsize>(block.size()));
                                     return file->gcount() > 0 &&
                                            sink.write(block.data(), static_cast<size_t>(file->gcount()));
                                 });
    });
}

// Both servers on the same folder: ours mapped as a web app; httplib's plain static mount, and httplib
// streaming the large file.
struct Servers {
    explicit Servers(const std::string& folder) {
        ours = new vqMiniHttpServer();
        ours->Handler().AddPathMapping("/reactapp/1/", folder + "/");
        ours->StartWithRoot(vqLocalServerPlaces());
        oursBase = ours->GetBaseUrl().empty() && ours->GetPort(5000) <= 0 ? "" : ours->GetBaseUrl() + "/reactapp/1";
        token = "?_vqtoken=" + ours->GetToken();
        plain.set_mount_point("/", folder);
        plain.set_keep_alive_max_count(1);
        const int port = plain.bind_to_any_port("127.0.0.1");
        plainBase = "http://127.0.0.1:" + std::to_string(port);
        listener = std::thread([this] { plain.listen_after_bind(); });
        serveStreamed(streaming, "/large.mp4", folder + "/large.mp4");
        streaming.set_keep_alive_max_count(1);
        const int streamingPort = streaming.bind_to_any_port("127.0.0.1");
        streamingBase = "http://127.0.0.1:" + std::to_string(streamingPort);
        streamingListener = std::thread([this] { streaming.listen_after_bind(); });
        while (!plain.is_running() || !streaming.is_running())
            std::this_thread::yield();
    }
    ~Servers() {
        plain.stop();
        listener.join();
        streaming.stop();
        streamingListener.join();
        ours->StopAndWait(5000);
        ours->release();
    }
    vqMiniHttpServer* ours = nullptr;
    std::string oursBase, token, plainBase, streamingBase;
    httplib::Server plain;
    std::thread listener;
    httplib::Server streaming;
    std::thread streamingListener;
};

void BM_SmallFileGets(benchmark::State& state) {
    Package package;
    Servers servers(package.path);
    int64_t oursBytes = 0, plainBytes = 0;
    const bench::RoundMedians rounds = bench::runAlternatingRounds(
        state, [&] { oursBytes = getSmallFiles(servers.oursBase, servers.token); },
        [&] { plainBytes = getSmallFiles(servers.plainBase, ""); });
    if (oursBytes == 0 || oursBytes != plainBytes)
        state.SkipWithError("the servers did not serve the same bytes");
    state.counters["ours_req_per_s"] = kGets / rounds.ours;
    state.counters["plain_req_per_s"] = kGets / rounds.theirs;
    state.counters["x_plain"] = rounds.speedup;
}
BENCHMARK(BM_SmallFileGets)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

void BM_LargeFileRanges(benchmark::State& state) {
    Package package;
    Servers servers(package.path);
    int64_t oursBytes = 0, plainBytes = 0;
    const bench::RoundMedians rounds = bench::runAlternatingRounds(
        state, [&] { oursBytes = getLargeInRanges(servers.oursBase, servers.token); },
        [&] { plainBytes = getLargeInRanges(servers.streamingBase, ""); });
    if (oursBytes != kLargeBytes || plainBytes != kLargeBytes)
        state.SkipWithError("a range reply was short");
    state.counters["ours_MB_per_s"] = kLargeBytes / 1048576.0 / rounds.ours;
    state.counters["streaming_MB_per_s"] = kLargeBytes / 1048576.0 / rounds.theirs;
    state.counters["x_streaming"] = rounds.speedup;
}
BENCHMARK(BM_LargeFileRanges)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
