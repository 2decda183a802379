// The cache page's folder walk over 50,000 files in 2,000 folders, beside nftw summing the same sizes in
// the same run. `times_nftw` is the median of ours over nftw's: the aim is at most 1.5, the price of never
// following a link, staying on one filesystem and counting each file once.
#include "bench/AlternatingRounds.h"
#include "features/mysetup/storage/CCheckSizeThread.h"

#include <benchmark/benchmark.h>
#include <ftw.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kFolders = 2000;
constexpr int kFilesPerFolder = 25;

uint64_t g_nftwBytes = 0;

int addFile(const char*, const struct stat* info, int kind, struct FTW*) {
    if (kind == FTW_F)
        g_nftwBytes += static_cast<uint64_t>(info->st_size);
    return 0;
}

// A tree of kFolders folders, ten to a parent, each with kFilesPerFolder files of a few hundred bytes;
// removed when the program ends.
struct Tree {
    Tree();
    ~Tree() { fs::remove_all(root); }
    fs::path root;
};

Tree::Tree() {
    char pattern[] = "/tmp/vq-folder-bench-XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    root = pattern;
    for (int folder = 0; folder < kFolders; ++folder) {
        fs::path path = root;
        for (int level = folder; level > 0; level /= 10)
            path /= "d" + std::to_string(level % 10);
        path /= "f" + std::to_string(folder);
        fs::create_directories(path);
        for (int file = 0; file < kFilesPerFolder; ++file)
            std::ofstream(path / ("p" + std::to_string(file) + ".bin")) << std::string(100 + file * 7, 'x');
    }
}

void BM_FolderWalkAgainstNftw(benchmark::State& state) {
    static const Tree tree;
    const fs::path& root = tree.root;
    uint64_t ours = 0;
    const bench::RoundMedians medians = bench::runAlternatingRounds(
        state, [&] { ours = CCheckSizeThread::GetFolderSize(root.string()); },
        [&] {
            g_nftwBytes = 0;
            nftw(root.c_str(), addFile, 64, FTW_PHYS | FTW_MOUNT);
        });
    if (ours != g_nftwBytes)
        state.SkipWithError("the two walks counted different sizes");
    state.counters["times_nftw"] = 1 / medians.speedup;
    state.counters["nftw_ms"] = medians.theirs * 1000;
}
BENCHMARK(BM_FolderWalkAgainstNftw)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
