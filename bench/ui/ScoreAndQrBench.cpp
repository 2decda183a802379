// Two controls against what they stand on, in the same run.
// Score tables: reading a 10,000-row, 20-column attachment into the score card's table and filtering the
// rows a teacher may see, against a RapidJSON DOM parse of the same file. Goal: x_table at most 2.
// QR codes: a 200-character login code encoded and painted into a texture, 1,000 times, against
// libqrencode's encoder alone and against the qrencode program writing the same codes as PNG files.
// Goal: a code takes far less than a frame (qr_us well below 16,000).
#include "bench/AlternatingRounds.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCImage.h"
#include "testing/EngineHarness.h"
#include "ui/common/vqNodeRendering.h"
#include "ui/widgets/content/vqExamTable.h"
#include "ui/widgets/controls/CLCQRImage.h"

#include <benchmark/benchmark.h>
#include <qrencode.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 20;
constexpr int kCodes = 1000;
constexpr int kProgramCodes = 50;

std::string TableText() {
    std::string header = R"(["Class")";
    for (int c = 1; c < kColumns; ++c)
        header += ",\"Subject " + std::to_string(c) + "\"";
    header += "]";
    std::string data;
    data.reserve(static_cast<size_t>(kRows) * kColumns * 6);
    for (int r = 0; r < kRows; ++r) {
        data += r ? ",[" : "[";
        data += "\"" + std::to_string(600 + r % 8) + "\"";
        for (int c = 1; c < kColumns; ++c)
            data += ",\"" + std::to_string((r * 7 + c * 13) % 101) + "\"";
        data += "]";
    }
    return R"({"attachmentlist":[{"field":[)" + header + R"(],"data":[)" + data + "]}]}";
}

void BM_ScoreTable(benchmark::State& state) {
    const std::string text = TableText();
    const vqExamTable::Reader teacher{2, {601, 603}};
    size_t shown = 0;
    auto medians = bench::runAlternatingRounds(
        state,
        [&] {
            vqExamTable table;
            table.ReadAttachment(text.data(), text.size());
            shown = table.VisibleRows(teacher).size();
            benchmark::DoNotOptimize(shown);
        },
        [&] {
            rapidjson::Document document;
            document.Parse(text.c_str());
            benchmark::DoNotOptimize(document.IsObject());
        });
    state.counters["ours_ms"] = medians.ours * 1e3;
    state.counters["rapidjson_ms"] = medians.theirs * 1e3;
    state.counters["x_table"] = medians.ours / medians.theirs;
    state.counters["rows_shown"] = static_cast<double>(shown);
}

std::string LoginCode(int i) {
    std::string code = "vqshell://qrlogin?qr_code=" + std::to_string(100000 + i) + "&t=";
    while (code.size() < 200)
        code += static_cast<char>('a' + (code.size() * 7 + i) % 26);
    return code;
}

void BM_QrCodes(benchmark::State& state) {
    vqtest::EngineHarness harness;
    CLCQRImage* control = CLCQRImage::create();
    control->retain();
    auto medians = bench::runAlternatingRounds(
        state,
        [&] {
            for (int i = 0; i < kCodes; ++i) {
                CCImage* image = control->CreateQRCodeImage(LoginCode(i).c_str(), 300, 300, ccc3(0, 0, 0), 0);
                benchmark::DoNotOptimize(CreateSpriteWithImage(image));
                if (image)
                    image->release();
                if (i % 100 == 99)
                    CCPoolManager::sharedPoolManager()->pop();
            }
        },
        [&] {
            for (int i = 0; i < kCodes; ++i) {
                QRcode* code = QRcode_encodeString(LoginCode(i).c_str(), 0, QR_ECLEVEL_H, QR_MODE_8, 1);
                benchmark::DoNotOptimize(code);
                QRcode_free(code);
            }
        });
    control->release();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vq-bench-qr";
    std::filesystem::create_directories(folder);
    const double program = bench::secondsOf([&] {
        for (int i = 0; i < kProgramCodes; ++i) {
            const std::string command = "qrencode -l H -8 -o '" + (folder / (std::to_string(i) + ".png")).string() +
                                        "' '" + LoginCode(i) + "'";
            if (std::system(command.c_str()) != 0)
                std::fprintf(stderr, "qrencode failed\n");
        }
    });
    std::filesystem::remove_all(folder);
    state.counters["qr_us"] = medians.ours / kCodes * 1e6;
    state.counters["encoder_us"] = medians.theirs / kCodes * 1e6;
    state.counters["program_us"] = program / kProgramCodes * 1e6;
}

}  // namespace

BENCHMARK(BM_ScoreTable)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QrCodes)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
