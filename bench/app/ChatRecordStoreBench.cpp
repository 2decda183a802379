// The parent program's chat record store: messages arriving one by one, opening a long history with a
// journal, and a full save, each beside plain stdio doing the same bytes, so the store's own cost shows.
#include "app/shell/CChatFile.h"
#include "app/shell/CChatRecClient.h"
#include "base/vqByteBuffer.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path scratch(const char* name) {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vq_chat_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder / name;
}

CChatRecClient* makeRecord(int sequence) {
    CChatRecClient* record = new CChatRecClient();
    record->m_nSequence = sequence;
    record->SetParties(0, sequence % 7 ? 0 : 300 + sequence % 50, 9, 7);
    record->SetTime(1700000000 + sequence);
    record->SetBody(R"({"Type":"text","Text":"See you at the school gate at half past four"})");
    record->m_nFlags = CChatRecClient::kArrived;
    return record;
}

std::vector<CChatRecClient*> makeRecords(int count, int first = 0) {
    std::vector<CChatRecClient*> records;
    for (int i = 0; i < count; ++i)
        records.push_back(makeRecord(first + i));
    return records;
}

void releaseAll(std::vector<CChatRecClient*>& records) {
    for (CChatRecClient* record : records)
        record->release();
    records.clear();
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// 10,000 arrivals through the store (each one journal append, a full save after every 500) beside one
// fwrite per record of the same bytes.
void BM_AppendArrivals(benchmark::State& state) {
    constexpr int kMessages = 10000;
    const std::string path = scratch("arrivals.dat").string();
    double ours = 0;
    double bare = 0;
    for (auto _ : state) {
        std::filesystem::remove(path);
        std::filesystem::remove(path + ".new");
        std::vector<CChatRecClient*> records = makeRecords(kMessages);
        auto start = Clock::now();
        {
            CChatFile file;
            file.Open(path.c_str());
            for (CChatRecClient* record : records)
                file.AddRecord(record, true);
        }
        ours += secondsSince(start);
        start = Clock::now();
        FILE* out = std::fopen((path + ".bare").c_str(), "wb");
        for (CChatRecClient* record : records) {
            vqByteBuffer buffer;
            record->Write(buffer);
            int size = 0;
            const char* data = buffer.peek(&size);
            std::fwrite(data, 1, static_cast<size_t>(size), out);
            std::fflush(out);
        }
        std::fclose(out);
        bare += secondsSince(start);
        releaseAll(records);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["us_per_message"] = ours / runs / kMessages * 1e6;
    state.counters["x_fwrite"] = ours / bare;
}
BENCHMARK(BM_AppendArrivals)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opening 300,000 records with a 500-record journal (read, merge, archive, conversations) beside one fread
// of the same bytes and parsing the records only.
void BM_OpenLongHistory(benchmark::State& state) {
    const std::string path = scratch("history.dat").string();
    double ours = 0;
    double bare = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<CChatRecClient*> main = makeRecords(300000);
        std::vector<CChatRecClient*> journal = makeRecords(500, 300000);
        CChatFile::WriteRecordFile(path.c_str(), main, 0, main.size(), true);
        CChatFile::WriteRecordFile((path + ".new").c_str(), journal, 0, journal.size(), true);
        std::filesystem::remove(path + ".old");
        releaseAll(main);
        releaseAll(journal);
        state.ResumeTiming();
        auto start = Clock::now();
        {
            CChatFile file;
            file.Open(path.c_str());
            benchmark::DoNotOptimize(file.GetConversations().size());
            file.Close();
        }
        ours += secondsSince(start);
        start = Clock::now();
        CChatFile reader;
        std::vector<CChatRecClient*> parsed;
        reader.ReadRecordFile(path.c_str(), parsed);
        bare += secondsSince(start);
        releaseAll(parsed);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["open_ms"] = ours / runs * 1e3;
    state.counters["x_read_and_parse"] = ours / bare;
}
BENCHMARK(BM_OpenLongHistory)->Unit(benchmark::kMillisecond)->Iterations(2);

// A full save of 240,000 records beside one fwrite of the serialised bytes.
void BM_FullSave(benchmark::State& state) {
    const std::string path = scratch("save.dat").string();
    std::vector<CChatRecClient*> records = makeRecords(240000);
    CChatFile file;
    file.Open(path.c_str());
    for (CChatRecClient* record : records)
        file.AddRecord(record, false);
    double ours = 0;
    double bare = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        file.Save(true);
        ours += secondsSince(start);
        vqByteBuffer buffer(10240);
        for (CChatRecClient* record : records)
            record->Write(buffer);
        start = Clock::now();
        int size = 0;
        const char* data = buffer.peek(&size);
        FILE* out = std::fopen((path + ".bare").c_str(), "wb");
        std::fwrite(data, 1, static_cast<size_t>(size), out);
        std::fclose(out);
        bare += secondsSince(start);
    }
    file.Close();
    releaseAll(records);
    state.counters["x_fwrite"] = ours / bare;
}
BENCHMARK(BM_FullSave)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
