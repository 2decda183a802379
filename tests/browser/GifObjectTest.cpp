/*
 * Takes the GifObject module from a page's call to the files it leaves on disk: a picture
 * reference is located, fetched if it is not cached, decoded, and its frames are handed out as PNG
 * files. PictureApp maps references to places in the test's home folder, and the fixture writes
 * sample pictures into the cache there and opens a trusted page. A test opens a picture first,
 * takes the id from the open report and passes it to the other methods. The object and its folder
 * last until the page closes that id or its web view goes away.
 */
#include "base/vqJson.h"
#include "browser/modules/vqJSGifObjectManager.h"
#include "browser/modules/vqExportJSModules.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "engine/core/image/ImageCodec.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqDownloadCache.h"
#include "runtime/vqResourcePlaceServices.h"
#include "testing/EngineHarness.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingWebPageApp.h"
#include "testing/RecordingWebWindows.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "tests/engine/core/TestPictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kTrustedPage = "https://school.example.com/app/index.html";

// Pictures cached as "image:<name>"; the per-login temporary folder is the test's.
class PictureApp : public vqtest::RecordingWebPageApp, public vqAppFolderServices, public vqResourcePlaceServices {
public:
    std::string cache;
    std::string temporary;
    std::string server;  // where pictures are fetched from
    vqLocalServerPlaces places;
    vqLocalServerPlaces GetLocalServerPlaces() override { return places; }
    std::string GetUserTmpDir() override { return temporary; }
    bool LocateDownload(const std::string& reference, const std::string&, int, vqDownloadPlace* place) override {
        // True only for references that begin with the prefix; for others the place stays
        // untouched. The 6 below is the prefix's length: "image:two.gif" becomes the remote path
        // "/image/two.gif" and the local path cache + "two.gif".
        if (reference.rfind("image:", 0) != 0)
            return false;
        place->type = "image";
        place->remotePath = "/image/" + reference.substr(6);
        place->url = server + place->remotePath;
        place->localPath = cache + reference.substr(6);
        return true;
    }
};

class GifObject : public ::testing::Test {
protected:
    GifObject() {
        EXPECT_TRUE(vqRegisterModuleClasses());
        app.trusted.origins = {"school.example.com"};
        const fs::path root = harness.home().root();
        fs::create_directories(root / "cache");
        fs::create_directories(root / "tmp");
        // Ends in a slash because file names are appended to it directly, here and in
        // LocateDownload. It must be set before the first write().
        app.cache = (root / "cache").string() + "/";
        app.temporary = (root / "tmp").string() + "/";
        app.places.rootDir = root.string() + "/";
        // Of the folders under the root only the cache is listed, so a file lying in the root
        // itself counts as outside; the last test relies on that.
        app.places.localRoots = {app.cache};
        // Two frames: a red 6 x 4 screen for 0.2 s, then a green square in its corner for 0.5 s.
        write("two.gif", enginetest::makeGif(6, 4, {{0, 0, 6, 4, 1, 20}, {0, 0, 2, 2, 2, 50}}));
        std::vector<std::uint8_t> whole = enginetest::makeGif(6, 4, {{0, 0, 6, 4, 1, 20}, {0, 0, 2, 2, 2, 50}});
        // Five bytes off the end reach into the second frame's data, which leaves the first one
        // whole.
        whole.resize(whole.size() - 5);
        write("cut.gif", whole);
        // PNG bytes under a .gif name: the refusal has to come from the content, not from the
        // extension.
        write("picture.gif", enginetest::makePng(3, 3, [](int, int) { return enginetest::Rgba{1, 2, 3, 255}; }));
        page = openPage();
    }

    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(app.cache + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    vqWebViewContext* openPage() {
        vqWebViewContext* context = manager.OpenWebView(0, kTrustedPage, nullptr, true, true, 0, true, false, 0, 0);
        manager.OnPageText(context->GetBrowserId(), nullptr,
                           (R"({"type":5,"url":")" + std::string(kTrustedPage) + R"("})").c_str());
        return context;
    }
    // Gives the params of every answer that arrived by the end of one frame, so an empty list
    // means the call was not answered yet or not at all. A null context stands for the fixture's
    // own page.
    std::vector<std::string> call(const std::string& method, const std::string& params,
                                  vqWebViewContext* context = nullptr) {
        context = context ? context : page;
        const std::string text = R"({"type":1,"callback":"g1","module":"GifObject","method":")" + method +
                                 R"(","params":)" + params + "}";
        manager.OnPageText(context->GetBrowserId(), kTrustedPage, text.c_str());
        manager.Update();
        std::vector<std::string>& texts = windows.windows[context->GetBrowserId()].pageTexts;
        std::vector<std::string> params_;
        for (const std::string& answer : texts) {
            const size_t at = answer.find("\"params\":");
            // The key with its quotes and colon is 9 characters long, and the tenth taken off is
            // the envelope's closing brace. In {"type":2,"callback":"g1","params":{"a":1}} the key
            // is at 26 of 43 characters, so 7 are cut from position 35: {"a":1}. This holds as
            // long as "params" is the last member.
            params_.push_back(answer.substr(at + 9, answer.size() - at - 10));
        }
        // Emptied so that the next call returns nothing but its own answers.
        texts.clear();
        return params_;
    }
    // Opens a picture and gives its open report.
    static std::unique_ptr<vqJson> only(const std::vector<std::string>& answers) {
        // Exactly one answer is expected. With none the check fails, but the caller still gets a
        // report object, not null.
        auto report = std::make_unique<vqJson>();
        EXPECT_EQ(answers.size(), 1u);
        if (!answers.empty())
            report->parse(answers[0].c_str());
        return report;
    }
    std::unique_ptr<vqJson> openReport(const std::string& res, vqWebViewContext* context = nullptr) {
        return only(call("open", R"({"res":")" + res + R"("})", context));
    }
    std::string open(const std::string& res, vqWebViewContext* context = nullptr) {
        // The text is copied into the returned string before the temporary report is destroyed.
        return openReport(res, context)->getString("id", "");
    }
    std::unique_ptr<vqJson> frame(const std::string& id, int index, vqWebViewContext* context = nullptr) {
        return only(
            call("getGifFrameImage", R"({"id":")" + id + R"(","index":)" + std::to_string(index) + "}", context));
    }

    // The manager is declared after the windows, the app and their registrations, so it is
    // destroyed before them and can still reach them while its web views end.
    vqtest::EngineHarness harness;
    vqtest::RecordingWebWindows windows;
    PictureApp app;
    vqtest::ScopedService<CPlatformInterface> windowsRegistration{&windows};
    vqtest::ScopedAppServices appRegistration{&app};
    vqWebViewManager manager;
    vqWebViewContext* page = nullptr;
};

TEST_F(GifObject, ACachedPictureOpensAndReportsItsFramesSizeAndFrameFiles) {
    const std::string id = open("image:two.gif");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(call("getFrameCount", R"({"id":")" + id + R"("})"),
              (std::vector<std::string>{R"({"code":0,"msg":"success!","count":2,"type":"getFrameCount","id":")" + id +
                                        R"("})"}));
    EXPECT_EQ(call("getGifDimension", R"({"id":")" + id + R"("})"),
              (std::vector<std::string>{R"({"code":0,"msg":"success!","type":"getGifDimension","width":6,"height":4,"id":")" +
                                        id + R"("})"}));
    // Indexes count from 0, so this is the green square. Its own size is 2 x 2, but the report
    // gives the whole screen's 6 x 4.
    std::unique_ptr<vqJson> second = frame(id, 1);
    EXPECT_EQ(second->getInt("width", 0), 6);
    EXPECT_EQ(second->getInt("height", 0), 4);
    // Delays in milliseconds: the file's hundredths of a second times ten.
    EXPECT_EQ(second->getInt("duration", 0), 500);
    const std::string image = second->getString("image", "");
    // The file is named after the frame's index and has no real extension.
    EXPECT_EQ(fs::path(image).filename(), "1_png");
    EXPECT_EQ(image.rfind(app.temporary, 0), 0u) << image;
    std::ifstream file(image, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    cocos2d::image::Pixels pixels;
    ASSERT_TRUE(cocos2d::image::decodePng(bytes.data(), bytes.size(), pixels));
    ASSERT_EQ(pixels.width * pixels.height, 24);
    // The composed frame: green over the red of the first frame.
    EXPECT_EQ(pixels.rgba[0], 0);
    EXPECT_EQ(pixels.rgba[1], 255);
    // The last pixel, number 23 at the lower right, starts at byte 92. It lies outside the green
    // square, so its red must have come from the first frame.
    EXPECT_EQ(pixels.rgba[(6 * 4 - 1) * 4], 255);
    EXPECT_EQ(frame(id, 0)->getInt("duration", 0), 200);
}

TEST_F(GifObject, AnUncachedPictureIsFetchedFirstAndCountsNoFramesUntilThen) {
    vqtest::FakeHttpServer server;
    app.server = server.baseUrl();
    std::ifstream cached(app.cache + "two.gif", std::ios::binary);
    vqtest::CannedReply picture;
    picture.contentType = "image/gif";
    picture.body.assign(std::istreambuf_iterator<char>(cached), std::istreambuf_iterator<char>());
    // The held reply keeps the download pending, so the frame count can be asked for in between.
    picture.holdUntilReleased = true;
    server.on("GET", "/image/remote.gif", picture);
    ASSERT_TRUE(CBackgroundThread::CreateBackgroundThread(std::make_unique<vqDownloadCache>(), nullptr));
    // Ends the background thread even when an ASSERT leaves the test early. Being declared after
    // the server, it is destroyed before it, so no transfer outlives the server it talks to.
    struct Transfers {
        ~Transfers() { CBackgroundThread::DestroyBackgroundThread(); }
    } transfers;
    // Ids count up: the next picture's id follows this one's.
    const std::string before = open("image:two.gif");
    // The open report, which carries the id, comes only after the download, so the id has to be
    // worked out beforehand.
    const std::string id = std::to_string(std::stoull(before) + 1);
    EXPECT_TRUE(call("open", R"({"res":"image:remote.gif"})").empty());
    ASSERT_TRUE(server.waitForRequests(1));
    // A picture still on its way answers with success and a count of -1, not with an error.
    EXPECT_EQ(call("getFrameCount", R"({"id":")" + id + R"("})"),
              (std::vector<std::string>{R"({"code":0,"msg":"success!","count":-1,"type":"getFrameCount","id":")" + id +
                                        R"("})"}));
    server.release();
    std::vector<std::string> reports;
    // The report comes on some later frame, so frames are stepped until a text arrives. These are
    // whole envelopes, not cut down to their params, which is why the check below searches within
    // the text.
    ASSERT_TRUE(harness.stepUntil([&] {
        std::vector<std::string>& texts = windows.windows[page->GetBrowserId()].pageTexts;
        reports.insert(reports.end(), texts.begin(), texts.end());
        texts.clear();
        return !reports.empty();
    }));
    EXPECT_NE(reports[0].find(R"({"code":0,"msg":"success!","type":"open","id":")" + id + R"("})"), std::string::npos)
        << reports[0];
    EXPECT_NE(call("getFrameCount", R"({"id":")" + id + R"("})")[0].find(R"("count":2,)"), std::string::npos);
}

TEST_F(GifObject, FramesPastTheEndAndPicturesThatAreNoGifReportEmptyValues) {
    const std::string id = open("image:two.gif");
    // Two frames have the indexes 0 and 1, so 2 is the first one past the end. It is answered as a
    // success with zero sizes and no image.
    EXPECT_EQ(call("getGifFrameImage", R"({"id":")" + id + R"(","index":2})"),
              (std::vector<std::string>{R"({"code":0,"msg":"success!","type":"getGifFrameImage","width":0,"height":0,"duration":0,"image":"","id":")" +
                                        id + R"("})"}));
    // Three ways to fail: a cached file that is a PNG, a reference with no cached file, and a
    // reference that LocateDownload does not know.
    for (const char* res : {"image:picture.gif", "image:missing.gif", "nothing:at.all"}) {
        std::unique_ptr<vqJson> report = openReport(res);
        EXPECT_EQ(report->getInt("code", 0), 3) << res;
        EXPECT_STREQ(report->getString("msg", ""), "open gif error!") << res;
        EXPECT_STREQ(report->getString("type", ""), "open") << res;
        // A failed open hands out an id too, and that id keeps answering, with -1 for the count
        // and both sizes.
        const std::string failed = report->getString("id", "");
        EXPECT_EQ(call("getFrameCount", R"({"id":")" + failed + R"("})"),
                  (std::vector<std::string>{R"({"code":0,"msg":"success!","count":-1,"type":"getFrameCount","id":")" +
                                            failed + R"("})"}));
        EXPECT_EQ(call("getGifDimension", R"({"id":")" + failed + R"("})"),
                  (std::vector<std::string>{R"({"code":0,"msg":"success!","type":"getGifDimension","width":-1,"height":-1,"id":")" +
                                            failed + R"("})"}));
    }
    // A cut file keeps the frames before the damage.
    const std::string cut = open("image:cut.gif");
    EXPECT_NE(call("getFrameCount", R"({"id":")" + cut + R"("})")[0].find(R"("count":1,)"), std::string::npos);
}

TEST_F(GifObject, PicturesBeyondTheDecodersLimitsAreRefusedOrCut) {
    // The largest screen a GIF's 16-bit size fields can state: about 4.3 thousand million pixels,
    // or some 17 GB at four bytes each, from a tiny file.
    write("huge.gif", enginetest::makeGif(65535, 65535, {{0, 0, 2, 2, 1}}));
    write("astray.gif", enginetest::makeGif(4, 4, {{10, 10, 2, 2, 1}}));
    // Of the 6000 frames the first 5000 are kept and the picture still opens.
    write("many.gif", enginetest::makeGif(1, 1, std::vector<enginetest::GifFrameSpec>(6000, {0, 0, 1, 1, 2})));
    struct Case {
        const char* res;
        const char* count;  // the frame count reported, or null for a refused picture
    };
    // A frame outside the screen is clipped away: the picture opens with a blank frame.
    const Case cases[] = {{"image:huge.gif", nullptr}, {"image:astray.gif", "1"}, {"image:many.gif", "5000"}};
    for (const Case& c : cases) {
        std::unique_ptr<vqJson> report = openReport(c.res);
        const std::string id = report->getString("id", "");
        if (!c.count) {
            EXPECT_STREQ(report->getString("msg", ""), "open gif error!") << c.res;
            continue;
        }
        ASSERT_EQ(report->getInt("code", -1), 0) << c.res;
        EXPECT_NE(call("getFrameCount", R"({"id":")" + id + R"("})")[0].find(std::string("\"count\":") + c.count),
                  std::string::npos)
            << c.res;
        // The width is that of the screen, 4 for the astray picture and 1 for the one with many
        // frames, whatever the frame's own place.
        EXPECT_EQ(frame(id, 0)->getInt("width", 0), std::string(c.res) == "image:astray.gif" ? 4 : 1) << c.res;
    }
}

TEST_F(GifObject, TwoPagesGetTheirOwnObjectsAndFoldersAndAClosingWebViewTakesItsAlong) {
    vqWebViewContext* other = openPage();
    const std::string mine = open("image:two.gif");
    const std::string theirs = open("image:two.gif", other);
    EXPECT_NE(mine, theirs);
    const std::string myFrame = frame(mine, 0)->getString("image", "");
    const std::string theirFrame = frame(theirs, 0, other)->getString("image", "");
    // Both pages opened the same picture, and the frame files would overwrite each other in a
    // shared folder.
    EXPECT_NE(fs::path(myFrame).parent_path(), fs::path(theirFrame).parent_path());
    // Ids of another web view name nothing.
    EXPECT_TRUE(call("getFrameCount", R"({"id":")" + mine + R"("})", other).empty());
    EXPECT_TRUE(call("close", R"({"id":")" + mine + R"("})", other).empty());
    // The other page's close went unanswered and also removed nothing.
    EXPECT_TRUE(fs::exists(myFrame));
    manager.CloseWebView(other->GetBrowserId());
    // No close was called for this object: the folder goes with the web view.
    EXPECT_FALSE(fs::exists(fs::path(theirFrame).parent_path()));
    EXPECT_TRUE(windows.windows[2].pageTexts.empty());
    EXPECT_EQ(call("close", R"({"id":")" + mine + R"("})"),
              (std::vector<std::string>{R"({"code":0,"msg":"success!","type":"close","id":")" + mine + R"("})"}));
    EXPECT_FALSE(fs::exists(fs::path(myFrame).parent_path()));
    // A closed id gets no answer at all, just like another page's, whereas the id of a failed open
    // still answers.
    EXPECT_TRUE(call("getFrameCount", R"({"id":")" + mine + R"("})").empty());
}

TEST_F(GifObject, CallsWithoutTheirParametersAreRefusedAtOnce) {
    // This refusal carries "result" in place of "code", and neither a type nor an id.
    const std::string invalid = R"({"result":1,"msg":"invalid params!"})";
    // Each method finds the parameter it needs present but empty, so an empty text is refused like
    // a missing one.
    for (const char* method : {"open", "close", "getFrameCount", "getGifDimension", "getGifFrameImage"})
        EXPECT_EQ(call(method, R"({"res":"","id":""})"), (std::vector<std::string>{invalid})) << method;
    // A page's own path outside what the local server serves is not read.
    const std::string outside = (harness.home().root() / "two.gif").string();
    // The same sound picture is copied, so the refusal can only come from where it lies.
    fs::copy_file(app.cache + "two.gif", outside);
    EXPECT_EQ(openReport(outside)->getInt("code", 0), 3);
    // A plain path inside the cache opens without the "image:" prefix, because the cache is among
    // the local roots. The default of -1 keeps a report without a code from passing as 0.
    EXPECT_EQ(openReport(app.cache + "two.gif")->getInt("code", -1), 0);
}

}  // namespace
