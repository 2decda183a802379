// The download cache against Debian's curl program, on the same loopback server in the same run.
//
// BM_Download200MB: a 200 MB file through a download task (HEAD, GET into the partial file, then moved to
// its target), a frame every millisecond on the UI thread, against `curl -s -o` of the same URL. Rounds
// alternate which goes first. `ours_MBps` and `curl_MBps` are the medians; `speed_vs_curl` is ours over
// curl's (goal: at least 0.8). `peak_growth_MB_50` and `peak_growth_MB_200` are how far the process's peak
// resident memory rose while the cache fetched a 50 MB and a 200 MB file: it must not follow the size.
#include "runtime/CBackgroundThread.h"
#include "runtime/CDownloadTask.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqDownloadCache.h"
#include "runtime/vqResourcePlaceServices.h"
#include "testing/ScopedAppServices.h"

#include "bench/AlternatingRounds.h"
#include "bench/PeakMemory.h"
#include "testing/EngineHarness.h"
#include "testing/FakeApp.h"
#include "testing/ScopedService.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr int64_t kMB = 1 << 20;

// Serves /file/<megabytes> from a generator, so the server holds no copy of the file.
class GeneratingServer {
public:
    GeneratingServer() {
        server_.set_tcp_nodelay(true);
        server_.Get(R"(/file/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            size_t size = static_cast<size_t>(std::stoll(req.matches[1])) * kMB;
            res.set_header("ETag", "\"bench\"");
            res.set_content_provider(size, "application/octet-stream",
                                     [](size_t offset, size_t length, httplib::DataSink& sink) {
                                         static const std::string block(64 * 1024, 'x');
                                         size_t count = std::min(length, block.size());
                                         sink.write(block.data(), count);
                                         (void)offset;
                                         return true;
                                     });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        listener_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~GeneratingServer() {
        server_.stop();
        listener_.join();
    }
    std::string url(int megabytes) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/file/" + std::to_string(megabytes);
    }

private:
    httplib::Server server_;
    std::thread listener_;
    int port_ = 0;
};

class BenchApp : public vqtest::FakeApp, public vqAppFolderServices, public vqResourcePlaceServices {
public:
    std::string GetUserTmpDir() override { return tmpDir; }
    bool LocateDownload(const std::string& reference, const std::string&, int,
                        vqDownloadPlace* place) override {
        place->url = reference;
        place->localPath = tmpDir + "unused";
        return true;
    }
    std::string tmpDir;
};

class Rig {
public:
    Rig() : registered(&app) {
        app.tmpDir = (harness.home().root() / "tmp").string() + "/";
        CBackgroundThread::CreateBackgroundThread(std::make_unique<vqDownloadCache>(), nullptr);
    }
    ~Rig() { CBackgroundThread::DestroyBackgroundThread(); }

    // True when the file arrived whole.
    bool download(const std::string& url, const fs::path& target, int64_t size) {
        fs::remove(target);
        auto* task = new CDownloadTask();
        task->Init(url.c_str());
        task->SetLocalPath(target.string());
        task->Start();
        // The engine sleeps between frames until something is posted to it; a spinning loop here would
        // take a core from the transfer on a loaded machine.
        while (task->GetState() != CBackgroundTask::kDone && task->GetState() != CBackgroundTask::kFailed) {
            harness.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        bool whole = task->GetState() == CBackgroundTask::kDone &&
                     fs::file_size(target) == static_cast<uintmax_t>(size);
        task->release();
        harness.step();
        return whole;
    }
    fs::path folder() { return harness.home().root(); }

private:
    vqtest::EngineHarness harness;
    BenchApp app;
    vqtest::ScopedAppServices registered;
};

bool curlDownload(const std::string& url, const fs::path& target) {
    fs::remove(target);
    std::string command = "curl -s -o '" + target.string() + "' '" + url + "'";
    return std::system(command.c_str()) == 0;
}

void BM_Download200MB(benchmark::State& state) {
    GeneratingServer server;
    Rig rig;
    fs::path ours = rig.folder() / "ours.bin";
    fs::path theirs = rig.folder() / "curl.bin";
    bool ok = true;
    auto medians = bench::runAlternatingRounds(
        state, [&] { ok = rig.download(server.url(200), ours, 200 * kMB) && ok; },
        [&] { ok = curlDownload(server.url(200), theirs) && ok; });
    if (!ok) {
        state.SkipWithError("a download failed (is the curl program installed?)");
        return;
    }
    state.counters["ours_MBps"] = 200 / medians.ours;
    state.counters["curl_MBps"] = 200 / medians.theirs;
    state.counters["speed_vs_curl"] = medians.theirs / medians.ours;

    for (int megabytes : {50, 200}) {
        bench::resetPeak();
        double before = bench::peakMB();
        rig.download(server.url(megabytes), ours, megabytes * kMB);
        state.counters["peak_growth_MB_" + std::to_string(megabytes)] = bench::peakMB() - before;
    }
}
BENCHMARK(BM_Download200MB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
