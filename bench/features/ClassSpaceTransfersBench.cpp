// The class space's "transfer.json" of 5,000 download records (100 folder downloads of 40 files and 1,000
// single files) and 500 uploads: read and matched to their folders, then 2,000 state changes each
// rewriting the whole document through a temporary file and a rename, as the transfer manager saves it;
// beside parsing and writing the same document with vqJson alone the same number of times, in the same
// run. `ours_ms` and `json_ms` are medians of one round each; `json_over_ours` above 1 means ours is
// faster (the aim is at least 1/1.5). The manager's own finding of records is linear: a state change
// scans at most the 5,500 records once, which is small beside rewriting a document of this size, so the
// writes dominate.
#include "features/classspace/vqClassSpaceTransferFile.h"

#include "base/vqJson.h"
#include "bench/AlternatingRounds.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 40;
constexpr int kSingles = 1000;
constexpr int kUploads = 500;
constexpr int kChanges = 2000;

vqClassSpaceTransferFile::Contents makeContents() {
    vqClassSpaceTransferFile::Contents contents;
    for (int f = 0; f < kFolders; ++f) {
        auto folder = std::make_unique<CClassSpaceFolderDownloadInfo>();
        folder->zoneId = 601;
        folder->folderId = 1000 + f;
        folder->fileName = "Folder " + std::to_string(f);
        folder->fileDir = "601/";
        folder->state = kTransferPaused;
        contents.folders.push_back(std::move(folder));
        for (int i = 0; i < kFilesPerFolder; ++i) {
            auto file = std::make_unique<CClassSpaceDownloadInfo>();
            file->zoneId = 601;
            file->folderId = 1000 + f;
            file->folderTaskId = 1000 + f;
            file->fileId = "res" + std::to_string(f * kFilesPerFolder + i);
            file->fileName = "Sheet " + std::to_string(i) + ".pdf";
            file->fileDir = "601/Folder " + std::to_string(f) + "/";
            file->fileSize = 123456 + i;
            file->state = kTransferPaused;
            contents.downloads.push_back(std::move(file));
        }
    }
    for (int i = 0; i < kSingles; ++i) {
        auto file = std::make_unique<CClassSpaceDownloadInfo>();
        file->zoneId = 601;
        file->fileId = "single" + std::to_string(i);
        file->fileName = "Notes " + std::to_string(i) + ".doc";
        file->fileDir = "601/";
        file->state = kTransferFinished;
        contents.downloads.push_back(std::move(file));
    }
    for (int i = 0; i < kUploads; ++i) {
        auto upload = std::make_unique<CClassSpaceUploadInfo>();
        upload->zoneId = 601;
        upload->fileId = "0123456789abcdef0123456789abcdef" + std::to_string(i);
        upload->fileName = "Photo " + std::to_string(i) + ".jpg";
        upload->fileDir = "601/";
        upload->state = kTransferFinished;
        contents.uploads.push_back(std::move(upload));
    }
    return contents;
}

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_TransferFile(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vq-bench-transfers";
    std::filesystem::create_directories(folder);
    const std::string ours = (folder / "transfer.json").string();
    const std::string theirs = (folder / "plain.json").string();
    vqClassSpaceTransferFile::Write(ours, makeContents());
    const std::string text = readAll(ours);
    const bench::RoundMedians medians = bench::runAlternatingRounds(
        state,
        [&] {
            vqClassSpaceTransferFile::Contents contents;
            vqClassSpaceTransferFile::Parse(text.c_str(), &contents);
            for (auto& record : contents.folders) {
                for (auto& file : contents.downloads) {
                    if (file->zoneId == record->zoneId && file->folderTaskId == record->folderId)
                        record->files.push_back(file.get());
                }
            }
            for (int i = 0; i < kChanges; ++i) {
                contents.downloads[static_cast<size_t>(i) % contents.downloads.size()]->state = i % 3 - 1;
                vqClassSpaceTransferFile::Write(ours, contents);
            }
        },
        [&] {
            vqJson document;
            document.parse(text.c_str());
            for (int i = 0; i < kChanges; ++i)
                document.saveToFile(theirs.c_str());
        });
    state.counters["ours_ms"] = medians.ours * 1000;
    state.counters["json_ms"] = medians.theirs * 1000;
    state.counters["json_over_ours"] = medians.speedup;
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_TransferFile)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
