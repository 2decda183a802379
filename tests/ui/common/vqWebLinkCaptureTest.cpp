/*
 * Runs whole link captures against a loopback web server and checks what they deliver, request and
 * store. A test registers pages and pictures on the server, then Capture starts a vqWebLinkCapture
 * and steps the engine until it stops running. The capture gets its HTTP client and key-value
 * store from CaptureApp, which records each stored address, while its RecordingAppFolders base
 * records the thumbnail copies and the dialogs object records waiting signs and toasts. Pictures
 * are solid colours, so the colour of the thumbnail tells which one was used.
 */
#include "ui/scene/vqWebLinkCapture.h"

#include "base/vqDigest.h"
#include "base/vqHttpResponse.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCImage.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingAppFolders.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "tests/engine/gl/RenderFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using vqtest::CannedReply;

// The application object for a capture: a real client for outside pages, and a key-value store that
// records what is written and answers as told.
class CaptureApp : public vqtest::RecordingAppFolders, public vqApiServerServices {
public:
    explicit CaptureApp(std::string folder) : RecordingAppFolders(std::move(folder)) {
        client = CVQHttpClient::create();
        // This reference is given back in the destructor, so the client lives as long as the
        // application object.
        client->retain();
        client->Start("", "", 0, 2);
    }
    ~CaptureApp() override {
        // The order matters: requests are cancelled and the client stopped, then its workers are
        // waited for, and only then is the reference dropped, so no worker still runs when the
        // client may be freed.
        client->CancelRequestsOf(nullptr);
        client->Stop();
        client->WaitForWorkers();
        client->release();
    }
    CVQHttpClient* GetOutsidePageClient() override { return client; }
    bool PutServerValue(const char* key, const char* value, cocos2d::CCObject* target, SEL_ServerValue answer,
                        void* userData) override {
        // The put is recorded before it is answered, so a refused one is counted in puts as well.
        puts.push_back({key, value});
        // With a result set, the answer is called before this method returns, so the capture must
        // cope with being answered from inside its own call.
        if (storeResult)
            (target->*answer)(*storeResult, userData, "");
        else
            pending = [=] { (target->*answer)(0, userData, ""); };
        return true;
    }
    struct Put {
        std::string key, value;
    };
    CVQHttpClient* client = nullptr;
    std::vector<Put> puts;
    std::optional<int> storeResult = 0;  // nullopt: the answer waits for `pending`
    std::function<void()> pending;
};

std::string Sha1Hex(const std::string& text) {
    // 40 hexadecimal digits of a SHA-1 digest and the closing zero.
    char out[41];
    vq_sha1_hex(text.data(), static_cast<int>(text.size()), out);
    return out;
}

class WebLinkCapture : public render_test::SceneRenderTest {
protected:
    void SetUp() override {
        // The base fixture goes first, as the steps below use the engine's home folder.
        SceneRenderTest::SetUp();
        const std::filesystem::path res = engine.home().root() / "res";
        std::filesystem::create_directories(res / "images");
        // The default picture is blue, a colour no test gives to a picture on a page, so a blue
        // thumbnail means the capture fell back to it.
        ASSERT_TRUE(WritePicture((res / "images/defaultpic.jpg").string(), 0, 0, 255, 64));
        cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(res.string() + "/");
        // PictureBytes writes its file here, and app was given the same folder when it was
        // constructed, before the folder was created.
        std::filesystem::create_directories(folder());
    }
    std::string folder() { return (engine.home().root() / "tmp").string(); }

    // A solid JPEG of the colour and side; its bytes.
    static bool WritePicture(const std::string& path, int r, int g, int b, int side) {
        std::vector<unsigned char> rgba(static_cast<size_t>(side) * side * 4);
        // Four bytes per pixel; the alpha is set to opaque although a JPEG does not keep it.
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = static_cast<unsigned char>(r);
            rgba[i + 1] = static_cast<unsigned char>(g);
            rgba[i + 2] = static_cast<unsigned char>(b);
            rgba[i + 3] = 255;
        }
        cocos2d::CCImage image;
        return image.initWithImageData(rgba.data(), static_cast<int>(rgba.size()), cocos2d::CCImage::kFmtRawData,
                                       side, side, 8) &&
               image.saveToFile(path.c_str(), false);
    }
    std::string PictureBytes(int r, int g, int b, int side, size_t padTo = 0) {
        // The same file is overwritten on each call; the bytes are read back into memory, so
        // earlier results stay valid.
        const std::string path = folder() + "/made.jpg";
        EXPECT_TRUE(WritePicture(path, r, g, b, side));
        std::string bytes = engine.home().readFile("tmp/made.jpg");
        // Bytes after the end of a JPEG do not change the picture, only its size.
        if (bytes.size() < padTo)
            bytes.append(padTo - bytes.size(), '\0');
        return bytes;
    }
    CannedReply Jpeg(const std::string& bytes) {
        CannedReply reply;
        reply.contentType = "image/jpeg";
        reply.body = bytes;
        return reply;
    }
    CannedReply Html(const std::string& page) {
        CannedReply reply;
        reply.contentType = "text/html";
        reply.body = page;
        return reply;
    }
    // Runs a capture to its end; the link when one was delivered.
    std::optional<vqWebLinkCapture::Link> Capture(const std::string& url) {
        std::optional<vqWebLinkCapture::Link> delivered;
        vqWebLinkCapture* capture = vqWebLinkCapture::create();
        // The capture is asked IsRunning after each step, also after it has ended, so a reference
        // is held until the loop is over.
        capture->retain();
        // The callback writes to a local variable by reference, which is sound because this method
        // waits for the capture to end before it returns. If nothing is delivered, the result
        // stays empty.
        EXPECT_TRUE(capture->Start(url, [&](const vqWebLinkCapture::Link& link) { delivered = link; }));
        EXPECT_TRUE(engine.stepUntil([&] { return !capture->IsRunning(); }));
        capture->release();
        return delivered;
    }
    // The centre colour of the last thumbnail the capture made, and its size.
    render_test::Rgba Thumb(int* width = nullptr, int* height = nullptr) {
        EXPECT_FALSE(app.copies.empty());
        cocos2d::CCImage image;
        // Without a readable thumbnail the clear colour is returned, so the caller's colour check
        // fails instead of the test reading missing pixels.
        if (app.copies.empty() || !image.initWithImageFile(app.copies.back().source.c_str()))
            return render_test::kClear;
        if (width)
            *width = image.getWidth();
        if (height)
            *height = image.getHeight();
        // Row times width plus column, times four bytes per pixel: for 128 x 128 that is (64 x 128
        // + 64) x 4 = 33024.
        const unsigned char* p = image.getData() + (static_cast<size_t>(image.getHeight() / 2) * image.getWidth() +
                                                     image.getWidth() / 2) * 4;
        return render_test::Rgba{p[0], p[1], p[2], p[3]};
    }

    // The order of these members matters. folder() already works here because engine belongs to
    // the base class, which is constructed first. The app and the dialogs come before the objects
    // that register them, so they are destroyed after the registrations have ended.
    CaptureApp app{folder()};
    vqtest::ScopedAppServices appRegistered{&app};
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqtest::FakeHttpServer site;
};

const render_test::Rgba kPictureRed{255, 0, 0, 255};
const render_test::Rgba kDefaultBlue{0, 0, 255, 255};

TEST_F(WebLinkCapture, APageGivesItsTitleAndFirstWorthyPictureAndItsAddressIsStoredUnderItsDigest) {
    const std::string base = site.baseUrl();
    // Four pictures in page order: an https address, a PNG, a JPEG of 10 KiB and an address
    // without extension of 100 KiB. Only the last one is to be used.
    site.on("GET", "/news", Html("<html><title>News_Site</title><body>"
                                 "<img src=\"https://x.test/a.jpg\"><img src=\"" + base + "/logo.png\">"
                                 "<img src=\"" + base + "/small.jpg\"><img src='" + base + "/pic/photo'>"));
    // Green and small: had the capture accepted it, the thumbnail would not be red.
    site.on("GET", "/small.jpg", Jpeg(PictureBytes(0, 255, 0, 32, 10 * 1024)));
    site.on("GET", "/pic/photo", Jpeg(PictureBytes(255, 0, 0, 400, 100 * 1024)));
    const std::string url = base + "/news";
    std::optional<vqWebLinkCapture::Link> link = Capture(url);
    ASSERT_TRUE(link);
    // The title is cut at the underscore.
    EXPECT_EQ(link->title, "News");
    EXPECT_EQ(link->key, Sha1Hex(url));
    EXPECT_EQ(link->key.size(), 40u);
    EXPECT_EQ(link->picture, app.resourceName);
    EXPECT_EQ(link->width, 128);
    ASSERT_EQ(app.puts.size(), 1u);
    EXPECT_EQ(app.puts[0].key, link->key);
    EXPECT_EQ(app.puts[0].value, url);
    int width = 0, height = 0;
    // The 400 x 400 picture arrives scaled down to 128 x 128; the tolerance of 12 allows for JPEG
    // rounding of the colour.
    EXPECT_TRUE(render_test::near(Thumb(&width, &height), kPictureRed, 12));
    EXPECT_EQ(width, 128);
    EXPECT_EQ(height, 128);
    EXPECT_EQ(app.copies.back().kind, "imfile");

    std::vector<std::string> asked;
    for (const vqtest::RecordedRequest& request : site.requests()) {
        // Path and Range header are joined by a space, so a request without a range ends in that
        // space, as "/news " does below.
        asked.push_back(request.path + " " + request.header("Range"));
        EXPECT_FALSE(request.hasHeader("Cookie")) << request.path;
        EXPECT_EQ(request.query, "") << request.path;
    }
    // Each candidate is first probed for its first 1024 bytes. The 10 KiB picture is dropped after
    // the probe, the 100 KiB one is then fetched whole, and the PNG on the same server is never
    // asked for.
    EXPECT_EQ(asked, (std::vector<std::string>{"/news ", "/small.jpg bytes=0-1023", "/pic/photo bytes=0-1023",
                                               "/pic/photo "}));
    // The waiting sign is shown once for the whole capture, not once per request, and is gone at
    // the end.
    EXPECT_EQ(dialogs.waitingShows, 1);
    EXPECT_FALSE(dialogs.waitingShown);
}

TEST_F(WebLinkCapture, ThePictureDependsOnTheTotalTheProbeAnnounces) {
    // One request means the capture stopped after the probe, two that it went on to download the
    // picture. Red is the picture from the page, blue the default.
    struct Case {
        const char* name;
        std::function<void(vqtest::FakeHttpServer&)> route;
        render_test::Rgba colour;
        size_t requests;  // to the picture
    };
    const std::string red = PictureBytes(255, 0, 0, 64);
    // Padding moves the same red picture over the size limits: 30 KiB is accepted, 2 MiB is not.
    const std::string mid = PictureBytes(255, 0, 0, 64, 30 * 1024);
    const std::string big = PictureBytes(255, 0, 0, 64, 2 * 1024 * 1024);
    const Case cases[] = {
        {"a partial answer without a total",
         [&](vqtest::FakeHttpServer& s) {
             // Status 206 with only the first 1024 bytes: the capture cannot tell how large the
             // whole picture is, so it takes the default.
             s.on("GET", "/pictures/p", [&](const vqtest::RecordedRequest&) {
                 CannedReply reply = Jpeg(red.substr(0, 1024));
                 reply.status = 206;
                 return reply;
             });
         },
         kDefaultBlue, 1},
        {"between the limits", [&](vqtest::FakeHttpServer& s) { s.on("GET", "/pictures/p", Jpeg(mid)); }, kPictureRed,
         2},
        {"above 1 MiB", [&](vqtest::FakeHttpServer& s) { s.on("GET", "/pictures/p", Jpeg(big)); }, kDefaultBlue, 1},
        {"missing", [&](vqtest::FakeHttpServer&) {}, kDefaultBlue, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pictures get a new server in each case, so its request count starts at zero and
        // leaves out the request for the page.
        vqtest::FakeHttpServer pictures;
        c.route(pictures);
        const std::string page = "<title>T</title><body><img src=\"" + pictures.baseUrl() + "/pictures/p\">";
        site.on("GET", "/page", Html(page));
        ASSERT_TRUE(Capture(site.baseUrl() + "/page"));
        EXPECT_TRUE(render_test::near(Thumb(), c.colour, 12));
        EXPECT_EQ(pictures.requests().size(), c.requests);
    }
}

// The loopback server always honours ranges, so the reply of a server that ignores them is handed in.
TEST_F(WebLinkCapture, AWholePictureAnsweringTheProbeIsKeptAndTheLateReplyIgnored) {
    vqtest::FakeHttpServer pictures;
    // The held reply is green and the one handed in below is red, so the colour shows which of
    // them the capture used.
    CannedReply held = Jpeg(PictureBytes(0, 255, 0, 64));
    held.holdUntilReleased = true;
    pictures.on("GET", "/pictures/p", held);
    site.on("GET", "/page", Html("<title>T</title><body><img src=\"" + pictures.baseUrl() + "/pictures/p\">"));
    std::optional<vqWebLinkCapture::Link> delivered;
    vqWebLinkCapture* capture = vqWebLinkCapture::create();
    capture->retain();
    ASSERT_TRUE(capture->Start(site.baseUrl() + "/page", [&](const vqWebLinkCapture::Link& link) { delivered = link; }));
    // Waits until the probe has reached the server; only then is the capture at the stage where it
    // expects a probe reply.
    ASSERT_TRUE(engine.stepUntil([&] { return !pictures.requests().empty(); }));
    const std::string red = PictureBytes(255, 0, 0, 64);
    const std::string headers = "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: " +
                                std::to_string(red.size()) + "\r\n\r\n";
    vqHttpResponse whole;
    ASSERT_TRUE(whole.setBody(headers.data(), static_cast<int>(headers.size()), red.data(), static_cast<int>(red.size())));
    // Status 200 instead of 206 says the body is the whole picture, so the capture can finish
    // without a second request while the server still holds its own reply.
    capture->OnImageProbed(200, &whole, nullptr);
    ASSERT_TRUE(engine.stepUntil([&] { return !capture->IsRunning(); }));
    ASSERT_TRUE(delivered);
    EXPECT_TRUE(render_test::near(Thumb(), kPictureRed, 12));
    // The green reply is let go only after delivery, and the steps give it time to arrive. It must
    // neither store the address again nor replace the thumbnail.
    pictures.release();
    engine.steps(20);
    EXPECT_EQ(app.puts.size(), 1u) << "delivered once";
    EXPECT_TRUE(render_test::near(Thumb(), kPictureRed, 12));
    capture->release();
}

TEST_F(WebLinkCapture, APageThatCannotBeReadGivesTheAddressAsTitleAndTheDefaultPicture) {
    // The four paths fail differently: a page without a body tag, status 500, a body of more than
    // 5 MiB and a path with no route. The first three have a title, which must not be used.
    site.on("GET", "/nobody", Html("<title>Head only</title><img src=\"" + site.baseUrl() + "/p.jpg\">"));
    CannedReply gone = Html("<title>Gone</title><body>");
    gone.status = 500;
    site.on("GET", "/gone", gone);
    CannedReply huge = Html("<title>Huge</title><body>" + std::string(5 * 1024 * 1024, 'x'));
    site.on("GET", "/huge", huge);
    for (const char* path : {"/nobody", "/gone", "/huge", "/missing"}) {
        SCOPED_TRACE(path);
        const std::string url = site.baseUrl() + path;
        std::optional<vqWebLinkCapture::Link> link = Capture(url);
        ASSERT_TRUE(link);
        // A failed page still gives a link, with the full address standing in for the title.
        EXPECT_EQ(link->title, url);
        EXPECT_TRUE(render_test::near(Thumb(), kDefaultBlue, 12));
    }
    for (const vqtest::RecordedRequest& request : site.requests())
        EXPECT_NE(request.path, "/p.jpg") << "pictures before <body> are not looked at";
}

TEST_F(WebLinkCapture, AStoreThatRefusesFailsTheLinkWithTheErrorToast) {
    site.on("GET", "/page", Html("<title>T</title><body>"));
    // The store now answers with -1. The capture ends without a link and shows a toast containing
    // (40).
    app.storeResult = -1;
    EXPECT_FALSE(Capture(site.baseUrl() + "/page"));
    ASSERT_EQ(dialogs.toasts.size(), 1u);
    EXPECT_NE(dialogs.toasts[0].text.find("(40)"), std::string::npos) << dialogs.toasts[0].text;
    EXPECT_FALSE(dialogs.waitingShown);

    app.storeResult = 0;
    // The store would accept again, but now the copy of the thumbnail fails.
    app.copySucceeds = false;
    EXPECT_FALSE(Capture(site.baseUrl() + "/page")) << "a thumbnail that cannot be kept";
    EXPECT_EQ(dialogs.toasts.size(), 2u);
    // The one put is from the first capture. The second added none, so the thumbnail must be kept
    // before the address is stored.
    EXPECT_EQ(app.puts.size(), 1u);
}

TEST_F(WebLinkCapture, ACancelledCaptureDeliversNothingAndASecondOneItsOwnPage) {
    CannedReply slow = Html("<title>First</title><body>");
    // The page is held back so that the first capture is still waiting for it when it is
    // cancelled.
    slow.holdUntilReleased = true;
    site.on("GET", "/first", slow);
    site.on("GET", "/second", Html("<title>Second</title><body>"));
    int firstDeliveries = 0;
    vqWebLinkCapture* first = vqWebLinkCapture::create();
    first->retain();
    ASSERT_TRUE(first->Start(site.baseUrl() + "/first", [&](const vqWebLinkCapture::Link&) { ++firstDeliveries; }));
    // Without this wait the cancel could come before the request has left, and no late reply would
    // be tested.
    ASSERT_TRUE(site.waitForRequests(1));
    first->Cancel();
    std::optional<vqWebLinkCapture::Link> second = Capture(site.baseUrl() + "/second");
    // The first page is released only after the second capture has ended; the steps then give the
    // late reply time to do harm if it were still listened to.
    site.release();
    engine.steps(20);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->title, "Second");
    EXPECT_EQ(firstDeliveries, 0);
    EXPECT_EQ(app.puts.size(), 1u);
    // The reference is kept until here, so the late reply meets a cancelled capture, not a freed
    // one.
    first->release();
}

}  // namespace
