/*
 * Checks the QR codes a control paints: their size in pixels, their colours, their content and
 * what happens to texts that can't be encoded. Content is checked by reading the painted pixels
 * back with ZXing, independently of the code that drew them. Some tests call CreateQRCodeImage and
 * release the image themselves; others go through SetText and look at the sprite the control
 * shows.
 */
#include "ui/widgets/controls/CLCQRImage.h"

#include "engine/core/CCImage.h"
#include "engine/core/CCSprite.h"
#include "tests/ui/UiTestScene.h"

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using cocos2d::CCSize;

namespace {

// The bytes a painted code reads back as; a white border is added as a scanner needs one.
std::string Decode(cocos2d::CCImage* image) {
    const int side = image->getWidth();
    // 21 modules is the smallest code, so 4 * side / 21 is at least about four modules wide, and
    // more for denser codes; the extra 4 pixels cover the rounding. A side of 294 gives a border
    // of 60 and a frame of 414 pixels.
    const int border = 4 * side / 21 + 4;
    const int framed = side + 2 * border;
    std::vector<unsigned char> grey(static_cast<size_t>(framed) * framed, 255);
    const unsigned char* rgba = image->getData();
    // Copies the green byte of each RGBA pixel as brightness, which suits black on white: 0 for
    // dark modules and 255 for light ones. The frame around them keeps its initial 255.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            grey[static_cast<size_t>(y + border) * framed + x + border] = rgba[(y * side + x) * 4 + 1];
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result = ZXing::ReadBarcode({grey.data(), framed, framed, ZXing::ImageFormat::Lum}, hints);
    // A failed read returns a marker text, so the caller's comparison fails with a readable
    // message.
    if (!result.isValid())
        return "(unreadable)";
    // The raw bytes: 8-bit mode carries the text's bytes as they are.
    const ZXing::ByteArray& bytes = result.bytes();
    return std::string(bytes.begin(), bytes.end());
}

class QRImageTest : public UiSceneTest {
protected:
    CLCQRImage* Control(CCSize size) {
        CLCQRImage* control = CLCQRImage::create();
        control->setContentSize(size);
        scene->addChild(control);
        return control;
    }
    // Counts regular files at every depth; new folders alone don't change the result.
    size_t FilesUnder(const std::filesystem::path& folder) {
        size_t count = 0;
        for (auto it = std::filesystem::recursive_directory_iterator(folder);
             it != std::filesystem::recursive_directory_iterator(); ++it)
            count += it->is_regular_file();
        return count;
    }
};

// "hello" needs the smallest code, 21 modules a side, even at the highest error correction.
TEST_F(QRImageTest, TheCodeFillsTheControlInWholeModules) {
    struct Case {
        CCSize size;
        int moduleSize;
        int side;
    };
    const Case cases[] = {
        {CCSize(200, 150), 0, 147},  // 150 / 21 = 7 pixels a module
        {CCSize(10, 10), 0, 21},     // smaller than the code: one pixel a module
        {CCSize(200, 150), 3, 63},   // a module size of its own wins
    };
    for (const Case& c : cases) {
        CLCQRImage* control = Control(c.size);
        control->moduleSize = c.moduleSize;
        EXPECT_TRUE(control->SetText("hello"));
        EXPECT_EQ(control->GetImageSide(), c.side) << c.size.width << "x" << c.size.height;
        ASSERT_NE(control->GetSprite(), nullptr);
        EXPECT_EQ(control->GetSprite()->getContentSize().width, c.side);
        // The code may be narrower than the control: 147 pixels in a width of 200 are still
        // centred at 100.
        EXPECT_EQ(control->GetSprite()->getPosition().x, c.size.width / 2) << "centred in the control";
    }
}

TEST_F(QRImageTest, ThePaintedCodeReadsBackAsItsText) {
    CLCQRImage* control = Control(CCSize(300, 300));
    // The texts cover a short word, a longer link, UTF-8 characters of several bytes and a long
    // run, so codes larger than the smallest are read back too.
    const std::string texts[] = {
        "hello",
        "vqshell://qrlogin?qr_code=7f3a9c0e-5b2d-4e61-9d8f-0a1b2c3d4e5f&from=desktop",
        "班级邀请 Class 3 · 二年级",
        std::string(200, 'x'),
    };
    for (const std::string& text : texts) {
        cocos2d::CCImage* image = control->CreateQRCodeImage(text.c_str(), 300, 300, cocos2d::ccc3(0, 0, 0), 0);
        ASSERT_NE(image, nullptr) << text;
        EXPECT_EQ(Decode(image), text);
        // The caller owns the returned image and may release it only after Decode has read its
        // pixels.
        image->release();
    }
}

TEST_F(QRImageTest, DarkModulesTakeTheColourOnWhiteWithoutAQuietZone) {
    CLCQRImage* control = Control(CCSize(210, 210));
    // 210 / 21 gives 10 pixels a module, so (0, 0) lies in the corner module and (15, 15) in the
    // module one step in on both axes.
    cocos2d::CCImage* image = control->CreateQRCodeImage("hello", 210, 210, cocos2d::ccc3(200, 0, 0), 0);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->getWidth(), 210);
    const unsigned char* pixels = image->getData();
    auto at = [&](int x, int y) { return pixels + (y * 210 + x) * 4; };
    // The corner is the finder pattern's dark ring; just inside it lies its light ring.
    EXPECT_EQ(at(0, 0)[0], 200);
    EXPECT_EQ(at(0, 0)[1], 0);
    EXPECT_EQ(at(15, 15)[0], 255);
    EXPECT_EQ(at(15, 15)[1], 255);
    EXPECT_EQ(at(15, 15)[3], 255);
    image->release();
}

TEST_F(QRImageTest, TheSameTextGivesTheSamePictureAndNothingIsWrittenToDisk) {
    CLCQRImage* control = Control(CCSize(100, 100));
    // Counted before the first code is made, so a file left by either way of making one would show
    // up in the final comparison.
    const size_t before = FilesUnder(harness.home().root());
    cocos2d::CCImage* first = control->CreateQRCodeImage("vqshell://qrlogin?qr_code=abc", 100, 100, kBlack, 0);
    cocos2d::CCImage* second = control->CreateQRCodeImage("vqshell://qrlogin?qr_code=abc", 100, 100, kBlack, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->pixels().rgba, second->pixels().rgba);
    first->release();
    second->release();
    control->SetText("vqshell://qrlogin?qr_code=abc");
    control->SetText("vqshell://qrlogin?qr_code=abc");
    ASSERT_NE(control->GetSprite(), nullptr);
    EXPECT_EQ(FilesUnder(harness.home().root()), before) << "a login code never reaches a file";
}

// Texts that cannot be shown leave the last picture in place.
TEST_F(QRImageTest, ATextThatCannotBeEncodedKeepsThePictureShown) {
    CLCQRImage* control = Control(CCSize(100, 100));
    EXPECT_EQ(control->UpdateQRImage(), 0) << "nothing to encode";
    control->SetText("first");
    // Later checks compare this pointer, so a refused text has to keep the very same sprite and
    // not build an equal one.
    cocos2d::CCSprite* shown = control->GetSprite();
    ASSERT_NE(shown, nullptr);
    // Far beyond the 2953 bytes that the largest QR code can hold in 8-bit mode.
    const std::string tooLong(10000, 'a');
    control->SetText(nullptr);
    EXPECT_EQ(control->GetSprite(), shown);
    // A null text leaves the stored text alone as well as the picture.
    EXPECT_EQ(control->GetText(), "first");
    control->SetText(tooLong.c_str());
    EXPECT_EQ(control->GetSprite(), shown) << "the encoder refuses 10,000 bytes";
    control->SetText("");
    EXPECT_EQ(control->GetSprite(), shown);
    control->SetText("\xff\xfe\x80");
    EXPECT_NE(control->GetSprite(), nullptr) << "bytes that are not UTF-8 still make a code";
}

}  // namespace
