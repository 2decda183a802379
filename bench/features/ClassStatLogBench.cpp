// The lesson statistics of a busy lesson, beside the bare paths underneath, in the same run:
//
// BM_OwnerAdds: 10,000 records added in the owner process (the lesson's defaults, the file line, a copy
// for each pupil of the flowers and picks among them) beside writing the lines our file then holds with
// fwrite; each round starts without an earlier round's file or lesson, and `ours_over_bare_made_lines`
// keeps the older comparison with the lines of the records as made (no defaults, no copies).
// BM_SharedLines: 10,000 lines a second process passes through the shared block, drained by the owner in
// its once-a-second turn and handled a share of each frame, beside the same lines through a pipe between
// two processes.
//
// Rounds rotate which goes first; `ours_ms` and `bare_ms` are medians (thread CPU time for the owner's
// adds, wall time for the two processes), `records_per_s` ours, `ours_over_bare`
// the median of our time over the bare one (the aim is at most 3), `drain_ms_max` the longest frame (thread
// CPU time, as the machine is shared) of the owner's drain (the UI thread's turn; the aim is at most 2 ms).
#include "bench/AlternatingRounds.h"
#include "engine/core/CCAutoreleasePool.h"
#include "features/classroom/logs/CCTLogKinds.h"
#include "features/classroom/logs/CCTStatLog.h"
#include "features/classroom/logs/CCTStatLogKinds.h"
#include "os/SharedLineBlock.h"
#include "testing/EngineHarness.h"

#include <benchmark/benchmark.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr int kRecords = 10000;

CCTStatLogItem* MakeRecord(int i) {
    if (i % 10 == 3) {
        CCTLogRedFlower* flower = CCTLogRedFlower::create();
        flower->userId = 1001;
        flower->count = 1;
        flower->studentIds = {2001, 2002, 2003};
        CCTStatLogFlower* item = CCTStatLogFlower::create();
        item->SetFlower(flower);
        return item;
    }
    if (i % 10 == 7) {
        CCTStatLogShake* shake = CCTStatLogShake::create();
        shake->studentIds = {2004, 2005};
        return shake;
    }
    CCTStatLogSimple* item = CCTStatLogSimple::create(5, 0);
    item->content = "answer " + std::to_string(i);
    return item;
}

std::string LineOf(CCTStatLogItem* item) {
    std::string text;
    item->AppendLine(&text);
    return text;
}

struct Folder {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("stat-log-bench-" + std::to_string(::getpid()));
    Folder() { std::filesystem::create_directories(root); }
    ~Folder() { std::filesystem::remove_all(root); }
};

CCTStatLogPlaces PlacesIn(const Folder& folder, int round) {
    CCTStatLogPlaces places;
    const std::string base = "/quillan-bench-" + std::to_string(::getpid()) + "-" + std::to_string(round);
    places.block = {base, base + "-mutex", folder.root / "run" / ("lock-" + std::to_string(round))};
    places.statFile = (folder.root / "cct-stat-log.txt").string();
    places.sessionCache = (folder.root / "ttl_session_cache.txt").string();
    places.userId = [] { return 1001; };
    return places;
}

void Unlink(const CCTStatLogPlaces& places) {
    ::shm_unlink(places.block.block.c_str());
    ::shm_unlink(places.block.mutex.c_str());
}

std::vector<std::string> LinesOfFile(const std::string& path) {
    std::vector<std::string> lines;
    FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr)
        return lines;
    char* text = nullptr;
    size_t capacity = 0;
    for (ssize_t got; (got = ::getline(&text, &capacity, file)) > 0;)
        lines.emplace_back(text, static_cast<size_t>(got));
    std::free(text);
    std::fclose(file);
    return lines;
}

void BareWrite(const Folder& folder, const std::vector<std::string>& lines) {
    FILE* file = std::fopen((folder.root / "bare.txt").c_str(), "w+");
    for (const std::string& line : lines)
        std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
}

void BM_OwnerAdds(benchmark::State& state) {
    vqtest::EngineHarness harness;
    Folder folder;
    harness.step();
    int round = 0;
    std::vector<CCTStatLogItem*> records;
    bench::RoundOptions options;
    // One thread's work each: its CPU time, so that waiting for a core on the shared machine does not count.
    options.clock = bench::RoundClock::ThreadCpu;
    // Each round starts as a first run: nothing of an earlier round is taken up again.
    options.prepare = [&] {
        std::filesystem::remove(folder.root / "cct-stat-log.txt");
        std::filesystem::remove(folder.root / "ttl_session_cache.txt");
        records.clear();
        for (int i = 0; i < kRecords; ++i)
            records.push_back(MakeRecord(i));
    };
    auto ours = [&] {
        CCTStatLogPlaces places = PlacesIn(folder, ++round);
        auto* log = new CCTStatLog(places);
        log->Init();
        log->BeginSession(1001, 601, "bench", nullptr);
        for (CCTStatLogItem* record : records)
            log->Add(record);
        log->Stop();
        log->release();
        Unlink(places);
    };
    // The bare path writes the very lines our file holds: the lesson's defaults and the pupils' copies
    // included.
    options.prepare();
    ours();
    const std::vector<std::string> filed = LinesOfFile((folder.root / "cct-stat-log.txt").string());
    auto bare = [&] { BareWrite(folder, filed); };
    const bench::RoundMedians medians = bench::runAlternatingRounds(state, ours, bare, options);
    // The earlier peer: only the lines of the records as made, without defaults or copies.
    std::vector<std::string> made;
    for (int i = 0; i < kRecords; ++i)
        made.push_back(LineOf(MakeRecord(i)) + "\n");
    std::vector<double> madeTimes;
    for (int i = 0; i < 5; ++i)
        madeTimes.push_back(bench::cpuSecondsOf([&] { BareWrite(folder, made); }));
    const double madeSeconds = bench::median(madeTimes);
    state.counters["ours_ms"] = medians.ours * 1000;
    state.counters["bare_ms"] = medians.theirs * 1000;
    state.counters["records_per_s"] = kRecords / medians.ours;
    state.counters["ours_over_bare"] = 1 / medians.speedup;
    state.counters["filed_lines"] = static_cast<double>(filed.size());
    state.counters["ours_over_bare_made_lines"] = medians.ours / madeSeconds;
}
BENCHMARK(BM_OwnerAdds)->Unit(benchmark::kMillisecond)->Iterations(5);

// A second process that writes the lines, through the block or a pipe.
template <typename Write>
pid_t Writer(Write write) {
    pid_t child = ::fork();
    if (child == 0)
        ::_exit(write() ? 0 : 1);
    return child;
}

void BM_SharedLines(benchmark::State& state) {
    vqtest::EngineHarness harness;
    Folder folder;
    std::vector<std::string> lines;
    for (int i = 0; i < kRecords; ++i)
        lines.push_back(LineOf(i % 2 ? static_cast<CCTStatLogItem*>(MakeRecord(3)) : MakeRecord(7)));
    harness.step();
    int round = 0;
    double drainMax = 0;
    auto ours = [&] {
        CCTStatLogPlaces places = PlacesIn(folder, ++round);
        int64_t ticks = 0;
        places.ticks = [&ticks] { return ticks; };
        auto* log = new CCTStatLog(places);
        log->Init();
        pid_t child = Writer([&] {
            os::SharedLineBlock block;
            std::string error;
            if (!block.open(places.block, &error))
                return false;
            for (const std::string& line : lines)
                block.write(line, 2000ms);
            return true;
        });
        ::waitpid(child, nullptr, 0);
        log->update(0);
        ticks += 1001;
        // Each frame ends as the run loop ends it: the frame's objects leave the autorelease pool.
        auto frame = [&] {
            log->update(0);
            cocos2d::CCPoolManager::sharedPoolManager()->pop();
        };
        do {
            drainMax = std::max(drainMax, bench::cpuSecondsOf(frame));
        } while (log->HasBacklog());
        log->Stop();
        log->release();
        Unlink(places);
    };
    auto bare = [&] {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return;
        pid_t child = Writer([&] {
            ::close(pipeEnds[0]);
            for (const std::string& line : lines) {
                const std::string framed = line + "\n";
                if (::write(pipeEnds[1], framed.data(), framed.size()) < 0)
                    return false;
            }
            return true;
        });
        ::close(pipeEnds[1]);
        std::string received;
        char buffer[65536];
        for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof(buffer))) > 0;)
            received.append(buffer, static_cast<size_t>(got));
        ::close(pipeEnds[0]);
        ::waitpid(child, nullptr, 0);
        std::vector<std::string> split;
        for (size_t begin = 0, end; (end = received.find('\n', begin)) != std::string::npos; begin = end + 1)
            split.push_back(received.substr(begin, end - begin));
        benchmark::DoNotOptimize(split);
    };
    const bench::RoundMedians medians = bench::runAlternatingRounds(state, ours, bare);
    state.counters["ours_ms"] = medians.ours * 1000;
    state.counters["bare_ms"] = medians.theirs * 1000;
    state.counters["records_per_s"] = kRecords / medians.ours;
    state.counters["ours_over_bare"] = 1 / medians.speedup;
    state.counters["drain_ms_max"] = drainMax * 1000;
}
BENCHMARK(BM_SharedLines)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
