/*
 * Runs link capture from typed address to delivered link: a screen on the real scene stack is
 * given an address, a loopback server answers for the outside site, and the link arrives through
 * OnReturnLink or through an insert delegate. The fixture brings up the platform session first,
 * then a renderer on an off-screen framebuffer, then the screen. A test registers its pages,
 * starts the capture and steps the harness until something is delivered. What was stored is then
 * read from the platform's database, and what was sent from the requests the site recorded.
 */
#include "base/vqDigest.h"
#include "engine/core/CCImage.h"
#include "engine/core/CCScene.h"
#include "engine/gl/GlRenderer.h"
#include "testing/FakeHttpServer.h"
#include "testing/OffscreenGl.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CInsertObjectDelegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A screen that keeps the links it is handed.
class LinkScreen : public CEasyScene {
public:
    CREATE_FUNC(LinkScreen);
    void OnReturnLink(const char* picture, int width, int height, const char* key, const char* title) override {
        // The strings are copied here, so the caller's buffers need to live only for this call. No
        // pointer may be null, since std::string cannot be built from one.
        links.push_back({picture, width, height, key, title});
    }
    struct Link {
        std::string picture;
        int width, height;
        std::string key, title;
    };
    std::vector<Link> links;
};

// A screen turning typed addresses into link items through the real application object: the pages come
// from an outside site on the loopback, the addresses go to the demo platform's key-value store.
class DemoWebLink : private vqtest::OffscreenGl, public vqtest::DemoPlatformSession {
protected:
    void SetUp() override {
        DemoPlatformSession::SetUp();
        ASSERT_TRUE(context) << error;
        harness.director().setRenderer(std::make_unique<engine::gl::GlRenderer>(context->framebuffer()));
        cocos2d::CCScene* own = cocos2d::CCScene::create();
        // The scene and the screen are autoreleased; addChild and pushScene retain them before the
        // first step, and screen stays a borrowed pointer.
        screen = LinkScreen::create();
        own->addChild(screen);
        harness.director().pushScene(own);
        harness.step();
    }
    // TearDown runs before the fixture is destroyed, so the renderer goes while the GL context it
    // draws into still exists.
    void TearDown() override { harness.director().setRenderer(nullptr); }

    std::string PhotoBytes() {
        std::vector<unsigned char> rgba(300 * 200 * 4, 200);
        cocos2d::CCImage image;
        const std::string path = (harness.home().root() / "photo.jpg").string();
        EXPECT_TRUE(image.initWithImageData(rgba.data(), static_cast<int>(rgba.size()),
                                            cocos2d::CCImage::kFmtRawData, 300, 200, 8) &&
                    image.saveToFile(path.c_str(), false));
        std::string bytes = harness.home().readFile("photo.jpg");
        // A picture of one flat colour compresses far below 30 KB, so zeros fill the file up to
        // 30720 bytes. They follow the JPEG end marker, where a decoder has already stopped.
        bytes.resize(std::max<size_t>(bytes.size(), 30 * 1024), '\0');
        return bytes;
    }
    // A page of the outside site at path with that title and one photo of its own.
    void ServePageWithPhoto(const std::string& path, const std::string& title) {
        vqtest::CannedReply page;
        page.contentType = "text/html";
        // The path is appended as it stands and must begin with a slash: "/trip" gives a photo at
        // "/photos/trip".
        page.body = "<html><title>" + title + "</title><body><img src=\"" + site.baseUrl() + "/photos" + path + "\">";
        site.on("GET", path, page);
        vqtest::CannedReply photo;
        photo.contentType = "image/jpeg";
        photo.body = PhotoBytes();
        site.on("GET", "/photos" + path, photo);
    }
    static std::string Sha1Hex(const std::string& text) {
        // Forty hex digits and the terminating zero.
        char out[41];
        vq_sha1_hex(text.data(), static_cast<int>(text.size()), out);
        return out;
    }
    // A key without a row reads as "(none)", which the first test relies on for the replaced
    // address.
    std::string StoredValue(const std::string& key) {
        return dbValue("SELECT value FROM kv WHERE key = ?", {key});
    }

    vqtest::FakeHttpServer site;
    LinkScreen* screen = nullptr;
};

TEST_F(DemoWebLink, ATypedAddressBecomesALinkStoredOnThePlatformWithoutCredentialsReachingTheSite) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    vqtest::CannedReply held;
    held.contentType = "text/html";
    held.body = "<title>Old page</title><body>";
    held.holdUntilReleased = true;
    site.on("GET", "/old", held);
    ServePageWithPhoto("/trip", "Class trip|Our school");

    ASSERT_TRUE(screen->FetchWebPageInfo((site.baseUrl() + "/old").c_str()));
    // The first request must have reached the site before the second address is given; otherwise
    // no capture would be under way to replace.
    ASSERT_TRUE(harness.stepUntil([&] { return !site.requests().empty(); }));
    const std::string url = site.baseUrl() + "/trip";
    ASSERT_TRUE(screen->FetchWebPageInfo(url.c_str())) << "a new address replaces the one being captured";
    site.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->links.empty(); })) << dialogs.toasts.size();
    // Further steps after the first link give a late delivery of the old page time to show up
    // before the links are counted.
    harness.steps(10);
    ASSERT_EQ(screen->links.size(), 1u) << "the replaced capture delivers nothing";
    const LinkScreen::Link& link = screen->links[0];
    // The served title is "Class trip|Our school"; the part from the bar on is dropped.
    EXPECT_EQ(link.title, "Class trip");
    EXPECT_EQ(link.key, Sha1Hex(url));
    // The link reports a square of 128 by 128, although the photo served is 300 by 200.
    EXPECT_EQ(link.width, 128);
    EXPECT_EQ(link.height, 128);
    EXPECT_FALSE(link.picture.empty());
    EXPECT_EQ(StoredValue(link.key), url);
    EXPECT_EQ(StoredValue(Sha1Hex(site.baseUrl() + "/old")), "(none)");

    for (const vqtest::RecordedRequest& request : site.requests()) {
        EXPECT_FALSE(request.hasHeader("Cookie")) << request.path;
        EXPECT_EQ(request.query, "") << request.path << ": no sign, no token";
    }
    EXPECT_TRUE(dialogs.toasts.empty());
}

// A control that asked for the capture, as the screen's insert delegate taking links, is handed the link;
// the screen's own receiver gets nothing.
TEST_F(DemoWebLink, TheCapturedLinkGoesToTheDelegateThatTakesLinks) {
    struct Receiver : CInsertObjectDelegate {
        void InsertWebLink(const char*, int, int, const char*, const char* title) override { titles.push_back(title); }
        std::vector<std::string> titles;
    } receiver;
    receiver.caps = CInsertObjectDelegate::kCapLink;
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    ServePageWithPhoto("/sports", "Sports day");
    screen->SetInsertDelegate(&receiver);
    ASSERT_TRUE(screen->FetchWebPageInfo((site.baseUrl() + "/sports").c_str()));
    ASSERT_TRUE(harness.stepUntil([&] { return !receiver.titles.empty(); })) << dialogs.toasts.size();
    EXPECT_EQ(receiver.titles, std::vector<std::string>{"Sports day"});
    EXPECT_TRUE(screen->links.empty());
    // The receiver is a local of this test while the screen lives on in the fixture, so the
    // pointer is taken back before it dangles.
    screen->SetInsertDelegate(nullptr);
}

}  // namespace
