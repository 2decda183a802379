// Pictures and thumbnails, in the same run as the floors they stand on:
// (1) a 12-megapixel JPEG with Exif orientation 6 loaded through CImageEx (orientation, shrink to the
//     1920 picture limit, turn) against libjpeg decoding the same file at half scale plus a plain turn
//     (the floor, x_floor) and gdk-pixbuf's load at scale (a peer, x_pixbuf): above 1 means ours is slower.
// (2) a grid of 10,000 thumbnails flung from top to bottom at 60 frames per second of simulated time:
//     the time per frame and the largest number of live textures, against the same fling over 100.
// (3) the multi-picture worker on 20 such photos (upright, reduced, re-encoded, copied for upload on the
//     UI thread) against libjpeg-turbo's lossless quarter turn of the same files: pictures per second of
//     each, their ratio (x_tj, above 1: ours is slower) and the longest UI frame while the worker ran.
#include "bench/AlternatingRounds.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCImage.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTextureCache.h"
#include "engine/core/image/ImageCodec.h"
#include "runtime/vqAppFolderServices.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/scene/CMultiPictureThread.h"
#include "ui/common/vqImagePixels.h"
#include "ui/drawing/views/CImageEx.h"
#include "ui/drawing/views/CImageInfoForPickPicture.h"
#include "ui/drawing/views/CThumbnailNode.h"
#include "ui/widgets/views/CGridView.h"

#include <benchmark/benchmark.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <turbojpeg.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// The application's default picture policy: the longer side at most 1920.
class PictureLimit : public vqSettingsDocumentServices {
public:
    // A longer side of exactly 1920 is left as it is.
    bool NeedsImageShrink(int width, int height) override { return std::max(width, height) > 1920; }
    // For 4000 x 3000 this gives 1920 / 4000 = 0.48, hence 1920 x 1440. A smaller picture would
    // get a factor above 1 (960 gives 2), so the result has a meaning only where NeedsImageShrink
    // said yes.
    float GetImageShrinkScale(int width, int height) override {
        return 1920.0f / static_cast<float>(std::max(width, height));
    }
};

// The folder is made on the first call and its path kept for the rest of the run. The process id
// in the name keeps two runs at the same time from overwriting each other's files.
std::filesystem::path Scratch() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("vq-picture-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// A 4000 x 3000 photo-like JPEG (smooth gradients and some noise) with an Exif block saying orientation 6.
std::string PortraitPhoto() {
    cocos2d::image::Pixels pixels{4000, 3000, std::vector<std::uint8_t>(size_t{4000} * 3000 * 4)};
    std::mt19937 random(8123);
    for (int y = 0; y < 3000; ++y) {
        for (int x = 0; x < 4000; ++x) {
            // The index is widened to size_t before it is multiplied; three channels carry
            // gradients and the fourth is opaque.
            std::uint8_t* p = &pixels.rgba[(size_t(y) * 4000 + x) * 4];
            // The divisors spread each gradient over the range of a byte: 3999 / 16, 2999 / 12 and
            // 6998 / 28 all come to 249.
            p[0] = static_cast<std::uint8_t>(x / 16 + random() % 8);
            p[1] = static_cast<std::uint8_t>(y / 12 + random() % 8);
            p[2] = static_cast<std::uint8_t>((x + y) / 28);
            p[3] = 255;
        }
    }
    std::vector<std::uint8_t> jpeg;
    cocos2d::image::encodeJpeg(pixels, 90, jpeg);
    const std::uint8_t exif[] = {0xFF, 0xE1, 0, 34, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0,
                                 0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0};
    // The block goes in behind the first two bytes, the JPEG start marker, which has to stay at
    // the head of the file.
    jpeg.insert(jpeg.begin() + 2, std::begin(exif), std::end(exif));
    const std::string path = (Scratch() / "portrait.jpg").string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a caller opens the path.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
    return path;
}

// Reads through stream buffer iterators, which don't skip white space as formatted reading would.
// A file that can't be opened gives an empty vector.
std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_OrientedPhotoAgainstHalfScaleDecodeAndPixbuf(benchmark::State& state) {
    // Declared before the registration that points to it, so it outlives that registration.
    PictureLimit limit;
    vqtest::ScopedAppServices registration(&limit);
    const std::string path = PortraitPhoto();
    int width = 0;
    int height = 0;
    // Starts from the path, so file access is part of our time. The size of the turned picture
    // goes to the outer width and height, which end up in the counters out_w and out_h. The pixels
    // come back as a malloc buffer that the caller frees.
    auto ours = [&] {
        CImageEx image;
        image.InitWithFile(path.c_str());
        std::free(image.ReadOrientedPixels(image.GetOrientation(), &width, &height));
    };
    // Reads the file inside the timed part too, to match our side. Half scale makes 2000 x 1500 of
    // 4000 x 3000, still above the 1920 limit, so the floor leaves out the last reduction that our
    // side has to do.
    auto floor = [&] {
        const std::vector<std::uint8_t> bytes = ReadAll(path);
        cocos2d::image::Pixels half;
        cocos2d::image::decodeJpeg(bytes.data(), bytes.size(), half, 2);
        // RotatePixels takes the size by pointer, so it gets copies and the decoded picture keeps
        // its own.
        int w = half.width;
        int h = half.height;
        std::free(RotatePixels(reinterpret_cast<const uint32_t*>(half.rgba.data()), &w, &h, 90, false));
    };
    auto pixbuf = [&] {
        // The 1920 x 1920 box keeps the proportions, so the picture comes out at 1920 x 1440
        // before the turn. Null means that loading failed.
        GdkPixbuf* scaled = gdk_pixbuf_new_from_file_at_scale(path.c_str(), 1920, 1920, TRUE, nullptr);
        // Returns a reference of its own, even where no turn was needed, so both pointers have to
        // be released.
        GdkPixbuf* turned = scaled ? gdk_pixbuf_apply_embedded_orientation(scaled) : nullptr;
        if (turned)
            g_object_unref(turned);
        if (scaled)
            g_object_unref(scaled);
    };
    const bench::RoundMedians againstFloor = bench::runAlternatingRounds(state, ours, floor);
    // Pixbuf is timed after the alternating rounds, five times by itself, and compared by its
    // median.
    std::vector<double> pixbufTimes;
    for (int i = 0; i < 5; ++i)
        pixbufTimes.push_back(bench::secondsOf(pixbuf));
    state.counters["ours_ms"] = againstFloor.ours * 1e3;
    state.counters["floor_ms"] = againstFloor.theirs * 1e3;
    state.counters["pixbuf_ms"] = bench::median(pixbufTimes) * 1e3;
    state.counters["x_floor"] = againstFloor.ours / againstFloor.theirs;
    state.counters["x_pixbuf"] = againstFloor.ours / bench::median(pixbufTimes);
    state.counters["out_w"] = width;
    state.counters["out_h"] = height;
}

// Small distinct thumbnail files, made once.
std::vector<std::string> ThumbnailFiles(int count) {
    // The list lives on between calls and only grows: after a call for 100, a call for 1,000
    // writes t100 to t999 and reuses the rest.
    static std::vector<std::string> files;
    while (static_cast<int>(files.size()) < count) {
        const int i = static_cast<int>(files.size());
        // All bytes of a picture, alpha included, are the index modulo 256, so t1 and t257 have
        // equal pixels and differ by path.
        cocos2d::image::Pixels pixels{32, 32, std::vector<std::uint8_t>(32 * 32 * 4, static_cast<std::uint8_t>(i))};
        cocos2d::CCImage image;
        image.initWithPixels(pixels);
        const std::string path = (Scratch() / ("t" + std::to_string(i) + ".png")).string();
        image.saveToFile(path.c_str(), false);
        files.push_back(path);
    }
    return std::vector<std::string>(files.begin(), files.begin() + count);
}

// Flings a 6-column grid of the thumbnails from top to bottom at 4,000 points a second of simulated time.
// Past a few screens of rows (1,000 and 10,000) a frame costs the same: only what can show is visited.
void BM_ThumbnailFling(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<std::string> files = ThumbnailFiles(count);
    double frameSeconds = 0;
    int frames = 0;
    size_t liveTextures = 0;
    for (auto _ : state) {
        vqtest::EngineHarness harness(cocos2d::CCSize(1080, 1920));
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(VQ_RES_DIR);
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        harness.director().runWithScene(scene);
        // Emptied before the grid is built, so that the largest texture count belongs to this
        // fling and not to an earlier one.
        cocos2d::CCTextureCache::sharedTextureCache()->removeAllTextures();
        CGridView* grid = CGridView::create();
        // Six tiles of 170 with gaps of 8 take 1060 of the 1080 points; a seventh would need 1238.
        grid->Init(cocos2d::CCSize(1080, 1800), CGridView::kDirectionVertical, cocos2d::CCSize(170, 170), 8, 8);
        std::vector<CImageInfoForPickPicture*> pictures;
        for (int i = 0; i < count; ++i) {
            CImageInfoForPickPicture* picture = CImageInfoForPickPicture::create();
            // Keeps the picture beyond the autorelease pool, which may be emptied while the frames
            // run. The matching release comes after the tiles are gone.
            picture->retain();
            picture->m_strPath = files[static_cast<size_t>(i)];
            pictures.push_back(picture);
            CThumbnailNode* tile = CThumbnailNode::create();
            tile->setContentSize(cocos2d::CCSize(170, 170));
            tile->SetPicture(picture);
            tile->SetScrollView(grid);
            grid->AddCell(tile, 0);
        }
        // One layout after the last cell. It has to come before the content offset is read, as the
        // fling starts from there.
        grid->Layout();
        scene->addChild(grid);
        harness.step();
        const float top = grid->getContentOffset().y;
        // The offset starts below zero at the top and rises to zero at the bottom, by 4000 / 60 =
        // 66.7 points a frame, less than half the height of a tile. If the content fits the view,
        // the loop doesn't run.
        for (float y = top; y < 0; y = std::min(0.0f, y + 4000.0f / 60)) {
            grid->setContentOffset(cocos2d::CCPoint(0, y));
            // Only the frame itself is timed; moving the offset and counting the textures stay
            // outside.
            const auto start = std::chrono::steady_clock::now();
            harness.step();
            frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++frames;
            liveTextures = std::max(liveTextures, cocos2d::CCTextureCache::sharedTextureCache()->textureCount());
            if (y == 0)
                break;
        }
        // The tiles go first, so none of them is left in the scene when its picture is released
        // below.
        scene->removeAllChildrenWithCleanup(true);
        for (CImageInfoForPickPicture* picture : pictures)
            picture->release();
    }
    // Averages over the frames of all iterations and avoids dividing by zero when there were none.
    state.counters["frame_us"] = frames ? frameSeconds / frames * 1e6 : 0;
    state.counters["max_live_textures"] = static_cast<double>(liveTextures);
    state.counters["frames"] = frames;
}

// The application's side of a pick: temporary names and upload copies in the scratch folder.
class PickPlace : public PictureLimit, public vqAppFolderServices {
public:
    // The counter runs on through all rounds, since the object lives as long as the benchmark, so
    // no temporary name is given out twice.
    std::string MakeTempName(const char* extension) override {
        return (Scratch() / ("tmp" + std::to_string(++names) + extension)).string();
    }
    int GetImageLimit() override { return 1920; }
    // Hands back the bare file name and not the path; the copy itself goes to the scratch folder.
    // The error code overload turns a failed copy into false instead of an exception.
    bool DupFileToDownloadDir(const std::string& source, std::string* outName, int*, const char*, bool) override {
        *outName = "up" + std::to_string(++copies) + ".jpg";
        std::error_code error;
        return std::filesystem::copy_file(source, Scratch() / *outName,
                                          std::filesystem::copy_options::overwrite_existing, error);
    }
    int names = 0, copies = 0;
};

class PictureCounter : public cocos2d::CCObject {
public:
    // Takes each picture out of its event and drops it, as the benchmark wants just the number.
    // Once set, finished stays set, whatever events follow.
    bool OnEvent(int code, void* data, void*, void*) {
        CPictureInfo info;
        if (code == CMultiPictureThread::kPicture)
            delivered += CMultiPictureThread::TakePicture(data, &info);
        finished = finished || code == CMultiPictureThread::kFinished;
        return true;
    }
    int delivered = 0;
    bool finished = false;
};

void BM_MultiPictureWorkerAgainstLosslessTurn(benchmark::State& state) {
    constexpr int kPhotos = 20;
    PickPlace place;
    vqtest::ScopedAppServices registration(&place);
    const std::string photo = PortraitPhoto();
    std::vector<std::string> files;
    std::string list;
    for (int i = 0; i < kPhotos; ++i) {
        files.push_back((Scratch() / ("pick" + std::to_string(i) + ".jpg")).string());
        std::filesystem::copy_file(photo, files.back(), std::filesystem::copy_options::overwrite_existing);
        // The NUL has to be added as a character: the literal "\0" would count as an empty string
        // and add nothing. With the NUL after the loop, two paths become a, NUL, b, NUL, NUL, and
        // the double NUL ends the list.
        list += files.back() + '\0';
    }
    list += '\0';
    vqtest::EngineHarness harness(cocos2d::CCSize(1080, 1920));
    harness.director().runWithScene(cocos2d::CCScene::create());
    // The maximum over all rounds, whereas the rates come from medians, so one slow frame in one
    // round is enough to raise it.
    double longestFrame = 0;
    int delivered = 0;
    auto ours = [&] {
        // The worker is given the address of this local object, so the round must not end before
        // the worker has been discarded and stopped.
        PictureCounter counter;
        auto* worker = new CMultiPictureThread();
        worker->SetHandler(&counter, event_selector(PictureCounter::OnEvent), nullptr);
        worker->Start(list);
        // Runs UI frames until the finished event sets the flag; nothing else ends this loop.
        while (!counter.finished)
            longestFrame = std::max(longestFrame, bench::secondsOf([&] { harness.step(1.0f / 60); }));
        delivered = counter.delivered;
        // Discarding the worker and stopping its thread are inside the timed part, so a round
        // doesn't leave work running into the other side's turn.
        CMultiPictureThread::Discard(&worker);
        CThreadObject::StopAllWorkers(5000);
    };
    auto theirs = [&] {
        // One handle serves all photos of the round; reading and writing the files is timed here
        // as well.
        tjhandle turner = tjInitTransform();
        for (int i = 0; i < kPhotos; ++i) {
            std::vector<std::uint8_t> bytes = ReadAll(files[static_cast<size_t>(i)]);
            // The empty braces zero the fields not set below, so there is no crop and no custom
            // filter.
            tjtransform turn{};
            turn.op = TJXOP_ROT90;
            // Edge blocks that are not complete can't be turned without loss; this option drops
            // them instead of leaving them unturned.
            turn.options = TJXOPT_TRIM;
            // A null pointer makes TurboJPEG allocate the output. The buffer is freed with tjFree
            // for each photo, after a failed turn too, where the pointer may still be null.
            unsigned char* out = nullptr;
            unsigned long outSize = 0;
            if (tjTransform(turner, bytes.data(), bytes.size(), 1, &out, &outSize, &turn, 0) == 0)
                std::ofstream((Scratch() / ("tj" + std::to_string(i) + ".jpg")).string(), std::ios::binary)
                    .write(reinterpret_cast<const char*>(out), static_cast<std::streamsize>(outSize));
            tjFree(out);
        }
        tjDestroy(turner);
    };
    const bench::RoundMedians rounds = bench::runAlternatingRounds(state, ours, theirs);
    // A round handles 20 photos, so a median of 2 seconds would read as 10 pictures per second.
    state.counters["ours_pictures_per_s"] = kPhotos / rounds.ours;
    state.counters["tj_pictures_per_s"] = kPhotos / rounds.theirs;
    state.counters["x_tj"] = rounds.ours / rounds.theirs;
    state.counters["longest_frame_ms"] = longestFrame * 1e3;
    state.counters["delivered"] = delivered;
}

}  // namespace

BENCHMARK(BM_MultiPictureWorkerAgainstLosslessTurn)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OrientedPhotoAgainstHalfScaleDecodeAndPixbuf)->Unit(benchmark::kMillisecond)->Iterations(5);
// The rising counts let ThumbnailFiles add to the files it already has. A single iteration is
// enough, as one fling yields many frames to average.
BENCHMARK(BM_ThumbnailFling)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
