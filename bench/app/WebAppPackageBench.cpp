// Opening a 20 MB web-app package as a tile tap does (the digest check, a fresh folder, the unpack, the main
// page renamed, the page address) beside what the sha1sum and unzip programs take for the same file in the
// same run. ratio = ours / theirs (aim: 1.2 or below).
#include "app/public/CResourceRef.h"
#include "app/public/CAppInfo.h"
#include "app/shell/vqWebAppPackage.h"
#include "app/start/CDirMng.h"
#include "base/vqDigest.h"
#include "bench/AlternatingRounds.h"
#include "os/Process.h"
#include "testing/ZipArchive.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

// Packs one archive, puts a copy where the app record's package name leads, and times two ways of
// opening that copy in alternating rounds. One side goes through vqWebAppPackage::Install in this
// process; the other starts two child programs and renames the page itself. The fixture is built
// once, on first use, and both sides read the same file. Failures travel as flags: ready from the
// set-up, opened and unpacked from the rounds, and each ends in a skipped result.
constexpr int kFiles = 125;
constexpr size_t kFileBytes = 160 * 1024;  // pictures and scripts that do not shrink much: 20 MB in all

// Runs a program with its output thrown away and waits for it.
bool run(const std::string& program, const std::vector<std::string>& args) {
    int output = -1;
    std::string error;
    const pid_t pid = os::Process::spawnWithOutput(program, args, &output, &error);
    if (pid < 0)
        return false;
    // The output is read to its end before the wait: a child that filled its pipe would block in
    // its write and never exit.
    char chunk[4096];
    while (::read(output, chunk, sizeof(chunk)) > 0) {
    }
    ::close(output);
    return os::Process::waitForExitStatus(pid) == 0;
}

struct PackageFixture {
    fs::path root;
    std::unique_ptr<CDirMng> folders;
    CAppInfo* record = nullptr;
    std::string package;
    std::string share;
    // Becomes true only at the constructor's last step. An early return leaves it false and record
    // null, which is why the destructor tests record.
    bool ready = false;

    PackageFixture() {
        char pattern[] = "/tmp/vq-webapp-bench-XXXXXX";
        // mkdtemp writes the chosen name over the X characters, so the pattern has to be a
        // writable array.
        root = ::mkdtemp(pattern);
        folders = std::make_unique<CDirMng>(root.string(), "vqbench");
        folders->Init();
        share = folders->GetShare();
        vqtest::ZipEntries entries = {{"index.html", "<html><script src=\"js/app0.js\"></script></html>"}};
        // The fixed seed gives the same bytes in each run, 125 × 163,840 = 20,480,000 of them, and
        // random bytes hardly compress.
        std::mt19937 random(31);
        for (int i = 0; i < kFiles; ++i) {
            std::string bytes(kFileBytes, '\0');
            for (char& c : bytes)
                c = static_cast<char>(random());
            entries.emplace_back("assets/part" + std::to_string(i) + ".bin", std::move(bytes));
        }
        const std::string zip = (root / "package.zip").string();
        // Room for the 40 hex digits of a SHA-1 and the closing zero.
        char digest[41] = {};
        if (!vqtest::WriteZipArchive(zip, entries) || !vq_sha1_file_hex(zip.c_str(), digest))
            return;
        record = CAppInfo::create();
        // The fixture holds its own reference while it lives; the destructor gives it back.
        record->retain();
        record->m_nAppId = 1166;
        record->SetURIs("vqshell://app/bench/notes?x=1", nullptr);
        record->m_nReactWeb = 1;
        record->m_strReactMD5 = digest;
        package = CResourceRef(record->GetPackageResName().c_str()).GetCachePath(0);
        std::error_code error;
        fs::create_directories(fs::path(package).parent_path(), error);
        // copy_file creates no folders, hence the step before it. It also sets error anew, so a
        // folder that could not be made shows up here as a failed copy.
        fs::copy_file(zip, package, fs::copy_options::overwrite_existing, error);
        ready = !error;
    }
    ~PackageFixture() {
        if (record)
            record->release();
        std::error_code error;
        fs::remove_all(root, error);
    }
};

PackageFixture& fixture() {
    static PackageFixture shared;
    return shared;
}

void BM_OpenWebAppPackage(benchmark::State& state) {
    PackageFixture& f = fixture();
    if (!f.ready) {
        state.SkipWithError("the package could not be made");
        return;
    }
    const std::string theirFolder = (f.root / "unzipped").string();
    bool opened = true;
    bool unpacked = true;
    const bench::RoundMedians medians = bench::runAlternatingRounds(
        state,
        [&] {
            // After one failed round the && skips Install in the later ones. Their times mean
            // nothing then, and the check after the rounds reports the error.
            opened = opened && vqWebAppPackage::Install(*f.record, f.share, "app/bench/notes", "x=1").outcome ==
                                   vqWebAppPackage::Outcome::kOpened;
        },
        [&] {
            std::error_code error;
            // Clearing the last round's folder is part of their timed work, so unzip starts
            // without old files each time.
            fs::remove_all(theirFolder, error);
            unpacked = unpacked && run("sha1sum", {f.package}) &&
                       run("unzip", {"-q", "-o", f.package, "-d", theirFolder});
            fs::rename(fs::path(theirFolder) / "index.html", fs::path(theirFolder) / "main.html", error);
        });
    if (!opened || !unpacked)
        state.SkipWithError("a round failed");
    state.counters["ours_ms"] = medians.ours * 1000;
    state.counters["theirs_ms"] = medians.theirs * 1000;
    state.counters["ratio"] = medians.ours / medians.theirs;
}
BENCHMARK(BM_OpenWebAppPackage)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
