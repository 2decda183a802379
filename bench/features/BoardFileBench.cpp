// A whiteboard board of 2,000 stroke panels and 300 objects: its record read from and written to the file
// text beside RapidJSON parsing and writing the same bytes in the same run, and pan frames over it (the
// panels far from the view are culled). A read stroke decodes its points past the first on first use, so
// the read leaves that to the first frame that draws the stroke, and to the first write. Boards of 100,
// 1,000 and 5,000 objects (the most a board holds; as many stroke panels beside them) opened and scrolled: the open with its first
// two frames beside RapidJSON's parse of the same file, and the longest frame of a scroll across them.
#include "base/vqJson.h"
#include "bench/AlternatingRounds.h"
#include "bench/EngineStage.h"
#include "engine/core/CCScene.h"
#include "features/teachtool/board/themes/CTTWhiteBoardTheme.h"
#include "features/teachtool/board/view/CTTWhiteBoardView.h"
#include "ui/drawing/board/CDrawPanel.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kPanels = 2000;
constexpr int kObjects = 300;
constexpr int kLinesPerPanel = 3;
constexpr int kPointsPerLine = 20;
constexpr int kPanFrames = 20;
// Ten screens of 1,920 points at 40 a frame.
constexpr int kScrollFrames = 480;
const cocos2d::CCSize kView(1920, 1080);

const char* const kObjectRecords[] = {
    R"("type":101,"pts":[0,0,120,40],"w":120,"h":40)",
    R"("type":300,"pts":[0,0,100,0,50,80],"w":100,"h":80,"f":1,"fc":6004)",
    R"("type":402,"pts":[0,0,0,60,100,60,100,0],"w":100,"h":60)",
    R"("type":600,"pts":[0,0,100,0],"w":100,"h":100,"ox":50,"oy":50,"r":50)",
};

// The board's record as a file holds it: panels spread over ten screens around the view, objects among them.
std::string BoardText(const cocos2d::CCPoint& origin, int panels = kPanels, int objects = kObjects) {
    std::string text = R"({"w":3840000,"h":2160000,"vw":1920,"vh":1080,"ox":)" + std::to_string(origin.x) +
                       R"(,"oy":)" + std::to_string(origin.y) + R"(,"ms":1,"name":"white","draws":[)";
    for (int p = 0; p < panels; ++p) {
        text += p ? ",{\"lines\":[" : "{\"lines\":[";
        for (int l = 0; l < kLinesPerPanel; ++l) {
            text += l ? ",{" : "{";
            text += R"("r":20,"g":40,"b":200,"s":4,"ew":8,"eh":8,"pts":")";
            // As the writer puts a point: "%.1f,%.1f,%d,%.2f".
            for (int i = 0; i < kPointsPerLine; ++i) {
                char point[64];
                std::snprintf(point, sizeof point, "%s%.1f,%.1f,%d,1.00", i ? "," : "", i * 10.5,
                              l * 60 + (i % 5) * 8.5, i * 16);
                text += point;
            }
            text += "\"}";
        }
        const float x = origin.x + static_cast<float>((p * 397) % 19200) - 9600;
        const float y = origin.y + static_cast<float>((p * 211) % 5400) - 2700;
        text += R"(],"x1":0,"y1":0,"x2":200,"y2":200,"x":)" + std::to_string(x) +
                ",\"y\":" + std::to_string(y) + "}";
    }
    text += R"(],"objects":[)";
    for (int o = 0; o < objects; ++o) {
        const float x = origin.x + static_cast<float>((o * 613) % 3840) - 1920;
        const float y = origin.y + static_cast<float>((o * 157) % 2160) - 1080;
        text += std::string(o ? ",{" : "{") + kObjectRecords[o % 4] + ",\"x\":" + std::to_string(x) +
                ",\"y\":" + std::to_string(y) + "}";
    }
    return text + "]}";
}

struct BoardStage {
    bench::EngineStage stage;
    std::vector<CTTWhiteBoardTheme*> themes = CTTWhiteBoardTheme::CreateBuiltIn(kView.width * 2000);
    CTTWhiteBoardView* board = CTTWhiteBoardView::create();
    std::string text;

    explicit BoardStage(int panels = kPanels, int objects = kObjects) {
        for (CTTWhiteBoardTheme* theme : themes)
            theme->retain();
        board->InitBoard(kView, themes[1], nullptr);
        stage.harness.director().getRunningScene()->addChild(board);
        text = BoardText(-board->getContentOffset(), panels, objects);
        stage.harness.step();
    }
    ~BoardStage() {
        for (CTTWhiteBoardTheme* theme : themes)
            theme->release();
    }
    bool read() {
        vqJson record;
        return record.parse(text.c_str()) && board->ReadBoard(&record, true);
    }
};

void BM_ReadBoardFile(benchmark::State& state) {
    BoardStage stage;
    bool read = true;
    auto ours = [&] {
        read = stage.read() && read;
        bench::EngineStage::endFrame();
    };
    auto theirs = [&] {
        rapidjson::Document document;
        document.Parse(stage.text.c_str());
        benchmark::DoNotOptimize(document.HasParseError());
    };
    const bench::RoundMedians medians = bench::runAlternatingRounds(state, ours, theirs);
    if (!read || stage.board->GetStrokePanels().size() != kPanels ||
        stage.board->GetObjects().size() != kObjects)
        state.SkipWithError("the board was not read whole");
    state.counters["ms_ours"] = medians.ours * 1e3;
    state.counters["ms_rapidjson"] = medians.theirs * 1e3;
    state.counters["times_rapidjson"] = medians.theirs > 0 ? medians.ours / medians.theirs : 0;
    state.counters["file_mb"] = static_cast<double>(stage.text.size()) / 1e6;
}

void BM_WriteBoardFile(benchmark::State& state) {
    BoardStage stage;
    if (!stage.read()) {
        state.SkipWithError("the board could not be read");
        return;
    }
    rapidjson::Document document;
    document.Parse(stage.text.c_str());
    size_t written = 0;
    auto ours = [&] {
        vqJson record;
        std::string out;
        stage.board->WriteBoard(&record, nullptr);
        record.toString(&out);
        written = out.size();
    };
    auto theirs = [&] {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetSize());
    };
    const bench::RoundMedians medians = bench::runAlternatingRounds(state, ours, theirs);
    state.counters["ms_ours"] = medians.ours * 1e3;
    state.counters["ms_rapidjson"] = medians.theirs * 1e3;
    state.counters["times_rapidjson"] = medians.theirs > 0 ? medians.ours / medians.theirs : 0;
    benchmark::DoNotOptimize(written);
}

// One frame panned by 40 points, the board culling what left the view and taking what came into it.
void BM_PanFrame(benchmark::State& state) {
    BoardStage stage;
    if (!stage.read()) {
        state.SkipWithError("the board could not be read");
        return;
    }
    const cocos2d::CCPoint start = stage.board->getContentOffset();
    int frame = 0;
    std::vector<double> frames;
    for (auto _ : state) {
        const float dx = static_cast<float>(((frame / 100) % 2 ? -1 : 1) * 40);
        frame++;
        const cocos2d::CCPoint at = stage.board->getContentOffset();
        frames.push_back(bench::secondsOf([&] {
            stage.board->setContentOffset(cocos2d::CCPoint(at.x + dx, at.y), false);
            stage.stage.harness.step();
        }));
    }
    stage.board->setContentOffset(start, false);
    state.counters["ms_per_frame"] = bench::median(frames) * 1e3;
}

// A stroke drawn over the read board taken away and brought back, as its undo and redo do.
void BM_UndoRedoAStroke(benchmark::State& state) {
    BoardStage stage;
    vqJson stroke;
    CDrawPanel* panel = CDrawPanel::create();
    if (!stage.read() ||
        !stroke.parse(
            R"({"lines":[{"r":0,"g":0,"b":0,"s":4,"pts":"0,0,0,1.00,90,40,0,1.00"}],"x2":90,"y2":40})") ||
        !panel->LoadJson(&stroke, 1, 1) ||
        !stage.board->AdoptStroke(panel, -stage.board->getContentOffset())) {
        state.SkipWithError("no stroke to undo");
        return;
    }
    std::vector<double> rounds;
    bool undone = true;
    for (auto _ : state)
        rounds.push_back(
            bench::secondsOf([&] { undone = stage.board->Undo() && stage.board->Redo() && undone; }));
    if (!undone)
        state.SkipWithError("the stroke was not undone");
    state.counters["us_per_undo_redo"] = bench::median(rounds) * 1e6;
}

// A board of state.range(0) objects and as many stroke panels: opened (read, then two frames, when its
// first view must show) on a fresh board each round, beside RapidJSON's parse of the file; then scrolled
// across ten screens and back, 40 points a frame.
void BM_BoardOfItsSize(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    std::vector<double> opens, parses, scrollFrames;
    bool whole = true;
    for (auto _ : state) {
        BoardStage stage(size, size);
        opens.push_back(bench::secondsOf([&] {
            whole = stage.read() && whole;
            stage.stage.harness.step();
            stage.stage.harness.step();
        }));
        whole = whole && stage.board->GetObjects().size() == static_cast<size_t>(size) &&
                stage.board->GetStrokePanels().size() == static_cast<size_t>(size);
        parses.push_back(bench::secondsOf([&] {
            rapidjson::Document document;
            document.Parse(stage.text.c_str());
            benchmark::DoNotOptimize(document.HasParseError());
        }));
        for (int frame = 0; frame < 2 * kScrollFrames; ++frame) {
            const cocos2d::CCPoint at = stage.board->getContentOffset();
            const float dx = frame < kScrollFrames ? -40.0f : 40.0f;
            scrollFrames.push_back(bench::secondsOf([&] {
                stage.board->setContentOffset(cocos2d::CCPoint(at.x + dx, at.y), false);
                stage.stage.harness.step();
            }));
        }
        bench::EngineStage::endFrame();
    }
    if (!whole)
        state.SkipWithError("the board was not read whole");
    const double open = bench::median(opens), parse = bench::median(parses);
    state.counters["open_ms"] = open * 1e3;
    state.counters["rapidjson_ms"] = parse * 1e3;
    state.counters["x_rapidjson"] = parse > 0 ? open / parse : 0;
    state.counters["open_us_per_object"] = open * 1e6 / size;
    state.counters["longest_scroll_frame_ms"] = *std::max_element(scrollFrames.begin(), scrollFrames.end()) * 1e3;
    state.counters["median_scroll_frame_ms"] = bench::median(scrollFrames) * 1e3;
}

}  // namespace

BENCHMARK(BM_BoardOfItsSize)->Arg(100)->Arg(1000)->Arg(5000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBoardFile)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBoardFile)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanFrame)->Iterations(kPanFrames * 10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedoAStroke)->Iterations(100)->Unit(benchmark::kMicrosecond);
