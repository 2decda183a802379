// A page opening a 200-frame 480 x 360 GIF through the GifObject module and having every frame written as
// a PNG file, against decoding the same file with giflib and writing the composed frames with libpng
// directly in the same run; the time per frame and the ratio.

#include "bench/AlternatingRounds.h"
#include "browser/modules/vqExportJSModules.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "runtime/vqAppFolderServices.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingWebPageApp.h"
#include "testing/RecordingWebWindows.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"

#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Both sides of the comparison read one GIF, written once while Page is set up, and both write
// numbered frames below the same temporary root. The module's side is driven as a page would drive
// it: texts go into the web view manager, Update is called until the answers have been recorded,
// and the id from the first answer is used in every later call. The direct side decodes the whole
// file first, then paints and writes frame after frame. A round in which the module falls short
// leaves a message that replaces the results.
constexpr int kWidth = 480;
constexpr int kHeight = 360;
constexpr int kFrames = 200;
// Upper bound on the updates of one round, so a call that is never answered ends in a reported
// failure and not in an endless loop.
constexpr int kMaxUpdates = 10000;
constexpr int kRounds = 5;
constexpr const char* kPage = "https://school.example.com/gallery.html";

// Full-screen frames of a 16-colour pattern that moves a little each frame, with varying delays.
void writeGif(const std::string& path) {
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    GifColorType colours[16];
    for (int i = 0; i < 16; ++i)
        colours[i] = GifColorType{static_cast<GifByteType>(i * 16), static_cast<GifByteType>(255 - i * 12),
                                  static_cast<GifByteType>((i * 53) % 256)};
    ColorMapObject* map = GifMakeMapObject(16, colours);
    // Graphics control blocks belong to GIF89, and the version goes out with the screen
    // descriptor, so it has to be set before that call.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, kWidth, kHeight, 4, 0, map);
    std::vector<GifByteType> row(kWidth);
    for (int frame = 0; frame < kFrames; ++frame) {
        // Delays are in hundredths of a second and cycle through 2 to 6: frame 7 gets 2 + 7 % 5 =
        // 4, or 40 ms. The block applies to the image that follows it, so it is written before
        // each image descriptor.
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 2 + frame % 5, NO_TRANSPARENT_COLOR};
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
        EGifPutImageDesc(gif, 0, 0, kWidth, kHeight, false, nullptr);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                row[x] = static_cast<GifByteType>(((x + frame * 3) / 12 + y / 12) % 16);
            EGifPutLine(gif, row.data(), kWidth);
        }
    }
    // The screen descriptor keeps its own copy of the palette, so this one is still ours to free.
    GifFreeMapObject(map);
    EGifCloseFile(gif, &error);
}

// giflib and libpng by hand: every frame drawn over the canvas and written as an RGB PNG.
void writeFramesDirectly(const std::string& path, const std::string& folder) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    DGifSlurp(gif);
    std::vector<png_byte> canvas(static_cast<size_t>(gif->SWidth) * gif->SHeight * 3);
    std::vector<png_bytep> rows(gif->SHeight);
    for (int y = 0; y < gif->SHeight; ++y)
        rows[y] = &canvas[static_cast<size_t>(y) * gif->SWidth * 3];
    for (int index = 0; index < gif->ImageCount; ++index) {
        const SavedImage& image = gif->SavedImages[index];
        // An image's own palette takes precedence over the global one. The frames from writeGif
        // carry none, so they use the global palette.
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        for (int y = 0; y < image.ImageDesc.Height; ++y) {
            for (int x = 0; x < image.ImageDesc.Width; ++x) {
                const GifColorType& colour = map->Colors[image.RasterBits[y * image.ImageDesc.Width + x]];
                // The image's offset is added because an image may cover only part of the screen;
                // three bytes per pixel put x = 10 at byte 30 of its row.
                png_byte* pixel = rows[y + image.ImageDesc.Top] + (x + image.ImageDesc.Left) * 3;
                pixel[0] = colour.Red;
                pixel[1] = colour.Green;
                pixel[2] = colour.Blue;
            }
        }
        FILE* file = std::fopen((folder + "/" + std::to_string(index) + "_png").c_str(), "wb");
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, file);
        png_set_IHDR(png, info, gif->SWidth, gif->SHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
    }
    DGifCloseFile(gif, &error);
}

class PictureApp : public vqtest::RecordingWebPageApp, public vqAppFolderServices {
public:
    std::string temporary;
    vqLocalServerPlaces places;
    vqLocalServerPlaces GetLocalServerPlaces() override { return places; }
    std::string GetUserTmpDir() override { return temporary; }
};

// The page's side: open, then one getGifFrameImage call per frame, all answered before the next round.
struct Page {
    Page() {
        if (!vqRegisterModuleClasses())
            std::abort();
        const fs::path root = harness.home().root();
        fs::create_directories(root / "cache");
        fs::create_directories(root / "tmp");
        fs::create_directories(root / "direct");
        gif = (root / "cache/movie.gif").string();
        direct = (root / "direct").string();
        writeGif(gif);
        app.trusted.origins = {"school.example.com"};
        app.temporary = (root / "tmp").string() + "/";
        app.places.rootDir = root.string() + "/";
        app.places.localRoots = {(root / "cache").string() + "/"};
        context = manager.OpenWebView(0, kPage, nullptr, true, true, 0, true, false, 0, 0);
        manager.OnPageText(context->GetBrowserId(), nullptr, (R"({"type":5,"url":")" + std::string(kPage) + R"("})").c_str());
    }
    // Params is pasted in as JSON, not as a quoted string, so callers pass a complete object.
    // Every call shares the callback "g", so answers are told apart by order and count alone.
    void send(const std::string& method, const std::string& params) {
        const std::string text = R"({"type":1,"callback":"g","module":"GifObject","method":")" + method +
                                 R"(","params":)" + params + "}";
        manager.OnPageText(context->GetBrowserId(), kPage, text.c_str());
    }
    void writeFramesThroughTheModule() {
        std::vector<std::string>& answers = windows.windows[context->GetBrowserId()].pageTexts;
        answers.clear();
        send("open", R"({"res":")" + gif + R"("})");
        manager.Update();
        const std::string& opened = answers.at(0);
        // Six is the length of the searched text, which moves the position to the first character
        // of the id: in {"id":"12"} the match is at 1, the id starts at 7 and its closing quote is
        // at 9. The id is copied out because later answers may reallocate the vector that opened
        // refers to.
        const size_t at = opened.find("\"id\":\"") + 6;
        const std::string id = opened.substr(at, opened.find('"', at) - at);
        for (int index = 0; index < kFrames; ++index)
            send("getGifFrameImage", R"({"id":")" + id + R"(","index":)" + std::to_string(index) + "}");
        // The bridge answers a share of the calls each frame, so that a page's burst never stalls one.
        for (int update = 0; update < kMaxUpdates && answers.size() < kFrames + 1; ++update)
            manager.Update();
        // The extra one is the answer to open, so a full round holds 201. Close is sent even after
        // a failure, and its answer is dropped by the clear at the start of the next round.
        if (answers.size() != kFrames + 1 || answers.back().find("_png") == std::string::npos)
            failure = "the module answered " + std::to_string(answers.size() - 1) + " of " +
                      std::to_string(kFrames) + " frames";
        send("close", R"({"id":")" + id + R"("})");
        manager.Update();
    }

    // Members are destroyed in reverse order, so the manager goes first, while the registrations,
    // the recorded windows and the app it was built on still exist. Keep it declared after them.
    vqtest::EngineHarness harness;
    vqtest::RecordingWebWindows windows;
    PictureApp app;
    vqtest::ScopedService<CPlatformInterface> windowsRegistration{&windows};
    vqtest::ScopedAppServices appRegistration{&app};
    vqWebViewManager manager;
    vqWebViewContext* context = nullptr;
    std::string gif;
    std::string direct;
    // Why a round did not write every frame; empty while all did.
    std::string failure;
};

void BM_GifFramesAsPng(benchmark::State& state) {
    Page page;
    const bench::RoundMedians rounds = bench::runAlternatingRounds(
        state, [&] { page.writeFramesThroughTheModule(); }, [&] { writeFramesDirectly(page.gif, page.direct); });
    // Checked before any counter is set, since a round that wrote too few frames would make the
    // module look faster than it is.
    if (!page.failure.empty()) {
        state.SkipWithError(page.failure.c_str());
        return;
    }
    // Round times are in seconds: a median round of 1 s over 200 frames gives 5 ms per frame.
    state.counters["ours_ms_per_frame"] = rounds.ours * 1000 / kFrames;
    state.counters["plain_ms_per_frame"] = rounds.theirs * 1000 / kFrames;
    state.counters["ours_over_plain"] = rounds.ours / rounds.theirs;
}
BENCHMARK(BM_GifFramesAsPng)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
