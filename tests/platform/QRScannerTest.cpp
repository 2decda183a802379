/*
 * Tests QR scanning from raw camera bytes up to the posted result. Grey draws codes into a picture
 * and turns it into the camera's or the image encoder's pixel layout; the QRFrames test checks the
 * pixel conversions alone. The QRScanner fixture opens a real window on a virtual X display, with
 * a fake camera fed through feed_ and a file dialog answered by ChosenFile. Tests then push
 * frames, click or pick a file, step the engine until something happens, and read the posts
 * collected in app_.
 */
#include "platform/win/CPlatformInterfaceWin.h"
#include "platform/win/devices/CScanQRImageWin.h"
#include "platform/win/devices/vqQRFrames.h"
#include "testing/ScopedAppServices.h"

#include "engine/core/image/ImageCodec.h"
#include "testing/EngineHarness.h"
#include "testing/FakeCamera.h"
#include "testing/RecordingReturnBufs.h"
#include "testing/ScopedService.h"
#include "testing/VirtualDisplay.h"
#include "testing/X11Click.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gtest/gtest.h>
#include <qrencode.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A grey level picture (0 dark, 255 light) of width x height with QR codes drawn in.
struct Grey {
    int width, height;
    std::vector<uint8_t> level;
    // The picture starts all white, which also gives the drawn codes the light margin a reader
    // needs.
    Grey(int w, int h) : width(w), height(h), level(static_cast<size_t>(w) * h, 255) {}
    // Paints the dark modules only. There is no bounds check, so the caller must choose left, top
    // and scale so that the code fits. For example, the nine UTF-8 bytes of "二号码" fit a code 21
    // modules wide; at scale 5 and left 380 it covers the columns 380 to 484 of 640.
    void draw(const std::string& text, int left, int top, int scale) {
        QRcode* code = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
        // Dividing by scale maps a pixel back to its module: at scale 5 the pixels 0 to 4 all read
        // module 0. Only the low bit of a module's byte says dark; the other bits describe its
        // role in the code.
        for (int y = 0; y < code->width * scale; ++y)
            for (int x = 0; x < code->width * scale; ++x)
                if (code->data[(y / scale) * code->width + x / scale] & 1)
                    level[static_cast<size_t>(top + y) * width + left + x] = 0;
        QRcode_free(code);
    }
    // Two bytes per pixel, hence the stride of width * 2. The second byte is U and V in turn, and
    // 128 is neutral for both, so the picture stays grey.
    os::CameraPicture yuyv() const {
        os::CameraPicture picture{width, height, width * 2, {}};
        for (uint8_t y : level) {
            picture.pixels.push_back(y);
            picture.pixels.push_back(128);
        }
        return picture;
    }
    std::vector<uint8_t> rgba() const {
        std::vector<uint8_t> out;
        for (uint8_t y : level)
            out.insert(out.end(), {y, y, y, 255});
        return out;
    }
};

TEST(QRFrames, YuyvPixelsFollowTheConversionFormulaAndBadSizesGiveNothing) {
    // Neutral chroma of 128 leaves grey as it is. In the last case full luma with zero chroma
    // pushes green above the byte range, and it must be held at 255 and not wrap around.
    const struct {
        uint8_t y, u, v;
        uint8_t b, g, r;
    } cases[] = {{128, 128, 128, 128, 128, 128}, {76, 84, 255, 0, 2, 250}, {29, 255, 107, 249, 0, 0},
                 {255, 0, 0, 33, 255, 79}};
    for (const auto& c : cases) {
        // Two pixels share one U and one V, so equal luma must give two equal pixels. They come
        // out in the order blue, green, red, alpha.
        const uint8_t pair[] = {c.y, c.u, c.y, c.v};
        const std::vector<uint8_t> out = vqQRFrames::FromYuyv(pair, sizeof(pair), 2, 1, 4);
        ASSERT_EQ(out.size(), 8u);
        for (int pixel = 0; pixel < 2; ++pixel) {
            EXPECT_NEAR(out[pixel * 4], c.b, 1) << int(c.y) << "," << int(c.u) << "," << int(c.v);
            EXPECT_NEAR(out[pixel * 4 + 1], c.g, 1);
            EXPECT_NEAR(out[pixel * 4 + 2], c.r, 1);
            EXPECT_EQ(out[pixel * 4 + 3], 255);
        }
    }
    // The 64 bytes would be enough for the first and third call, so those fail on their shape
    // alone. The second needs 5 rows of 16 bytes, 80 in all. The third has a stride of 8 where 8
    // pixels take 16.
    const std::vector<uint8_t> row(64, 0);
    EXPECT_TRUE(vqQRFrames::FromYuyv(row.data(), row.size(), 3, 1, 8).empty()) << "odd width";
    EXPECT_TRUE(vqQRFrames::FromYuyv(row.data(), row.size(), 8, 5, 16).empty()) << "too few bytes";
    EXPECT_TRUE(vqQRFrames::FromYuyv(row.data(), row.size(), 8, 1, 8).empty()) << "stride below the row";
    // The source holds its bottom row first, so the row 2 from the top of the result is the one
    // stored first. Pixel 2 * 5 + 4 = 14 is the last of the 15.
    const os::CameraPicture bgr = vqtest::cameraFrame(5, 3, 24, 77);
    const std::vector<uint8_t> upright = vqQRFrames::FromBottomUpBgr24(bgr.pixels.data(), bgr.pixels.size(), 5, 3);
    ASSERT_EQ(upright.size(), 5u * 3 * 4);
    const uint8_t expected[] = {4, 2, 77, 255};  // x 4 of the row 2 from the top
    EXPECT_EQ(std::vector<uint8_t>(upright.begin() + (2 * 5 + 4) * 4, upright.begin() + (2 * 5 + 5) * 4),
              std::vector<uint8_t>(expected, expected + 4));
    // One byte less than the picture needs has to give an empty result, not a partly filled one.
    EXPECT_TRUE(vqQRFrames::FromBottomUpBgr24(bgr.pixels.data(), bgr.pixels.size() - 1, 5, 3).empty());
}

// A file dialog that answers what the test chose.
class ChosenFile : public os::FileDialog {
public:
    std::optional<std::vector<std::string>> run(const Request& request) override {
        asked = request;
        // Runs before the answer is returned, so whatever it does to the scanner happens while
        // PickPicture is still waiting for the dialog.
        if (during)
            during();
        return std::vector<std::string>{path};
    }
    std::string path;
    Request asked;
    // What happens while the dialog's own loop runs.
    std::function<void()> during;
};

class QRScanner : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // GoogleTest calls TearDown after a skip as well, with x_ still null, which is why the
        // close there is guarded.
        if (!vqtest::VirtualDisplay::ensure(&why))
            GTEST_SKIP() << why;
        x_ = XOpenDisplay(nullptr);
        ASSERT_NE(x_, nullptr);
    }
    void TearDown() override {
        scanner_.reset();
        if (x_)
            XCloseDisplay(x_);
    }

    // Builds a new scanner with id 21, the id expected in the posts, and returns once its window
    // is viewable; a click sent earlier could miss it. Without a camera the factory answers null.
    // The lambda holds its own share of the feed, so frames can still be pushed after the camera
    // was made.
    void Open(bool withCamera) {
        auto feed = feed_;
        feed_->layouts = {os::CameraLayout::TopDownYuyv};
        scanner_ = std::make_unique<CScanQRImageWin>(
            [feed, withCamera]() -> std::unique_ptr<os::CameraSource> {
                return withCamera ? std::make_unique<vqtest::FakeCamera>(feed) : nullptr;
            },
            dialog_);
        ASSERT_TRUE(scanner_->Open(21, 800, 600, 600, 600));
        ASSERT_TRUE(engine_.stepUntil([&] {
            XWindowAttributes attributes{};
            XGetWindowAttributes(x_, scanner_->Window()->x11Window(), &attributes);
            return attributes.map_state == IsViewable;
        }));
    }
    void Click(int atX, int atY) { vqtest::clickWindow(x_, scanner_->Window()->x11Window(), atX, atY); }

    vqtest::RecordingReturnBufs<> app_;
    vqtest::ScopedAppServices registration_{&app_};
    vqtest::EngineHarness engine_{cocos2d::CCSize(800, 600)};
    std::shared_ptr<vqtest::FakeCamera::Feed> feed_ = std::make_shared<vqtest::FakeCamera::Feed>();
    // Declared before scanner_, so it outlives it. Tests change path and during after the scanner
    // is built and expect the change to count, so the scanner has to refer to this very object.
    ChosenFile dialog_;
    std::unique_ptr<CScanQRImageWin> scanner_;
    Display* x_ = nullptr;
};

TEST_F(QRScanner, TheFirstCodeInACameraPictureIsPostedAndTheScannerCloses) {
    Open(true);
    ASSERT_TRUE(scanner_->HasCamera());
    // A picture without a code goes first and must not end the scan.
    feed_->push(Grey(640, 480).yuyv());
    Grey two(640, 480);
    two.draw("https://school.example.com/qr/confirm?id=1", 40, 100, 5);
    two.draw("二号码", 380, 100, 5);
    feed_->push(two.yuyv());
    ASSERT_TRUE(engine_.stepUntil([&] { return !app_.posted().empty(); }));
    EXPECT_FALSE(scanner_->IsOpen());
    const std::vector<vqtest::PostedReturnBuf> posted = app_.posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].type, 8);
    EXPECT_EQ(posted[0].id, 21);
    // Either code may be found first, so both texts are accepted; what is fixed is that just one
    // of them is posted.
    EXPECT_TRUE(posted[0].data == "https://school.example.com/qr/confirm?id=1" || posted[0].data == "二号码")
        << posted[0].data;
}

TEST_F(QRScanner, WithoutACameraBackPostsTheEmptyRecord) {
    Open(false);
    EXPECT_FALSE(scanner_->HasCamera());
    // This point lies on the back text at the upper left.
    Click(40, 27);
    ASSERT_TRUE(engine_.stepUntil([&] { return !app_.posted().empty(); }));
    EXPECT_FALSE(scanner_->IsOpen());
    const vqtest::PostedReturnBuf record = app_.posted()[0];
    EXPECT_EQ(record.type, 8);
    EXPECT_TRUE(!record.hasData && record.length == 0);
}

// The back key works as the back text; while the picture dialog runs it does nothing, and a scanner closed
// meanwhile reads no picture.
TEST_F(QRScanner, TheBackKeyClosesAsTheBackTextDoesButNotOverThePictureDialog) {
    EXPECT_FALSE(CScanQRImageWin([] { return nullptr; }, dialog_).Back());
    Open(false);
    dialog_.path = "/nonexistent/picture.png";
    // Back answers true, meaning the key was taken, yet the scanner must stay open and post
    // nothing.
    dialog_.during = [&] { EXPECT_TRUE(scanner_->Back()); };
    scanner_->PickPicture();
    EXPECT_TRUE(scanner_->IsOpen());
    EXPECT_TRUE(app_.posted().empty());

    // Now the scanner is closed under the dialog, so PickPicture has to notice that when the
    // dialog returns.
    dialog_.during = [&] { scanner_->Close(); };
    scanner_->PickPicture();
    EXPECT_FALSE(scanner_->IsOpen());

    Open(false);
    dialog_.during = nullptr;
    EXPECT_TRUE(scanner_->Back());
    EXPECT_FALSE(scanner_->IsOpen());
    EXPECT_FALSE(scanner_->Back());
    // The single post comes from the last Back; neither the blocked key nor the Close under the
    // dialog added one.
    ASSERT_EQ(app_.posted().size(), 1u);
    EXPECT_EQ(app_.posted()[0].type, 8);
    EXPECT_EQ(app_.posted()[0].id, 21);
    EXPECT_EQ(app_.posted()[0].length, 0);
}

TEST_F(QRScanner, APictureFileIsReadForItsCodeAndOneWithoutACodeKeepsTheScannerOpen) {
    vqtest::TempHome& home = engine_.home();
    // Saves a picture as a PNG in the test's home. The stream is a temporary that closes at the
    // end of its statement, so the file is complete before its path is returned.
    const auto write = [&](const char* name, const Grey& grey) {
        cocos2d::image::Pixels pixels{grey.width, grey.height, grey.rgba()};
        std::vector<uint8_t> png;
        EXPECT_TRUE(cocos2d::image::encodePng(pixels, cocos2d::image::Channels::Rgb, png));
        const std::filesystem::path path = home.root() / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return path.string();
    };
    Grey withCode(300, 300);
    withCode.draw("扫码登录 pupil01", 50, 50, 6);
    Open(false);
    dialog_.path = write("blank.png", Grey(300, 300));
    // The text that opens the picture dialog lies 50 pixels from the right edge.
    Click(800 - 50, 27);
    ASSERT_TRUE(engine_.stepUntil([&] { return dialog_.asked.title == "Open Image File"; }));
    EXPECT_EQ(dialog_.asked.filters.size(), 5u);
    EXPECT_EQ(dialog_.asked.filters[0].name, "All Files");
    // One more step gives a wrong post or close the chance to show before the checks.
    engine_.step();
    EXPECT_TRUE(app_.posted().empty());
    EXPECT_TRUE(scanner_->IsOpen());

    dialog_.path = write("code.png", withCode);
    scanner_->PickPicture();
    ASSERT_EQ(app_.posted().size(), 1u);
    EXPECT_EQ(app_.posted()[0].data, "扫码登录 pupil01");
    EXPECT_FALSE(scanner_->IsOpen());
}

}  // namespace
