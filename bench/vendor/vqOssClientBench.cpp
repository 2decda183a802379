// The object-storage client against Debian's curl program, on the same loopback store in the same run.
//
// BM_Upload100MB: a 100 MB file through vqOssClient's multipart upload (parts of 409600 bytes on 5 threads,
// signed) against one `curl -T` PUT of the same file. Rounds alternate which goes first. `ours_MBps` and
// `curl_MBps` are the medians; `speed_vs_curl` is ours over curl's.
#include "vendor/oss/vqOssClient.h"

#include "bench/AlternatingRounds.h"
#include "testing/FakeObjectStore.h"
#include "testing/TempHome.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr size_t kMB = 1 << 20;

void BM_Upload100MB(benchmark::State& state) {
    vqtest::TempHome home;
    vqtest::FakeObjectStore store("bench-id", "bench-secret", "bench-token");
    store.acceptUnsigned();
    std::filesystem::path file = home.root() / "upload.bin";
    {
        std::ofstream out(file, std::ios::binary);
        std::string block(kMB, 'u');
        for (int i = 0; i < 100; ++i)
            out << block;
    }
    vqOssClient client(vqOssCredentials{store.endpoint(), "bench-id", "bench-secret", "bench-token"});
    client.SetResolveList(store.resolveList({"bench"}));
    vqOssUploadRequest request;
    request.bucket = "bench";
    request.key = "ours.bin";
    request.localPath = file.string();
    std::string port = store.endpoint().substr(store.endpoint().rfind(':') + 1);
    std::string curl = "curl -s -o /dev/null -T '" + file.string() + "' --resolve bench.oss.test:" + port +
                       ":127.0.0.1 " + "http://bench.oss.test:" + port + "/curl.bin";
    bool ok = true;
    auto medians = bench::runAlternatingRounds(
        state,
        [&] {
            vqOssError error;
            ok = client.UploadObject(request, &error) && ok;
        },
        [&] { ok = std::system(curl.c_str()) == 0 && ok; });
    if (!ok || store.object("bench", "ours.bin").value_or("").size() != 100 * kMB) {
        state.SkipWithError("an upload failed (is the curl program installed?)");
        return;
    }
    state.counters["ours_MBps"] = 100 / medians.ours;
    state.counters["curl_MBps"] = 100 / medians.theirs;
    state.counters["speed_vs_curl"] = medians.theirs / medians.ours;
}
BENCHMARK(BM_Upload100MB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
