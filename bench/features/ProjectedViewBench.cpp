// The projected photo view in grid mode with four 4000 x 3000 photos while the phone draws 200 records a
// second for 30 s (one frame of the program's run loop per 1/60 s of the phone's time), beside a bare
// drawing view on its own scene replaying the same records at the same pace in the same run, recorded and
// shown at the grid's sizes and after the grid's opening pen record, so that both draw the same strokes.
// Frame times on the wall clock, 50th and 99th percentile of each, from the second run of each; x_bare is
// our 99th percentile over the bare view's.
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "engine/core/FrameClock.h"
#include "engine/core/image/ImageCodec.h"
#include "features/classroom/projector/CCTImageView.h"
#include "features/classroom/projector/CProjectorImage.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "runtime/CNetStream.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/drawing/board/CDrawRecord.h"
#include "ui/drawing/board/CDrawView.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"
#include "ui/widgets/nodes/CTaskNode.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPhotos = 4;
constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
constexpr int kRecordsPerSecond = 200;
constexpr int kSeconds = 30;
constexpr int kFramesPerSecond = 60;
constexpr int kPainter = 7;
constexpr int kPointsPerStroke = 12;
using Clock = std::chrono::steady_clock;

// The phone's drawing: a painter, then strokes of kPointsPerStroke points, one record each, in the order
// they are sent; each record's bytes apart, so that they can be sent at the phone's pace.
std::vector<std::vector<uint8_t>> PhoneRecords(int count) {
    std::vector<std::vector<uint8_t>> records;
    auto take = [&](CNetStream& stream) {
        records.emplace_back(stream.GetData(), stream.GetData() + stream.GetLength());
    };
    CNetStream painter;
    CDrawRecord::AppendDefinePainter(painter, kPainter, 0.4f, 6, {220, 30, 30}, 2, true);
    take(painter);
    for (int i = 1, time = 0; i < count; ++i) {
        const int point = (i - 1) % kPointsPerStroke;
        const int stroke = (i - 1) / kPointsPerStroke;
        const int kind = point == 0                      ? CDrawRecord::kTouchBegan
                         : point + 1 == kPointsPerStroke ? CDrawRecord::kTouchEnded
                                                         : CDrawRecord::kTouchMoved;
        const float x = 40.0f + static_cast<float>((stroke * 37) % 800) + 10.0f * point;
        const float y = 40.0f + static_cast<float>((stroke * 53) % 600) + 15 * std::sin(point * 0.7f);
        CNetStream stream;
        CDrawRecord::AppendPoint(stream, kPainter, kind, time += 5, x, y);
        take(stream);
    }
    return records;
}

struct Percentiles {
    double p50 = 0;
    double p99 = 0;
};

Percentiles Of(std::vector<double> frames) {
    std::sort(frames.begin(), frames.end());
    if (frames.empty())
        return {};
    return {frames[frames.size() / 2], frames[std::min(frames.size() - 1, frames.size() * 99 / 100)]};
}

// A signed-in teacher's client with four large photos in its download cache.
class ProjectorStage : public vqtest::SignedInScreenFixture {
public:
    void TestBody() override {}
    bool Start() {
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(VQ_RES_DIR);
        harness.director().setFrameClock(std::make_unique<engine::ManualClock>(1.0f / kFramesPerSecond));
        launch(app, "{}");
        signIn(app, vqtest::SessionUser::teacher(1001));
        runScene();
        cocos2d::image::Pixels pixels;
        pixels.width = kPhotoWidth;
        pixels.height = kPhotoHeight;
        pixels.rgba.assign(static_cast<size_t>(kPhotoWidth) * kPhotoHeight * 4, 0x80);
        std::vector<uint8_t> encoded;
        if (!cocos2d::image::encodeJpeg(pixels, 85, encoded))
            return false;
        for (int i = 0; i < kPhotos; ++i) {
            const std::string path = CTaskNode::LocalFileOf(Reference(i), false);
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(encoded.data()),
                       static_cast<std::streamsize>(encoded.size()));
        }
        return true;
    }
    // The grid with every photo decoded, or null.
    CCTImageView* ShowGrid() {
        std::string list;
        for (int i = 0; i < kPhotos; ++i)
            list += (i ? "," : "") + std::string(R"({"rsc":")") + Reference(i) + R"(","w":4000,"h":3000})";
        vqJson message;
        if (!message.parse((R"({"showtype":2,"list":[)" + list + "]}").c_str()) ||
            !CCTImageView::ShowImageList(message))
            return nullptr;
        const bool loaded = harness.stepUntil([] {
            CCTImageView* view = CCTImageView::Current();
            if (!view || view->GetTiles()->count() != kPhotos)
                return false;
            for (unsigned i = 0; i < view->GetTiles()->count(); ++i) {
                auto* tile = static_cast<CProjectorImage*>(view->GetTiles()->objectAtIndex(i));
                if (!tile->GetPicture() || !tile->GetPicture()->IsLoaded())
                    return false;
            }
            return true;
        });
        return loaded ? CCTImageView::Current() : nullptr;
    }
    // One frame of the phone's pace: the records due by its end are handed over, then the frame runs.
    std::vector<double> Run(const std::vector<std::vector<uint8_t>>& records,
                            const std::function<void(const std::vector<uint8_t>&)>& send) {
        std::vector<double> frames;
        size_t sent = 0;
        for (int frame = 1; frame <= kSeconds * kFramesPerSecond; ++frame) {
            const size_t due =
                std::min(records.size(), static_cast<size_t>(frame) * kRecordsPerSecond / kFramesPerSecond);
            const Clock::time_point start = Clock::now();
            std::vector<uint8_t> bytes;
            for (; sent < due; ++sent)
                bytes.insert(bytes.end(), records[sent].begin(), records[sent].end());
            if (!bytes.empty())
                send(bytes);
            // As the program's run loop draws: a frame only when its picture changed.
            harness.director().mainLoop();
            frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        return frames;
    }
    void Reset() {
        harness.director().popToRootScene();
        harness.step();
    }

private:
    static std::string Reference(int i) { return "projected-" + std::to_string(i) + ".jpg"; }

    vqtest::TestAppBase app;
};

void BM_GridWithPhoneDrawingAgainstABareView(benchmark::State& state) {
    ProjectorStage stage;
    if (!stage.Start()) {
        state.SkipWithError("the photos could not be made");
        return;
    }
    const std::vector<std::vector<uint8_t>> records = PhoneRecords(kRecordsPerSecond * kSeconds);
    Percentiles ours, bare;
    for (auto _ : state) {
        // Each side is run twice and measured the second time: the first run of the process grows the heap
        // and takes its page faults, which the side that ran second would otherwise be spared.
        for (int pass = 0; pass < 2; ++pass) {
            CCTImageView* view = stage.ShowGrid();
            if (!view) {
                state.SkipWithError("the grid did not show its photos");
                return;
            }
            // What the bare view takes over from the grid's drawing, so that it draws the same pixels.
            const cocos2d::CCSize size = view->GetDrawView()->getContentSize();
            const cocos2d::CCSize recorded = view->GetDrawView()->GetRecordedSize();
            const std::vector<uint8_t> opening(view->GetStream()->GetData(),
                                               view->GetStream()->GetData() + view->GetStream()->GetLength());
            ours = Of(stage.Run(
                records, [](const std::vector<uint8_t>& bytes) { CCTImageView::AppendPhoneDrawing(bytes); }));
            stage.Reset();

            cocos2d::CCScene* scene = cocos2d::CCScene::create();
            CDrawView* plain = CDrawView::create();
            plain->SetViewSize(size);
            plain->InitWithStream(nullptr, recorded);
            plain->GetStream()->Append(opening.data(), static_cast<unsigned>(opening.size()));
            scene->addChild(plain);
            cocos2d::CCDirector::sharedDirector()->pushScene(scene);
            bare = Of(stage.Run(records, [plain](const std::vector<uint8_t>& bytes) {
                plain->GetStream()->Append(bytes.data(), static_cast<unsigned>(bytes.size()));
            }));
            stage.Reset();
        }
    }
    state.counters["p50_ms"] = ours.p50;
    state.counters["p99_ms"] = ours.p99;
    state.counters["bare_p50_ms"] = bare.p50;
    state.counters["bare_p99_ms"] = bare.p99;
    state.counters["x_bare"] = bare.p99 > 0 ? ours.p99 / bare.p99 : 0;
}

BENCHMARK(BM_GridWithPhoneDrawingAgainstABareView)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
