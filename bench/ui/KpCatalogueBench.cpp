// The knowledge-point catalogue in the same run as RapidJSON: a "kp.json" of 5,000 nodes stored and saved
// atomically after each of 50 level fetches, against RapidJSON's Writer serialising the same tree to a
// temporary file in the same folder and renaming it over the old one (`save_ms` each;
// `x_rapidjson`: the catalogue's cost over RapidJSON's, aim at most 1.5).
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "bench/AlternatingRounds.h"
#include "testing/FakeScreenApp.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "testing/TempHome.h"
#include "ui/widgets/controls/vqKpCatalogue.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kCourse = 10101;
constexpr int kVersions = 5, kVolumes = 5, kChapters = 10, kSections = 19;
constexpr int kFetches = 50;

// Book versions, volumes, chapters and sections nested as the catalogue keeps them: 5,280 nodes.
std::string CatalogueText() {
    std::string text = "{\"version\":1,\"" + std::to_string(kCourse) + "\":[";
    int id = 1;
    auto node = [&](const std::string& name, const std::string& list) {
        return "{\"id\":" + std::to_string(id++) + ",\"name\":\"" + name + "\"" +
               (list.empty() ? "" : ",\"list\":[" + list + "]") + "}";
    };
    for (int v = 0; v < kVersions; ++v) {
        std::string volumes;
        for (int vol = 0; vol < kVolumes; ++vol) {
            std::string chapters;
            for (int ch = 0; ch < kChapters; ++ch) {
                std::string sections;
                for (int sec = 0; sec < kSections; ++sec)
                    sections += (sec ? "," : "") + node("Section " + std::to_string(sec + 1) + " of the unit", "");
                chapters += (ch ? "," : "") + node("Chapter " + std::to_string(ch + 1), sections);
            }
            volumes += (vol ? "," : "") + node("Volume " + std::to_string(vol + 1), chapters);
        }
        text += (v ? "," : "") + node("Version " + std::to_string(v + 1), volumes);
    }
    return text + "]}";
}

// The reply data of one fetch: the sections of a chapter.
std::string SectionsText() {
    std::string text = "{\"data\":[";
    for (int sec = 0; sec < kSections; ++sec)
        text += (sec ? "," : "") + std::string("{\"id\":") + std::to_string(90000 + sec) +
                ",\"name\":\"Fetched section " + std::to_string(sec) + "\"}";
    return text + "]}";
}

// The ids (version, volume, chapter) of every chapter, from the catalogue's text.
std::vector<std::array<int, 3>> ChapterPaths(const std::string& text) {
    vqJson document;
    document.parse(text.c_str());
    std::vector<std::array<int, 3>> paths;
    auto ids = [](vqJsonNode* node) { return node->getObject()->getInt("id", -1); };
    for (vqJsonNode* version : *document.getArray(std::to_string(kCourse).c_str()))
        for (vqJsonNode* volume : *version->getObject()->getArray("list"))
            for (vqJsonNode* chapter : *volume->getObject()->getArray("list"))
                paths.push_back({ids(version), ids(volume), ids(chapter)});
    return paths;
}

bool SaveWithRapidJson(const rapidjson::Document& document, const std::string& path) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(buffer.GetString(), 1, buffer.GetSize(), file) == buffer.GetSize();
    const bool flushed = std::fflush(file) == 0;
    std::fclose(file);
    return written && flushed && std::rename(temporary.c_str(), path.c_str()) == 0;
}

void BM_CatalogueSavesAgainstRapidJsonWriter(benchmark::State& state) {
    vqtest::TempHome home;
    vqtest::FakeScreenApp app;
    vqtest::ScopedAppServices registration(&app);
    app.shareDir = (home.root() / "share").string();
    std::filesystem::create_directories(app.shareDir);
    const std::string catalogueText = CatalogueText();
    std::ofstream(app.shareDir + "/kp.json") << catalogueText;
    vqKpCatalogue& catalogue = vqKpCatalogue::Shared();
    vqJson reply;
    reply.parse(SectionsText().c_str());
    vqJsonNode* data = reply.findNode("data", false);
    const std::vector<std::array<int, 3>> chapters = ChapterPaths(catalogueText);

    rapidjson::Document peer;
    peer.Parse(catalogueText.c_str());
    const std::string peerPath = app.shareDir + "/peer.json";

    auto medians = bench::runAlternatingRounds(
        state,
        [&] {
            for (int fetch = 0; fetch < kFetches; ++fetch) {
                // A chapter in turn gets its sections again: the tree keeps its size.
                const std::array<int, 3>& chapter = chapters[(fetch * 5) % chapters.size()];
                const int ids[4] = {chapter[0], chapter[1], chapter[2], -1};
                if (!catalogue.StoreLevel(kCourse, ids, 4, data))
                    state.SkipWithError("the catalogue did not store the level");
            }
        },
        [&] {
            for (int fetch = 0; fetch < kFetches; ++fetch)
                if (!SaveWithRapidJson(peer, peerPath))
                    state.SkipWithError("RapidJSON's file was not written");
        });
    state.counters["save_ms"] = medians.ours * 1e3 / kFetches;
    state.counters["rapidjson_ms"] = medians.theirs * 1e3 / kFetches;
    state.counters["x_rapidjson"] = medians.ours / medians.theirs;
}
BENCHMARK(BM_CatalogueSavesAgainstRapidJsonWriter)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
