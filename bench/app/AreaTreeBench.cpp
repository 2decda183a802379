// Builds the national area tree from a list of 50,000 areas and looks up 1,000,000 areas by id, beside a
// bare parse of the same file and the same look-ups in a hash map, so the tree's own cost shows.
#include "app/public/CAreaInfo.h"
#include "app/areas/vqAreaList.h"
#include "base/vqJson.h"
#include "runtime/vqTextTables.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kProvinces = 25;
constexpr int kCitiesPerProvince = 20;
constexpr int kCountiesPerCity = 99;  // 25 + 500 + 49,500 = 50,025 areas
constexpr int kLookUps = 1000000;

struct AreaFixture {
    std::filesystem::path folder;
    std::vector<int> ids;
    vqAreaList* areas = nullptr;

    AreaFixture() {
        folder = std::filesystem::temp_directory_path() / ("vq_area_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::ofstream out(folder / "arealist.json");
        out << "{\"version\":1,\"data\":[";
        bool first = true;
        auto add = [&](int id, int level, int province, int city) {
            out << (first ? "" : ",") << "{\"area_id\":" << id << ",\"area_type\":" << level
                << ",\"province_id\":" << province << ",\"city_id\":" << city << ",\"area_name\":\"A" << id
                << "\"}";
            first = false;
            ids.push_back(id);
        };
        for (int p = 1; p <= kProvinces; ++p) {
            const int province = p * 10000;
            add(province, 1, province, 0);
            for (int c = 1; c <= kCitiesPerProvince; ++c) {
                const int city = province + c * 100;
                add(city, 2, province, city);
                for (int k = 1; k <= kCountiesPerCity; ++k)
                    add(city + k, 3, province, city);
            }
        }
        out << "]}";
        out.close();
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(R"({"RscStrings":{"common_zhishu":"Direct","labeltxt_common_national":"Nation"}})");
        vqSetTextTables(std::move(tables));
        auto host = std::make_shared<vqSessionStoreHost>();
        host->apiClient = [] { return nullptr; };
        host->shareFolder = [this] { return folder.string() + "/"; };
        host->now = [] { return int64_t{0}; };
        areas = new vqAreaList(host, [] { return 1; });
    }
    ~AreaFixture() {
        areas->release();
        vqSetTextTables(nullptr);
        std::filesystem::remove_all(folder);
    }
    std::vector<int> lookUpIds() const {
        std::mt19937 random(7);
        std::uniform_int_distribution<size_t> pick(0, ids.size() - 1);
        std::vector<int> chosen(kLookUps);
        for (int& id : chosen)
            id = ids[pick(random)];
        return chosen;
    }
};

AreaFixture& fixture() {
    static AreaFixture shared;
    return shared;
}

void BM_BuildAreaTree(benchmark::State& state) {
    AreaFixture& f = fixture();
    for (auto _ : state) {
        f.areas->ReleaseTree();
        benchmark::DoNotOptimize(f.areas->GetArea(0));
    }
    state.counters["areas"] = static_cast<double>(f.ids.size());
}
BENCHMARK(BM_BuildAreaTree)->Unit(benchmark::kMillisecond);

void BM_ParseAreaFileOnly(benchmark::State& state) {
    AreaFixture& f = fixture();
    const std::string path = (f.folder / "arealist.json").string();
    for (auto _ : state) {
        vqJson json;
        benchmark::DoNotOptimize(json.loadFromFile(path.c_str()));
    }
}
BENCHMARK(BM_ParseAreaFileOnly)->Unit(benchmark::kMillisecond);

void BM_LookUpAreasInTree(benchmark::State& state) {
    AreaFixture& f = fixture();
    const std::vector<int> chosen = f.lookUpIds();
    f.areas->GetArea(0);
    for (auto _ : state)
        for (int id : chosen)
            benchmark::DoNotOptimize(f.areas->GetArea(id));
    state.counters["lookups"] = kLookUps;
}
BENCHMARK(BM_LookUpAreasInTree)->Unit(benchmark::kMillisecond);

void BM_LookUpAreasInHashMap(benchmark::State& state) {
    AreaFixture& f = fixture();
    const std::vector<int> chosen = f.lookUpIds();
    std::unordered_map<int, CAreaInfo*> map;
    for (int id : f.ids)
        map[id] = f.areas->GetArea(id);
    for (auto _ : state)
        for (int id : chosen)
            benchmark::DoNotOptimize(map.find(id));
    state.counters["lookups"] = kLookUps;
}
BENCHMARK(BM_LookUpAreasInHashMap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
